#pragma once
// What the computer's seats press, decided from the screen alone: a person's
// reading of it (app/screen_view). No game state, no random numbers, no
// memory: the same screen gives the same press, which is what keeps the
// computer honest and a recording of its play replayable without it.
//
// It answers only for its seats: their names at setup, their throws for
// the playing order, their turns on the board. The title, the count of
// players (unless the plan gives it), the pauses of the playing order and
// the dialogs are the people's, except when every seat is the computer's:
// then it goes on past the title and the pauses, so the game plays by
// itself up to "Play again?", which waits for a person.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/computer/seat_levels.h"
#include "app/computer/seat_plan.h"
#include "app/screen_view/screen_turn.h"
#include "app/screen_view/screen_view.h"
#include "strategy/decision.h"

namespace brax {

/// One press of a seat: the key it types (as readKey returns it), and what
/// the seat says of its choice when the press ends one (its throw or accept
/// after the dice it kept), or an empty line. No key: the seat's level is
/// not ready yet (its table is being worked out); ask again a little later.
struct SeatPress {
  std::string key;
  std::string saying;
  /// Typing a name goes faster than a move of the game.
  bool typing = false;
  bool operator==(const SeatPress&) const = default;
};

class SeatPlayer {
 public:
  SeatPlayer(SeatPlan plan, std::shared_ptr<SeatLevels> levels);

  /// The next press for this screen, or nothing when it is none of the
  /// seats' to answer. Call it once the screen shows the effect of the
  /// press before (the caller paces the presses). Not const only because a
  /// seat's level is made when first asked, and may keep what it solved.
  std::optional<SeatPress> next(const ScreenView& view);

  /// Whether the screen waits for one of the seats (its name, its throw, its
  /// turn), so that the people's input is kept out of it.
  bool seatsScreen(const ScreenView& view) const;
  /// Which of the seats' moments the screen shows, as a word that stays the
  /// same through it and differs from the next ("turn CPUBEST", "name 2",
  /// "throw CPUEASY"), or "" when it waits for the people.
  std::string waitingFor(const ScreenView& view) const;
  /// The name of the seat whose turn the board shows, or "".
  std::string boardSeat(const ScreenView& view) const;

  const SeatPlan& plan() const { return plan_; }

 private:
  std::optional<SeatPress> onSetup(const ScreenView& view) const;
  std::optional<SeatPress> onBoard(const ScreenView& view);
  strategy::Level& levelOf(const ComputerSeat& seat);
  static std::string sayChoice(const std::string& name, const ScreenView& view, const strategy::Situation& situation,
                               const strategy::Action& action, strategy::Level& level);

  SeatPlan plan_;
  std::shared_ptr<SeatLevels> makeLevels_;
  std::map<int, std::unique_ptr<strategy::Level>> levels_;  // by seat number, made when first needed
};

}  // namespace brax
