#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/pc.h"
#include "platform/pointer_sprite.h"
#include "platform/web/page_bridge.h"
#include "platform/web/recording_bridge.h"

namespace brax {

namespace {
/// A screen unchanged for this long counts as still: polls then sleep until
/// input instead of waking every frame (each frame costs the tab a full
/// rendering pass). An animation, whose frames come every few milliseconds,
/// never goes this long without a change.
constexpr double kStillAfterMs = 500;
/// While a game is brought back, the program runs this long between yields
/// to the browser: the page stays responsive, and a yield (about 4 ms of
/// the browser's timer) costs a few percent of the replay.
constexpr double kCatchUpSliceMs = 100;

// The driver's arrow (platform/pointer_sprite.h), as the window draws it, in RGBA for the
// page's sprite: drawn onto a screen of one attribute the arrow never makes,
// so that what is left of it is where the screen shows through.
void givePagePointer() {
  constexpr std::uint8_t kSeeThrough = 5;  // neither the outline's 0 nor the body's 15
  std::vector<std::uint8_t> raster(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, kSeeThrough);
  overlayPointer(raster, 0, 0);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(kPointerWidth) * kPointerHeight * 4);
  for (int y = 0; y < kPointerHeight; ++y) {
    for (int x = 0; x < kPointerWidth; ++x) {
      const std::uint8_t attribute = raster[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
      const std::uint8_t shade = attribute == 0 ? 0 : 255;
      rgba.insert(rgba.end(), {shade, shade, shade, static_cast<std::uint8_t>(attribute == kSeeThrough ? 0 : 255)});
    }
  }
  web::setPointerShape(rgba.data(), kPointerWidth, kPointerHeight);
}
}  // namespace

WebHost::WebHost() : startMs_(emscripten_get_now()), lastYieldMs_(startMs_) { givePagePointer(); }

double WebHost::nowMs() { return emscripten_get_now() - startMs_ + passedOverMs_; }

double WebHost::timeOfDay() { return web::timeOfDay(); }

void WebHost::startTone(int frequency, double startMs, double durationMs) {
  if (catchingUp_) return;  // a saved game brought back is replayed in silence
  web::TonePlace place;
  if (!web::placeTone(startMs, durationMs, place)) return;
  toneSamples_.render(frequency, place.sampleRate, place.samples, place.follows, tone_, toneTail_);
  web::playTone(tone_.data(), static_cast<int>(tone_.size()), toneTail_.data(), static_cast<int>(toneTail_.size()));
}

std::uint64_t WebHost::edgesTaken() const { return pc_ == nullptr ? 0 : pc_->edgesTaken(); }

bool WebHost::takeInput() {
  if (pc_ == nullptr) return false;
  bool any = false;
  InputEdge edge;
  // A full keyboard buffer drops a key, as the PC's does; a tap (a touch
  // edge) is held until a read has seen it.
  while (web::takeEdge(edge)) {
    any = true;
    pc_->deliver(edge);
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
    InputEdge dropped;
    while (web::takeEdge(dropped)) {
    }
    yieldOncePerSlice();
    return;
  }
  present();
  if (requestHandler_) {
    for (std::optional<Request> request = web::takeRequest(); request; request = web::takeRequest()) {
      requestHandler_(*request);
    }
  }
  // Edges given since the last poll by a watcher of the machine (a room's
  // log, a computer seat) are new too: the program is given the time to take
  // them before it sleeps.
  const bool givenElsewhere = edgesTaken() != edgesSeen_;
  if (givenElsewhere) web::inputGiven();
  const bool fresh = takeInput() || inputAfterSleep_ || givenElsewhere;
  inputAfterSleep_ = false;
  edgesSeen_ = edgesTaken();
  if (fresh) return;
  if (expectedInputMs_ && *expectedInputMs_ > nowMs()) {
    // A computer seat's move or a room's log is due: sleep until then (input still wakes it).
    web::waitForInputFor(*expectedInputMs_ - nowMs());
  } else if (nowMs() - lastChangeMs_ < kStillAfterMs) {
    web::waitForFrameOrInput();
  } else {
    web::waitForInput();
  }
  // Input that woke the sleep is handed over now; the next poll (the mouse
  // read that follows a key read) then returns at once instead of sleeping.
  inputAfterSleep_ = takeInput();
  edgesSeen_ = edgesTaken();
  present();
}

void WebHost::yieldOncePerSlice() {
  if (emscripten_get_now() - lastYieldMs_ < kCatchUpSliceMs) return;
  web::catchingUp(pc_ == nullptr ? 0 : pc_->polls(), catchUpLastPoll_);
  lastYieldMs_ = emscripten_get_now();
}

void WebHost::waitUntil(double untilMs) {
  if (catchingUp_) {
    if (pc_ != nullptr && pc_->waiting()) {
      // A pause of the game, passed over. Without this a bust replayed would
      // leave its tones queued ahead of the clock, and the next tone would
      // wait for all of them in silence.
      passedOverMs_ += std::max(0.0, untilMs - nowMs());
    } else {
      // A watcher waiting for what has not come yet (a room's log on its way
      // through the network) waits here again and again: the browser's turn
      // once a slice lets it come, and the clock goes on as the browser's.
      yieldOncePerSlice();
    }
    return;
  }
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
