#pragma once
// The window host itself: takes SDL's events into the emulated devices as
// edges, presents the screen when it changed (at most once a refresh), sleeps
// in SDL's event wait while the program waits, and plays the speaker.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/sdl/interrupt_signal.h"
#include "platform/sdl/poll_rest.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/remembered_settings.h"
#include "platform/sdl/screen_frame.h"
#include "platform/sdl/speaker.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace brax {

class WindowHost : public Host {
 public:
  /// Opens the speaker (null without sound); empty when muted. It is called
  /// on a thread of its own once the first picture is shown: opening can take
  /// a tenth of a second when the sound system has to be probed, and on a
  /// busy machine it would compete with the first picture for the processor.
  /// The program sounds nothing for seconds after its start; a tone that came
  /// sooner would wait for the opening. What the player changes in the window
  /// is kept in `settings.settingsFile`.
  using SpeakerOpener = std::function<std::unique_ptr<Speaker>()>;
  WindowHost(std::unique_ptr<Presenter> presenter, SpeakerOpener openSpeaker, const WindowSettings& settings);
  ~WindowHost() override;

  void attach(Pc& pc) override { pc_ = &pc; }
  void poll() override;
  void waitUntil(double untilMs) override;
  double nowMs() override;
  double timeOfDay() override;
  void startTone(int frequency, double startMs, double durationMs) override;
  /// Sets the window's title.
  void setTitle(const std::string& title) override { presenter_->setTitle(title); }
  /// Watching a recording (Host::watchRecording): besides, Space plays it 2,
  /// 4, 8 and 16 times as fast (silently) and then at its pace again; F11
  /// and F12 work as ever.
  void watchRecording(bool inputLeft) override;
  /// Catching up (Host::catchUp): the screen is still shown at each
  /// refresh, so the window shows the game coming up to the present.
  void catchUp(bool on) override { catchingUp_ = on; }
  /// Wakes a sleeping poll by then.
  void expectInputAt(double atMs) override { expectedInputMs_ = atMs; }
  /// F9 asks for a hurry and F1 for a hint while a handler is set; without one they are the game's keys, as always.
  void onRequest(std::function<void(Request)> handler) override { requestHandler_ = std::move(handler); }

  /// The speeds Space steps through while a recording plays, then back to the first.
  static constexpr double kReplaySpeeds[] = {1, 2, 4, 8, 16};

 private:
  /// Presents a changed frame (or redraws after a resize) if a refresh has
  /// passed since the last present. Returns whether it presented.
  bool presentIfDue();
  /// Whether a frame waits to be presented.
  bool framePending();
  /// Whether a frame waits and the window can be seen (not minimised or hidden).
  bool frameToShow();
  /// Milliseconds until the next present may be made (0 when it may be now).
  int msUntilPresentDue();
  /// Waits up to `timeoutMs` for an event, then takes every pending one.
  /// Returns whether any of them was input for the devices.
  bool takeEvents(int timeoutMs);
  /// Handles one event; returns whether it was input for the devices.
  bool handle(const SDL_Event& event);
  /// A close asks the program to end; anything that spoils the picture asks
  /// for a redraw; a new size out of full screen is remembered.
  void handleWindowEvent(const SDL_WindowEvent& windowEvent);
  /// The host's own keys (F11, Alt+Enter, F12) act at once; others go into
  /// the keyboard buffer. Returns whether it was input for the devices.
  bool handleKeyDown(const SDL_KeyboardEvent& key);
  void movePointer(int windowX, int windowY);
  void takeScreenshot();
  /// Starts opening the speaker on a thread of its own, if not yet begun.
  void startOpeningSpeaker();
  /// Takes the speaker once it is open, and lets its device rest after a
  /// few seconds of silence (no audio thread wakes while nothing sounds).
  void restSpeakerIfSilent();
  /// Ends the program (throws ProgramEnded) once the window was closed or a signal came.
  void endIfAsked() const;
  /// Milliseconds since the host started, on the wall clock.
  double realMs() const;
  /// Space while a recording plays: the next of kReplaySpeeds.
  void nextReplaySpeed();

  std::unique_ptr<Presenter> presenter_;
  RememberedSettings remembered_;
  SpeakerOpener openSpeaker_;  // until the opening is begun
  std::future<std::unique_ptr<Speaker>> openingSpeaker_;
  std::unique_ptr<Speaker> speaker_;  // null without sound
  InterruptSignals signals_;
  ScreenFrame frame_;
  Pc* pc_ = nullptr;
  std::uint64_t startCounter_ = 0;
  double counterPerMs_ = 1;
  std::optional<double> lastPresentMs_;  // none before the first present
  bool uploadPending_ = false;  // frame_ holds a frame not yet shown
  bool attributesPending_ = false;  // and its attributes changed since the last shown, not only its colours
  bool redrawPending_ = true;   // the window needs the last frame drawn again
  bool closeRequested_ = false;
  bool hidden_ = false;  // minimised or hidden: nothing is presented
  bool textReplaced_ = false;  // the last key press stood for its character, so its text is not typed
  // Watching a recording: the program's input comes from it, its time runs
  // `speed_` times as fast as the wall clock from `speedSinceRealMs_` on.
  bool replaying_ = false;
  bool catchingUp_ = false;  // Host::catchUp
  std::optional<double> expectedInputMs_;  // a watcher's input is due then (program time)
  std::function<void(Request)> requestHandler_;
  bool pollsSleep_ = true;
  double lastActiveMs_ = 0;  // real time of the last input, present or wait of the program
  std::optional<double> lastWaitEndMs_;  // real time at which the program's last wait ended
  bool inputSincePoll_ = false;  // input reached the devices since the last poll decided whether to sleep
  WaitingInput waitingInput_;
  std::size_t speedIndex_ = 0;
  double speed_ = 1;
  double speedSinceRealMs_ = 0;
  double speedSinceMs_ = 0;
};

}  // namespace brax
