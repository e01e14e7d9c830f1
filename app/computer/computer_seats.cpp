/*
 * Turns input polls into key presses for the computer's seats, at most one a poll. afterPoll reads
 * the screen, notes when it last changed, asks the SeatPlayer for a press and delivers it once the
 * pace has run since that change. It also refreshes seatsScreen_ and lastView_, from which admits
 * decides between polls whether the people's input gets through.
 */
#include "app/computer/computer_seats.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "platform/pc.h"

namespace brax {

// previousGate_ is read before the body installs the new gate, so the destructor can put the old
// one back. A negative pace counts as 0.
ComputerSeats::ComputerSeats(Pc& machine, SeatPlayer player, double paceMs)
    : machine_(machine), player_(std::move(player)), paceMs_(std::max(0.0, paceMs)),
      previousGate_(machine.inputGate()) {
  machine_.setInputGate([this](const InputEdge& edge) { return admits(edge); });
}

ComputerSeats::~ComputerSeats() { machine_.setInputGate(previousGate_); }

bool ComputerSeats::admits(const InputEdge& edge) const {
  // The seats' own presses meet this gate too; without delivering_ they would be refused like the
  // people's.
  if (delivering_ || !active_ || !seatsScreen_) return true;
  switch (edge.kind) {
    case InputEdge::Kind::key:
      if (edge.key == kEscKey) return true;
      return lastView_.screen == Screen::board && (edge.key == "Q" || edge.key == "q");
    case InputEdge::Kind::press:
    case InputEdge::Kind::touch:
      return false;
    case InputEdge::Kind::move:
    case InputEdge::Kind::release:  // a button let go is never held down into the people's turn
      return true;
  }
  return true;
}

void ComputerSeats::say(const std::string& line, double nowMs) const {
  for (const Listener& listener : listeners_) listener(line, nowMs);
}

void ComputerSeats::beforeWait(const Pc& pc) {
  if (!awaitingChange_) return;
  pressedAtMs_ = pc.host().nowMs();
  machine_.host().expectInputAt(pressedAtMs_ + kNoChangeMs);
}

void ComputerSeats::afterPoll(const Pc& pc, double nowMs) {
  const ScreenView view = readScreenView(pc.display);
  if (!seen_ || view != lastView_) {
    seen_ = true;
    lastView_ = view;
    changedAtMs_ = nowMs;
    awaitingChange_ = false;
  }
  // Kept up to date while inactive too, so the gate is right as soon as setActive(true) is called.
  seatsScreen_ = player_.seatsScreen(view);
  const std::string waitingFor = player_.waitingFor(view);
  if (waitingFor != turnShown_) hurriedFor_.clear();  // a hurry lasts for the turn it was asked in
  turnShown_ = waitingFor;
  // What was pressed last is not read yet.
  if (!active_ || !pc.keyboard.empty()) return;
  if (awaitingChange_ && nowMs - pressedAtMs_ < kNoChangeMs) return;
  const std::optional<SeatPress> press = player_.next(view);
  if (!press) return;
  if (press->key.empty()) {
    // Not ready to press: said once, asked again shortly.
    if (press->saying != lastWaitSaid_) say(lastWaitSaid_ = press->saying, nowMs);
    machine_.host().expectInputAt(nowMs + kNotReadyMs);
    return;
  }
  const bool hurried = !turnShown_.empty() && turnShown_ == hurriedFor_;
  const double pace = hurried ? 0 : press->typing ? paceMs_ * kTypingShare : paceMs_;
  // Counted from the last change of the screen, not from the press: at the default pace a move
  // waits 700 ms, a typed letter 700 * 0.25 = 175 ms.
  const double dueMs = changedAtMs_ + pace;
  if (nowMs < dueMs) {
    machine_.host().expectInputAt(dueMs);
    return;
  }
  if (!press->saying.empty()) say(press->saying, nowMs);
  delivering_ = true;
  machine_.deliver(InputEdge::keyPress(press->key));
  delivering_ = false;
  awaitingChange_ = true;
  pressedAtMs_ = nowMs;
  machine_.host().expectInputAt(nowMs + kNoChangeMs);
}

}  // namespace brax
