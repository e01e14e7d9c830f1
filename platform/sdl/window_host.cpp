#include "platform/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/exit_codes.h"
#include "platform/pc.h"
#include "platform/sdl/input_translation.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/trace.h"
#include "platform/sdl/x11_errors.h"

namespace brax {

namespace {
// A present is due slightly before a whole refresh has passed, so that a
// frame made just in time is not held back by the timer's rounding for
// another whole refresh.
constexpr double kPresentEarlyMs = 1.0;
}  // namespace

WindowHost::WindowHost(std::unique_ptr<Presenter> presenter, SpeakerOpener openSpeaker, const WindowSettings& settings)
    : presenter_(std::move(presenter)),
      remembered_(settings, initialWindowSize(settings).width, initialWindowSize(settings).height),
      openSpeaker_(std::move(openSpeaker)) {
  startCounter_ = SDL_GetPerformanceCounter();
  counterPerMs_ = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  if (tracing()) std::fprintf(stderr, "brax-trace renderer %s\n", presenter_->rendererName().c_str());
  if (presenter_->isFullscreen()) trace("fullscreen");
}

WindowHost::~WindowHost() {
  if (openingSpeaker_.valid()) openingSpeaker_.wait();  // SDL must not quit under the opening
  openingSpeaker_ = {};
  speaker_.reset();
  presenter_.reset();
  SDL_Quit();
}

double WindowHost::realMs() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) / counterPerMs_;
}

double WindowHost::nowMs() { return speedSinceMs_ + (realMs() - speedSinceRealMs_) * speed_; }

void WindowHost::watchRecording(bool inputLeft) {
  replaying_ = true;
  // While input is left to give, the program must reach the poll it is due
  // at as soon as it can; the recording's own pace is kept by waiting there.
  pollsSleep_ = !inputLeft;
}

void WindowHost::nextReplaySpeed() {
  speedSinceMs_ = nowMs();
  speedSinceRealMs_ = realMs();
  speedIndex_ = (speedIndex_ + 1) % std::size(kReplaySpeeds);
  speed_ = kReplaySpeeds[speedIndex_];
}

double WindowHost::timeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const auto hundredths = std::clamp<long long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10, 0, 99);
  return (local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec + static_cast<double>(hundredths) / 100.0;
}

void WindowHost::startTone(int frequency, double startMs, double durationMs) {
  // The first tone waits for the device if it is still being opened.
  startOpeningSpeaker();
  if (openingSpeaker_.valid()) speaker_ = openingSpeaker_.get();
  // A recording played faster is watched in silence: its tones would pile up.
  if (speaker_ && speed_ == 1 && !catchingUp_) {
    speaker_->wake();
    speaker_->play(frequency, startMs, durationMs, nowMs());
  }
}

void WindowHost::startOpeningSpeaker() {
  if (!openSpeaker_) return;
  openingSpeaker_ = std::async(std::launch::async, std::move(openSpeaker_));
  openSpeaker_ = nullptr;
}

void WindowHost::restSpeakerIfSilent() {
  if (openingSpeaker_.valid() && openingSpeaker_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    speaker_ = openingSpeaker_.get();
  }
  if (speaker_) speaker_->restIfSilent();
}

void WindowHost::poll() {
  endIfAsked();
  if (speaker_) speaker_->endRun();  // a run of tones has no poll in it
  restSpeakerIfSilent();
  const bool presented = presentIfDue();
  takeEvents(0);
  const double now = realMs();
  if (inputSincePoll_ || presented) lastActiveMs_ = now;
  // Only a poll with truly nothing to do sleeps: input that came since the
  // last poll (also while the program waited), or keys and presses still
  // waiting for the program to read them, end it before it starts.
  PollFindings found;
  found.input = inputSincePoll_;
  if (pc_ != nullptr && waitingInput_.pending(pc_->keyboard.size(), pc_->mouse.pressUnread())) found.input = true;
  inputSincePoll_ = false;
  found.presented = presented;
  found.sleepAllowed = pollsSleep_ && !catchingUp_;
  if (lastWaitEndMs_) found.sinceWaitMs = now - *lastWaitEndMs_;
  found.sinceActiveMs = now - lastActiveMs_;
  if (frameToShow()) found.msUntilPresent = msUntilPresentDue();
  int rest = pollRestMs(found);
  // A computer seat's move is due: wake for it.
  if (expectedInputMs_) rest = std::min(rest, std::max(0, static_cast<int>(std::ceil(*expectedInputMs_ - nowMs()))));
  if (rest > 0) {
    // Input that ends the sleep is new to the next poll too (the mouse read
    // that follows a key read must not sleep on a click that came now).
    if (takeEvents(rest)) lastActiveMs_ = realMs();
    if (presentIfDue()) lastActiveMs_ = realMs();
  } else if (found.msUntilPresent) {
    presentIfDue();
  }
  endIfAsked();
}

void WindowHost::waitUntil(double untilMs) {
  endIfAsked();
  // A pause ends a run of tones; a tone wait (until the last tone's end) is part of it.
  if (speaker_ && (pc_ == nullptr || untilMs != pc_->toneEndMs)) speaker_->endRun();
  presentIfDue();
  if (catchingUp_) {
    takeEvents(0);
    endIfAsked();
    return;
  }
  for (double now = nowMs(); now < untilMs; now = nowMs()) {
    // Until the wait's end, or the refresh at which a frame may be shown; a
    // close, a key or a signal ends the sleep at once, and a long wait (a
    // replay left open at its end) looks about once a second at the rest.
    int timeout = static_cast<int>(std::ceil(std::min<double>((untilMs - now) / speed_, kStillWaitMs)));
    if (frameToShow()) timeout = std::min(timeout, msUntilPresentDue());
    takeEvents(std::max(timeout, 1));
    endIfAsked();
    presentIfDue();
    restSpeakerIfSilent();
  }
  lastActiveMs_ = realMs();  // a pause or a tone: something is moving on the screen or in the speaker
  lastWaitEndMs_ = lastActiveMs_;
  endIfAsked();
}

bool WindowHost::framePending() {
  if (pc_ != nullptr && frame_.update(pc_->display, pc_->mouse)) {
    uploadPending_ = true;
    attributesPending_ = attributesPending_ || frame_.attributesChanged();
  }
  return uploadPending_ || redrawPending_;
}

int WindowHost::msUntilPresentDue() {
  if (!lastPresentMs_) return 0;  // the first frame is due at once
  const double wait = std::ceil(*lastPresentMs_ + presenter_->refreshMs() - kPresentEarlyMs - realMs());
  // Held within a refresh before the conversion, so no time can overflow an int.
  return static_cast<int>(std::clamp(wait, 0.0, std::ceil(presenter_->refreshMs())));
}

bool WindowHost::frameToShow() { return !hidden_ && framePending(); }

bool WindowHost::presentIfDue() {
  if (!frameToShow() || msUntilPresentDue() > 0) return false;
  if (uploadPending_) {
    presenter_->show(frame_.attributes(), frame_.colours(), attributesPending_);
    attributesPending_ = false;
  } else {
    presenter_->redraw();
  }
  uploadPending_ = false;
  redrawPending_ = false;
  lastPresentMs_ = realMs();
  trace("present");
  startOpeningSpeaker();  // the first picture is out: the sound may be opened
  return true;
}

bool WindowHost::takeEvents(int timeoutMs) {
  bool input = false;
  SDL_Event event;
  if (timeoutMs > 0) {
    if (SDL_WaitEventTimeout(&event, timeoutMs) == 0) return false;
    input = handle(event) || input;
  }
  while (SDL_PollEvent(&event) != 0) input = handle(event) || input;
  if (input) inputSincePoll_ = true;
  return input;
}

bool WindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      return false;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      return false;
    case SDL_KEYDOWN:
      return handleKeyDown(event.key);
    case SDL_TEXTINPUT: {
      if (textReplaced_) {
        // The key press just before delivered this character as a key of its own (Alt+A).
        textReplaced_ = false;
        return false;
      }
      if (pc_ == nullptr || replaying_ || catchingUp_) return false;
      const std::vector<std::string> keys = translateTextInput(event.text.text);
      for (const std::string& key : keys) pc_->deliver(InputEdge::keyPress(key));
      return !keys.empty();
    }
    case SDL_MOUSEMOTION:
      if (replaying_ || catchingUp_) return false;  // the pointer shown is the recording's (or the room's)
      movePointer(event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (replaying_ || catchingUp_) return false;
      movePointer(event.button.x, event.button.y);
      const int button = translateButton(event.button.button);
      if (button == 0 || pc_ == nullptr) return true;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        pc_->deliver(InputEdge::press(button));
      } else {
        pc_->deliver(InputEdge::release(button));
      }
      return true;
    }
    default:
      return false;
  }
}

void WindowHost::handleWindowEvent(const SDL_WindowEvent& windowEvent) {
  if (windowEvent.event == SDL_WINDOWEVENT_SIZE_CHANGED && !presenter_->isFullscreen() &&
      !presenter_->coversDisplay(windowEvent.data1, windowEvent.data2)) {
    // Without a window manager to keep to the minimum, a window can still be
    // made smaller; what is kept is never below it.
    remembered_.windowResized(std::max(windowEvent.data1, Presenter::kMinimumWidth),
                              std::max(windowEvent.data2, Presenter::kMinimumHeight));
  }
  switch (windowEvent.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // Nobody can see it: nothing is drawn until it is shown again.
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      hidden_ = false;
      redrawPending_ = true;
      break;
    default:
      break;
  }
}

bool WindowHost::handleKeyDown(const SDL_KeyboardEvent& key) {
  trace("key");
  const KeyPress press = translateKeyDown(key.keysym.sym, key.keysym.mod);
  if (requestHandler_ && key.repeat == 0 && !replaying_) {
    if (const std::optional<Request> request = requestOfKey(key.keysym.sym)) {
      requestHandler_(*request);
      return false;
    }
  }
  textReplaced_ = press.replacesText;
  if (press.action != HostAction::none) {
    // Holding F11 or F12 should not flicker the window or fill the folder.
    if (key.repeat != 0) return false;
    if (press.action == HostAction::toggleFullscreen) {
      presenter_->toggleFullscreen();
      remembered_.fullscreenChanged(presenter_->isFullscreen());
      trace(presenter_->isFullscreen() ? "fullscreen" : "windowed");
    }
    if (press.action == HostAction::screenshot) takeScreenshot();
    return false;
  }
  if (catchingUp_) return false;
  if (replaying_) {
    if (key.keysym.sym == SDLK_SPACE && key.repeat == 0) nextReplaySpeed();
    return false;
  }
  if (press.key.empty() || pc_ == nullptr) return false;
  pc_->deliver(InputEdge::keyPress(press.key));
  return true;
}

void WindowHost::movePointer(int windowX, int windowY) {
  if (pc_ == nullptr) return;
  const Point p = presenter_->windowToScreen(windowX, windowY);
  pc_->deliver(InputEdge::moveTo(p.x, p.y));
}

void WindowHost::takeScreenshot() {
  if (pc_ == nullptr) return;
  std::string error;
  const std::string name = writeScreenshot(pc_->display, error);
  if (name.empty()) {
    std::fprintf(stderr, "brax: screenshot not written: %s\n", error.c_str());
  } else {
    std::fprintf(stderr, "brax: screenshot written to %s\n", name.c_str());
  }
}

void WindowHost::endIfAsked() const {
  if (const int code = signals_.exitCode(); code != 0) throw ProgramEnded{code};
  if (const std::string error = firstX11Error(); !error.empty()) {
    // The window is gone or broken (destroyed by another client, say): nothing more can be shown.
    std::fprintf(stderr, "brax: the window was lost (X error: %s)\n", error.c_str());
    throw ProgramEnded{kExitFailure};
  }
  if (closeRequested_) throw ProgramEnded{0};
}

}  // namespace brax
