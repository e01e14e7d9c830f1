/*
 * Chooses the next key for the computer's seats from a ScreenView alone. next branches on the
 * screen: setup compares the letters typed so far with the planned name, the playing order needs
 * any key, and the board is turned into a Situation that the seat's Level decides on. seatsScreen
 * and waitingFor answer from the same plan whose moment it is, so the caller can gate and pace
 * input. What lasts between calls is the plan and the levels already made.
 */
#include "app/computer/seat_player.h"

#include "app/computer/board_situation.h"
#include "app/narrator/words.h"
#include "game/rules.h"
#include "strategy/throw_outcomes.h"
#include "platform/keyboard.h"

namespace brax {

namespace {

const SeatPress kAnyKey{" ", "", false};  // the title's and the playing order's "any key"
const SeatPress kEnter{"\r", "", true};
const SeatPress kBackspace{"\b", "", true};

SeatPress typed(char letter) { return {std::string(1, letter), "", true}; }

// A take is the digit of its position, so position 3 gives "3"; this holds for one-digit
// positions.
std::string keyOf(const strategy::Action& action) {
  switch (action.move) {
    case strategy::Move::Take: return std::string(1, static_cast<char>('0' + action.position));
    case strategy::Move::Throw: return "R";
    case strategy::Move::Accept: return "A";
  }
  return "";
}

}  // namespace

SeatPlayer::SeatPlayer(SeatPlan plan, std::shared_ptr<SeatLevels> levels)
    : plan_(std::move(plan)), makeLevels_(std::move(levels)) {}

// Empty both when no turn shows and when the name is not in the plan, so callers need a single
// test for "not ours".
std::string SeatPlayer::boardSeat(const ScreenView& view) const {
  const std::string name = boardTurnName(view);
  return !name.empty() && plan_.byName(name) != nullptr ? name : "";
}

// The prefix and the number or name together make the text differ between moments. The default
// branch is the board, since seatsScreen has already turned the other screens away.
std::string SeatPlayer::waitingFor(const ScreenView& view) const {
  if (!seatsScreen(view)) return "";
  switch (view.screen) {
    case Screen::setup: return "name " + std::to_string(view.namePrompt);
    case Screen::orderThrows: return "throw " + orderThrower(view);
    default: return "turn " + boardSeat(view);
  }
}

bool SeatPlayer::seatsScreen(const ScreenView& view) const {
  switch (view.screen) {
    case Screen::setup:
      return (view.namePrompt == 0 && plan_.players > 0) || plan_.bySeat(view.namePrompt) != nullptr;
    case Screen::orderThrows:
      return plan_.byName(orderThrower(view)) != nullptr;
    case Screen::board:
      return !boardSeat(view).empty();
    default:
      return false;
  }
}

std::optional<SeatPress> SeatPlayer::next(const ScreenView& view) {
  switch (view.screen) {
    case Screen::title:
      if (plan_.playsAlone()) return kAnyKey;
      return std::nullopt;
    case Screen::setup:
      return onSetup(view);
    case Screen::orderThrows:
      // A seat's own throw is answered even in a game with people; the pauses below are passed
      // only when the computer plays every seat.
      if (plan_.byName(orderThrower(view)) != nullptr) return kAnyKey;
      if (view.continueShown && plan_.playsAlone()) return kAnyKey;
      return std::nullopt;
    case Screen::orderFound:
      if (view.continueShown && plan_.playsAlone()) return kAnyKey;
      return std::nullopt;
    case Screen::board:
      return onBoard(view);
    default:
      return std::nullopt;
  }
}

// Gives one key a call and works out the rest from what the screen shows. For the name CPUEASY
// with "CPU" typed, the next key is the letter at index 3, "E"; with "CPX" typed it is a
// backspace, repeated until the rest is a prefix again.
std::optional<SeatPress> SeatPlayer::onSetup(const ScreenView& view) const {
  if (view.namePrompt == 0) {
    if (plan_.players == 0) return std::nullopt;
    return SeatPress{std::string(1, static_cast<char>('0' + plan_.players)), "", true};
  }
  const ComputerSeat* seat = plan_.bySeat(view.namePrompt);
  if (seat == nullptr) return std::nullopt;
  const std::string& typedSoFar = view.nameTyped;
  if (typedSoFar == seat->name) return kEnter;
  if (seat->name.compare(0, typedSoFar.size(), typedSoFar) == 0) return typed(seat->name[typedSoFar.size()]);
  return kBackspace;  // letters that are not its name: rub them out
}

// Kept by seat number, so two seats at the same level each have their own Level object, made once.
strategy::Level& SeatPlayer::levelOf(const ComputerSeat& seat) {
  auto found = levels_.find(seat.seat);
  if (found == levels_.end()) found = levels_.emplace(seat.seat, makeLevels_->make(seat.level)).first;
  return *found->second;
}

std::optional<SeatPress> SeatPlayer::onBoard(const ScreenView& view) {
  const std::string name = boardSeat(view);
  if (name.empty()) return std::nullopt;
  const std::optional<strategy::Situation> situation = boardSituation(view);
  if (!situation) return std::nullopt;
  const ComputerSeat& seat = *plan_.byName(name);
  // Asked before levelOf, because make may wait for the table and would hold up the poll. ready is
  // also true for a level that can never be made, so usable has to be asked after it.
  if (levels_.count(seat.seat) == 0 && !makeLevels_->ready(seat.level)) {
    return SeatPress{"", words::computerThinking(name), false};
  }
  if (levels_.count(seat.seat) == 0 && !makeLevels_->usable(seat.level)) {
    // Its table was refused: the seat is the people's from now on.
    plan_.seats.erase(plan_.seats.begin() + (&seat - plan_.seats.data()));
    return std::nullopt;
  }
  strategy::Level& level = levelOf(seat);
  const strategy::Action action = level.decide(*situation);
  SeatPress press{keyOf(action), "", false};
  // A throw after taking dice, and every accept, are said with their reason.
  if (action.move == strategy::Move::Accept || (action.move == strategy::Move::Throw && situation->takenSinceThrow)) {
    press.saying = sayChoice(name, view, *situation, action, level);
  }
  return press;
}

std::string SeatPlayer::sayChoice(const std::string& name, const ScreenView& view,
                                  const strategy::Situation& situation, const strategy::Action& action,
                                  strategy::Level& level) {
  // Below 0 means that no chance is known; it stays so for a level that is no Advisor or that
  // measures expected points.
  double chance = -1;
  bool approximate = false;
  if (auto* advisor = dynamic_cast<strategy::Advisor*>(&level)) {
    const strategy::Advice advice = advisor->advise(situation);
    if (advice.measure != strategy::Measure::ExpectedPoints) {
      chance = advice.value;
      approximate = advice.measure == strategy::Measure::WinChanceApprox;
    }
  }
  // 0 tells the wording that the choice is an accept.
  const int throwing = action.move == strategy::Move::Throw ? strategy::diceToThrowAfter(situation.diceLeft) : 0;
  return words::computerChoice(name, takenSinceThrow(view), situation.turnPoints, throwing, chance, approximate);
}

}  // namespace brax
