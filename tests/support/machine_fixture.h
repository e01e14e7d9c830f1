#pragma once
// A fresh emulated PC on a virtual clock and a zeroed game state for each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state.h"
#include "platform/pc.h"
#include "platform/virtual_host.h"

namespace brax::testing {

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc().reset();
    pc().mouse.setPresent(true);
    attachHost(host);
    resetGameState();
  }
  void TearDown() override { host.onPoll = nullptr; host.onTime = nullptr; }

  /// The next calls of randomUnit return these values.
  void queueRandom(std::initializer_list<double> values) {
    for (double v : values) pc().random.enqueue(v);
  }
  /// A randomUnit value that gives `face` by 1 + floor(u * 5.4).
  static double unitForFace(int face) { return (face - 1 + 0.5) / 5.4; }
  void queueFaces(std::initializer_list<int> faces) {
    for (int f : faces) pc().random.enqueue(unitForFace(f));
  }

  VirtualHost host;
};

}  // namespace brax::testing
