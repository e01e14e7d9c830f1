// The room's host: a wait of the game's own is cut into slices with the room
// pumped between them; the room's short waits, a tone wait and the waits of
// a catch-up pass straight through.

#include "app/rooms/pumping_host.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc.h"

namespace brax {
namespace {

/// A host whose clock runs to the end of each wait, keeping every wait's end.
class ClockHost : public Host {
 public:
  void attach(Pc&) override {}
  void poll() override {}
  void waitUntil(double untilMs) override {
    ends.push_back(untilMs);
    if (!catchingUp) now = untilMs;
  }
  double nowMs() override { return now; }
  double timeOfDay() override { return 0; }
  void startTone(int, double, double) override {}
  void catchUp(bool on) override { catchingUp = on; }

  double now = 1000;
  bool catchingUp = false;
  std::vector<double> ends;
};

TEST(PumpingHostTest, TheGamesLongWaitIsCutWithTheRoomPumpedBetween) {
  ClockHost window;
  std::vector<double> pumps;
  PumpingHost host(window, [&](double nowMs) { pumps.push_back(nowMs); });
  host.waitUntil(1050);
  EXPECT_EQ(window.ends, (std::vector<double>{1020, 1040, 1050}));
  EXPECT_EQ(pumps, (std::vector<double>{1020, 1040})) << "not after the wait's end: the game goes on then";
  window.ends.clear();
  pumps.clear();
  host.waitUntil(1052);  // the room's own step
  EXPECT_EQ(window.ends, std::vector<double>{1052});
  EXPECT_TRUE(pumps.empty());
}

TEST(PumpingHostTest, ToneWaitsAndACatchUpPassStraightThrough) {
  ClockHost window;
  int pumps = 0;
  PumpingHost host(window, [&](double) { ++pumps; });
  Pc machine;
  host.attach(machine);
  machine.toneEndMs = 1500;
  host.waitUntil(1500);
  EXPECT_EQ(window.ends, std::vector<double>{1500}) << "a tone wait cut in slices would end its run of tones";
  host.catchUp(true);
  EXPECT_TRUE(window.catchingUp);
  host.waitUntil(5000);  // the window's waits end at once meanwhile: slicing them would wait in real time
  EXPECT_EQ(window.ends, (std::vector<double>{1500, 5000}));
  EXPECT_EQ(pumps, 0);
}

}  // namespace
}  // namespace brax
