#pragma once
// The decision API for computer seats and the coach: what a player sees of
// the game (the board shows all of it), what a player may do next, and, for
// the coach, every legal way to go on with what it is worth.

#include <array>
#include <string>
#include <vector>

#include "strategy/column_takes.h"

namespace brax::strategy {

constexpr int kMaxPlayers = 6;

/// What a player sees at a moment of a turn. Seats are in playing order,
/// 0-based. In the final round `scoreToBeat` is the highest finished score,
/// which an accept must beat; `finalRoundFromScores` fills both final-round
/// fields from the scores (a player has finished exactly when the score
/// reached the finishing score).
struct Situation {
  int playerCount = 2;                    // 2..6
  std::array<int, kMaxPlayers> scores{};  // entries 0..playerCount-1
  int mover = 0;                          // the seat whose turn it is
  bool finalRound = false;
  int scoreToBeat = 0;
  int turnPoints = 0;
  int diceLeft = 6;                       // the dice a throw throws; 0 after hot dice (it throws six)
  Column shown{};                         // the rolling column, positions 1..6 as entries 0..5, 0 empty
  bool takenSinceThrow = false;           // a die has been set aside since the latest throw

  int moverScore() const { return scores[static_cast<std::size_t>(mover)]; }
};

/// Sets `finalRound` and `scoreToBeat` from the scores.
Situation finalRoundFromScores(Situation situation);

/// Empty when the situation is one the game can show; otherwise what is
/// wrong with it, in a sentence. Every level requires an empty answer and
/// throws std::invalid_argument with it otherwise: scores and turn points
/// are 0..32767 in steps of 50 (or 32767, where they saturate), the final
/// round is on once a score reaches 10000, and the column holds
/// as many dice as are left to take (none at the start of a turn, after a
/// straight or with hot dice). In the final round the highest score is the
/// score to beat, and the player to move is not one who has finished.
std::string situationProblem(const Situation& situation);
/// Throws std::invalid_argument with the problem, if there is one.
void requireValid(const Situation& situation);

/// Where the turn stands, as the visible state tells it.
enum class Stage {
  TurnStart,  // nothing thrown yet: only a throw
  MustTake,   // dice thrown and none taken since: a scoring die must be taken
  MayEnd,     // a die taken since the throw, or a straight just thrown: take more, throw or accept
};
Stage stageOf(const Situation& situation);

/// The rules' accept condition for the mover with the situation's turn points:
/// the entry mark, and in the final round the score to beat.
bool acceptAllowed(const Situation& situation, int turnPoints);

enum class Move { Take, Throw, Accept };

/// One step: take the die at `position` (1..6), throw, or accept.
struct Action {
  Move move = Move::Throw;
  int position = 0;
  friend bool operator==(const Action&, const Action&) = default;
};

/// What the values of an advice measure.
enum class Measure {
  WinChanceExact,   // the chance to win, exact (two players)
  WinChanceApprox,  // the chance to win, approximated (three to six players)
  ExpectedPoints,   // the points the turn is expected to bank
};

/// One legal way to go on: the picks (positions, in order; empty when no
/// more dice are to be taken), then a throw or an accept.
struct Choice {
  std::vector<int> picks;
  bool accept = false;
  int turnPoints = 0;     // the turn points once the picks are made
  int diceToThrow = 0;    // for a throw: the dice it throws (1..6)
  double value = 0;       // by the advice's measure, with best play afterwards
  double bustChance = 0;  // for a throw: the chance that it busts
  /// The first step of this choice.
  Action firstAction() const;
};

struct Advice {
  Measure measure = Measure::WinChanceExact;
  double value = 0;             // of the situation, with best play
  std::vector<Choice> choices;  // every legal choice, best first
  Action action;                // the first step of the best choice
};

/// A way of playing: what it does next in a situation.
class Level {
 public:
  virtual ~Level() = default;
  /// The next step; only legal steps.
  virtual Action decide(const Situation& situation) = 0;
};

/// A level that can also say what every legal choice is worth.
class Advisor : public Level {
 public:
  virtual Advice advise(const Situation& situation) = 0;
  Action decide(const Situation& situation) override { return advise(situation).action; }
};

/// Every legal choice in `situation`, without values: the picks of every
/// take the column allows (none first when a die was taken since the
/// throw), each followed by a throw and, when allowed, an accept.
std::vector<Choice> legalChoices(const Situation& situation);

}  // namespace brax::strategy
