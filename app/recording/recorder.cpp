#include "app/recording/recorder.h"

#include <cmath>

#include "app/recording/recording_format.h"
#include "platform/machine_check.h"
#include "platform/pc.h"

namespace brax {

void Recorder::inputDelivered(const Pc& pc, const InputEdge& edge) {
  if (!active_ || failed_) return;
  const std::uint64_t poll = pc.polls();
  const bool between = pc.waiting();
  const long long playedAt = std::llround(pc.host().nowMs());
  // Moves in a row at one poll: only the last place counts (each is held
  // within the same limits), so only it is kept.
  if (edge.kind == InputEdge::Kind::move && !pending_.empty()) {
    Pending& last = pending_.back();
    if (last.edge.kind == InputEdge::Kind::move && last.poll == poll && last.betweenPolls == between) {
      last.edge = edge;
      return;
    }
  }
  pending_.push_back({poll, between, playedAt, edge});
}

void Recorder::afterPoll(const Pc& pc, double nowMs) {
  lastWatchedPoll_ = pc.polls();
  if (pending_.empty() || !active_ || failed_) {
    pending_.clear();
    return;
  }
  std::string lines;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pending& p = pending_[i];
    // The time once for each group of edges that came together.
    const bool sameGroup = i > 0 && pending_[i - 1].poll == p.poll && pending_[i - 1].betweenPolls == p.betweenPolls;
    lines += inputLine(p.poll, p.betweenPolls, sameGroup ? -1 : p.playedAtMs, p.edge);
  }
  pending_.clear();
  if (nowMs - lastCheckMs_ >= kCheckEveryMs) {
    lines += checkLine(pc.polls(), machineCheck(pc));
    lastCheckMs_ = nowMs;
  }
  write(lines);
}

void Recorder::finish(const Pc& pc) {
  pending_.clear();
  if (!active_ || failed_) return;
  // Inside a poll the program has not yet run on from what it showed at the
  // poll's start; after one (the program ended by itself) or in a wait it has.
  if (!pc.waiting() && pc.polls() > lastWatchedPoll_) write(checkLine(pc.polls(), machineCheck(pc)));
}

void Recorder::write(const std::string& lines) {
  if (!sink_(lines)) failed_ = true;
}

}  // namespace brax
