/*
 * Moves a simulated clock forward on polls and waits, calling onTime before onPoll so that input
 * handlers run at the new time.
 */
#include "platform/virtual_host.h"

namespace brax {

void VirtualHost::poll() {
  advanceTo(nowMs_ + 1.0);
  if (onPoll && pc_ != nullptr) onPoll(*pc_);
}

void VirtualHost::waitUntil(double untilMs) {
  // A time already reached leaves the clock alone and onTime uncalled.
  if (untilMs > nowMs_) advanceTo(untilMs);
}

void VirtualHost::startTone(int frequency, double startMs, double durationMs) {
  tones_.push_back({frequency, startMs, durationMs});
  if (tones_.size() > kToneHistory) tones_.pop_front();
  ++tonesPlayed_;
}

void VirtualHost::advanceTo(double ms) {
  nowMs_ = ms;
  if (onTime) onTime(nowMs_);
}

}  // namespace brax
