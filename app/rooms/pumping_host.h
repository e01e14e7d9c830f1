#pragma once
// The window host as a room's machine sees it: every call goes to the window,
// and a wait of the game's own (a pause, a tone) is cut into short slices
// with the room pumped between them, so that the room's messages go on
// flowing while the game waits: the opener's log batches go out (the others'
// games are held until the log covers their next poll) and what the others
// send comes in. The room's own short waits (holding a follower at a poll,
// waiting for dice) pass straight through: it pumps there itself. So does a
// tone wait, which the window's speaker knows by its end (the end of the last
// tone) and which, cut, would end the run of tones it belongs to.

#include <functional>

#include "platform/host.h"

namespace brax {

class PumpingHost : public Host {
 public:
  /// `pump` is called with the program time between slices of a long wait.
  PumpingHost(Host& window, std::function<void(double nowMs)> pump) : window_(window), pump_(std::move(pump)) {}

  /// A wait longer than this is cut into slices this long.
  static constexpr double kSliceMs = 20;

  void attach(Pc& pc) override {
    pc_ = &pc;
    window_.attach(pc);
  }
  void poll() override { window_.poll(); }
  void waitUntil(double untilMs) override;
  double nowMs() override { return window_.nowMs(); }
  double timeOfDay() override { return window_.timeOfDay(); }
  void startTone(int frequency, double startMs, double durationMs) override {
    window_.startTone(frequency, startMs, durationMs);
  }
  void setTitle(const std::string& title) override { window_.setTitle(title); }
  void watchRecording(bool inputLeft) override { window_.watchRecording(inputLeft); }
  /// While catching up the window's waits end at once: they pass straight through.
  void catchUp(bool on) override {
    catchingUp_ = on;
    window_.catchUp(on);
  }
  void expectInputAt(double atMs) override { window_.expectInputAt(atMs); }
  void onRequest(std::function<void(Request)> handler) override { window_.onRequest(std::move(handler)); }

 private:
  Host& window_;
  std::function<void(double)> pump_;
  Pc* pc_ = nullptr;
  bool catchingUp_ = false;
};

}  // namespace brax
