#pragma once
// The browser host: the screen on a canvas, input from the page's events,
// the speaker as samples of our square wave played through WebAudio. Every wait yields to the browser (asyncify),
// so the page stays responsive and idles instead of spinning.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/host.h"
#include "platform/web/rgba_frame.h"
#include "platform/web/tone_samples.h"

namespace brax {

class WebHost : public Host {
 public:
  WebHost();

  void attach(Pc& pc) override { pc_ = &pc; }
  /// Presents a changed screen and takes in the page's input. A poll that
  /// finds nothing new sleeps until the next input edge, and also wakes at
  /// the next animation frame while the screen has lately been changing.
  void poll() override;
  /// Sleeps until `untilMs` in one piece, woken early by input only, which
  /// it takes in and shows, so that the pointer follows the mouse during long pauses.
  void waitUntil(double untilMs) override;
  double nowMs() override;
  double timeOfDay() override;
  void startTone(int frequency, double startMs, double durationMs) override;

  /// A poll with nothing to do sleeps no longer than until then.
  void expectInputAt(double atMs) override { expectedInputMs_ = atMs; }
  /// The page's requests (its hurry key and button) go to `handler`.
  void onRequest(std::function<void(Request)> handler) override { requestHandler_ = std::move(handler); }

  /// Shows the last screen and tells the page the program has ended.
  void finish(int exitCode);
  /// While the page brings a saved game back: the program runs on at once,
  /// without sleeping, showing or sounding anything, and the page's own
  /// input is dropped (it would change the game being replayed). Every
  /// kCatchUpSliceMs of the browser's time it yields to the page with how far
  /// it is towards `lastPoll`, so the tab never freezes and can stop it.
  /// A wait passed over moves the program's clock on by its length, as the
  /// script host's clock moves, so the tones and pauses replayed end where
  /// they would have: the first tone after the game is back sounds at once.
  void setCatchingUp(bool catchingUp, std::uint64_t lastPoll = 0) {
    catchingUp_ = catchingUp;
    catchUpLastPoll_ = lastPoll;
  }

 private:
  /// While catching up: yields to the page once kCatchUpSliceMs have passed since the last yield.
  void yieldOncePerSlice();
  /// Pushes every waiting input edge into the devices; true if there was any.
  bool takeInput();
  /// The machine's edges taken since power-on (0 while no machine is attached).
  std::uint64_t edgesTaken() const;
  /// Puts the screen on the canvas if it looks different from the last frame,
  /// and moves or hides the pointer sprite if that changed.
  void present();

  Pc* pc_ = nullptr;
  double startMs_ = 0;
  bool inputAfterSleep_ = false;  // the last poll's sleep ended with input
  std::uint64_t edgesSeen_ = 0;   // the machine's edges taken when the last poll ended
  bool catchingUp_ = false;
  std::uint64_t catchUpLastPoll_ = 0;
  double passedOverMs_ = 0;       // the waits passed over while catching up, in program time
  double lastYieldMs_ = 0;        // the browser's time of the last yield while catching up
  double lastChangeMs_ = 0;       // program time of the last frame or pointer change shown
  std::uint64_t shownGeneration_ = 0;
  bool shownAny_ = false;
  web::RgbaFrame frame_;  // what the canvas shows
  web::ToneSamples toneSamples_;
  std::vector<float> tone_;      // the samples of the tone last played
  std::vector<float> toneTail_;  // and of the silence after it
  bool pointerShown_ = false;
  int pointerX_ = -1;
  int pointerY_ = -1;
  std::optional<double> expectedInputMs_;  // a watcher's input is due then (program time)
  std::function<void(Request)> requestHandler_;
};

}  // namespace brax
