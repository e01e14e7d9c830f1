#pragma once
// A game valued decision by decision with the perfect player's chances: for
// each decision the chance to win with the best choice and with the choice
// made, the chance lost and whether it was a mistake; for each player the
// chance lost in all (skill) and what the dice gave or took against their
// expectation (luck); the chance of each player over the game, for the
// chart; and the faces the dice showed. Two players are valued exactly, more
// by the strategy's approximation (Measure::WinChanceApprox).
//
// Where the chances come from: a turn starts with the value of its first
// throw; each throw's landing moves it from the value of throwing (what was
// expected) to the value of what landed, which is luck; each decision moves
// it from the best choice's value to the made choice's, which is the chance
// lost. With two players the chances add up: a player's chance at the end
// less at the start is their luck less their loss, less the other's luck,
// plus the other's loss.

#include <cstdint>
#include <string>
#include <vector>

#include "app/coach/dice_stats.h"
#include "app/coach/game_watch.h"
#include "strategy/decision.h"
#include "strategy/two_player.h"

namespace brax::coach {

/// A decision that gives away more than this chance to win is a mistake.
constexpr double kMistakeThreshold = 0.01;

struct DecisionReview {
  int player = 0;                  // 0-based seat
  std::uint64_t poll = 0;          // the input poll at which the dice it answers landed
  strategy::Situation situation;   // as the throw landed
  strategy::Choice made;
  strategy::Choice best;
  double before = 0;               // the chance to win with the best choice
  double after = 0;                // with the choice made
  double lost = 0;                 // before - after, never below 0
  bool mistake = false;
  std::size_t point = 0;           // the chart point after it (GameReview::points)
};

struct PlayerReview {
  std::string name;
  int decisions = 0;
  int mistakes = 0;
  double lost = 0;   // skill: the chance given away by the choices made
  double luck = 0;   // the dice: landed less expected, summed over the player's throws
  int throws = 0;
  int busts = 0;
  FaceCount faces;
};

/// Every player's chance at one moment; NaN where it is not known (with
/// more than two players, only the mover's chance is valued).
struct ChancePoint {
  std::uint64_t poll = 0;
  int mover = 0;
  std::vector<double> chance;
};

struct GameReview {
  strategy::Measure measure = strategy::Measure::WinChanceExact;
  double mistakeThreshold = kMistakeThreshold;
  bool finished = false;
  std::vector<PlayerReview> players;
  std::vector<DecisionReview> decisions;
  std::vector<ChancePoint> points;
  FaceCount faces;  // every die of the game
  int skipped = 0;  // moments the strategy could not value (none in a game the program played)
};

/// Reviews one observed game with the perfect player over `table` (which
/// must be the game's: finishing at 10000).
GameReview reviewGame(const ObservedGame& game, const strategy::TwoPlayerTable& table,
                      double mistakeThreshold = kMistakeThreshold);

/// The index of the player who played better (the least chance lost) and
/// who was luckier (the most luck); the first of those tied.
int betterPlayer(const GameReview& review);
int luckierPlayer(const GameReview& review);

}  // namespace brax::coach
