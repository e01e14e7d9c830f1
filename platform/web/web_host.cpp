#include "platform/web/web_host.h"

#include <emscripten.h>

#include <string>

#include "platform/pc.h"
#include "platform/web/page_bridge.h"

namespace brax {

namespace {
/// A screen unchanged for this long counts as still: polls then sleep until
/// input instead of waking every frame (each frame costs the tab a full
/// rendering pass). An animation, whose frames come every few milliseconds,
/// never goes this long without a change.
constexpr double kStillAfterMs = 500;

// A key edge as the keyboard buffer holds it: one character, or 0 and a scan code.
std::string keyText(const web::InputEvent& event) {
  if (event.b >= 0) return std::string{static_cast<char>(event.a), static_cast<char>(event.b)};
  return std::string(1, static_cast<char>(event.a));
}
}  // namespace

WebHost::WebHost() : startMs_(emscripten_get_now()) {}

double WebHost::nowMs() { return emscripten_get_now() - startMs_; }

double WebHost::timeOfDay() { return web::timeOfDay(); }

void WebHost::startTone(int frequency, double startMs, double durationMs) {
  if (catchingUp_) return;  // a saved game brought back is replayed in silence
  web::TonePlace place;
  if (!web::placeTone(startMs, durationMs, place)) return;
  toneSamples_.render(frequency, place.sampleRate, place.samples, place.follows, tone_, toneTail_);
  web::playTone(tone_.data(), static_cast<int>(tone_.size()), toneTail_.data(), static_cast<int>(toneTail_.size()));
}

bool WebHost::takeInput() {
  if (pc_ == nullptr) return false;
  bool any = false;
  web::InputEvent event;
  while (web::takeEvent(event)) {
    any = true;
    switch (event.kind) {
      case web::EventKind::key:
        pc_->deliver(InputEdge::keyPress(keyText(event)));  // a full buffer drops the key, as the PC's does
        break;
      case web::EventKind::moved:
        pc_->deliver(InputEdge::moveTo(event.a, event.b));
        break;
      case web::EventKind::pressed:
        // A tap may be over before the program looks at the button: it is
        // held until a read has seen it. A mouse's press is taken as it is.
        pc_->deliver(event.b == web::kTouchPress ? InputEdge::touch(event.a) : InputEdge::press(event.a));
        break;
      case web::EventKind::released:
        pc_->deliver(InputEdge::release(event.a));
        break;
      case web::EventKind::none:
        break;
    }
  }
  return any;
}

void WebHost::present() {
  if (pc_ == nullptr) return;
  const Display& display = pc_->display;
  if (!shownAny_ || display.generation() != shownGeneration_) {
    shownGeneration_ = display.generation();
    // The generation rises with every write, also when the same text is
    // written again; only a screen that looks different is drawn.
    shownAny_ = true;
    if (frame_.update(display)) {
      web::present(frame_.bytes(), kScreenWidth, kScreenHeight);
      lastChangeMs_ = nowMs();
    }
  }
  const MouseDriver& mouse = pc_->mouse;
  const bool shown = mouse.pointerShown();
  if (shown != pointerShown_ || (shown && (mouse.x() != pointerX_ || mouse.y() != pointerY_))) {
    pointerShown_ = shown;
    pointerX_ = mouse.x();
    pointerY_ = mouse.y();
    web::showPointer(shown, pointerX_, pointerY_);
    lastChangeMs_ = nowMs();
  }
}

void WebHost::poll() {
  if (catchingUp_) {
    web::InputEvent dropped;
    while (web::takeEvent(dropped)) {
    }
    return;
  }
  present();
  const bool fresh = takeInput() || inputAfterSleep_;
  inputAfterSleep_ = false;
  if (fresh) return;
  if (nowMs() - lastChangeMs_ < kStillAfterMs) {
    web::waitForFrameOrInput();
  } else {
    web::waitForInput();
  }
  // Input that woke the sleep is handed over now; the next poll (the mouse
  // read that follows a key read) then returns at once instead of sleeping.
  inputAfterSleep_ = takeInput();
  present();
}

void WebHost::waitUntil(double untilMs) {
  if (catchingUp_) return;
  for (;;) {
    present();
    // Input taken here is still new to the next poll, which must not sleep on it.
    if (takeInput()) inputAfterSleep_ = true;
    const double remaining = untilMs - nowMs();
    if (remaining <= 0) return;
    web::sleepOrInput(remaining);
  }
}

void WebHost::finish(int exitCode) {
  present();
  web::showPointer(false, 0, 0);
  web::programEnded(exitCode);
}

}  // namespace brax
