#include "app/recording/recorder.h"

#include <cmath>

#include "app/recording/recording_format.h"
#include "platform/machine_check.h"
#include "platform/pc.h"

namespace brax {

void Recorder::inputDelivered(const Pc& pc, const InputEdge& edge) {
  if (!active_ || failed_) return;
  // Which buttons the hand holds down: a press released before it was read
  // still reads as down once, but the place of that one read is kept apart.
  if (edge.kind == InputEdge::Kind::press || edge.kind == InputEdge::Kind::touch) handHolds_ |= edge.button;
  if (edge.kind == InputEdge::Kind::release) handHolds_ &= ~edge.button;
  if (edge.kind == InputEdge::Kind::move && handHolds_ == 0) {
    // No read can use this place unless a press is read here (see afterPoll).
    placeOwed_ = true;
    movedSinceUnreadPlace_ = true;
    return;
  }
  if (edge.kind == InputEdge::Kind::press || edge.kind == InputEdge::Kind::touch) {
    keepUnreadPlace();
    // The place where this press is read: the driver's own, already held within its limits.
    if (placeOwed_) add(pc, InputEdge::moveTo(pc.mouse.x(), pc.mouse.y()));
  }
  if (edge.kind == InputEdge::Kind::release && pc.mouse.buttonsHeld() == 0 && !pc.mouse.pressUnread() &&
      !pending_.empty() && pending_.back().edge.kind == InputEdge::Kind::move &&
      pending_.back().poll == pc.polls() && pending_.back().betweenPolls == pc.waiting()) {
    // A move just before the last button's release, with no read between
    // them: the next read reports no button, so it cannot use that place.
    pending_.pop_back();
    placeOwed_ = true;
  }
  add(pc, edge);
}

void Recorder::keepUnreadPlace() {
  if (!unreadPlace_) return;
  pending_.insert(pending_.begin(), *unreadPlace_);
  unreadPlace_.reset();
  placeOwed_ = movedSinceUnreadPlace_;
}

void Recorder::add(const Pc& pc, const InputEdge& edge) {
  const std::uint64_t poll = pc.polls();
  const bool between = pc.waiting();
  const long long playedAt = std::llround(pc.host().nowMs());
  if (edge.kind == InputEdge::Kind::move) placeOwed_ = false;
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
  if (!active_ || failed_) {
    pending_.clear();
    unreadPlace_.reset();
    return;
  }
  // A press released before the program read it is read at some later poll,
  // with the place the pointer has then. Which poll is known only after it:
  // the place at each poll while the press waits is kept aside, and written
  // (tied to its own poll) once the press is no longer waiting.
  if (unreadPlace_ && !pc.mouse.pressUnread()) keepUnreadPlace();
  unreadPlace_.reset();
  if (placeOwed_ && pc.mouse.pressUnread() && handHolds_ == 0) {
    unreadPlace_ = Pending{pc.polls(), false, std::llround(nowMs), InputEdge::moveTo(pc.mouse.x(), pc.mouse.y())};
    movedSinceUnreadPlace_ = false;
  }
  if (pending_.empty()) return;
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
  if (unreadPlace_ && !pc.mouse.pressUnread()) {
    write(inputLine(unreadPlace_->poll, false, unreadPlace_->playedAtMs, unreadPlace_->edge), kMaxScriptBytes);
  }
  unreadPlace_.reset();
  // Inside a poll the program has not yet run on from what it showed at the
  // poll's start; after one (the program ended by itself) or in a wait it has.
  if (!pc.waiting() && pc.polls() > lastWatchedPoll_) write(checkLine(pc.polls(), machineCheck(pc)), kMaxScriptBytes);
}

void Recorder::write(const std::string& lines, std::size_t mostBytes) {
  if (written_ + lines.size() > mostBytes) {
    failed_ = true;
    if (full_) full_();
    return;
  }
  if (!sink_(lines)) {
    failed_ = true;
    return;
  }
  written_ += lines.size();
}

}  // namespace brax
