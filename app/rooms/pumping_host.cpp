/*
 * Cuts a long wait into slices, running the pump callback between them.
 */
#include "app/rooms/pumping_host.h"

#include "platform/pc.h"

namespace brax {

void PumpingHost::waitUntil(double untilMs) {
  const bool toneWait = pc_ != nullptr && untilMs == pc_->toneEndMs;
  if (toneWait || catchingUp_ || untilMs - window_.nowMs() <= kSliceMs) {
    window_.waitUntil(untilMs);
    return;
  }
  for (double now = window_.nowMs(); now < untilMs; now = window_.nowMs()) {
    // If the window wakes on time, a wait from 0 to 50 stops at 20, 40 and 50.
    window_.waitUntil(untilMs - now <= kSliceMs ? untilMs : now + kSliceMs);
    if (window_.nowMs() < untilMs) pump_(window_.nowMs());
  }
}

}  // namespace brax
