#pragma once
// The computer's levels, each with a rule a person can state, from gentle
// to perfect, weakest first (as the ladder measures them). Each has a seat name of capital letters only, at most eight
// (the game's name field), beginning with CPU so that it says it is the computer's.

#include <memory>
#include <string_view>

#include "strategy/decision.h"
#include "strategy/two_player.h"

namespace brax::strategy {

struct LevelInfo {
  std::string_view id;        // as the command line and the settings name it
  std::string_view seatName;  // the name the seat enters at setup
  std::string_view rule;      // the rule, in a sentence
};

constexpr LevelInfo kLevels[] = {
    {"gentle", "CPUEASY",
     "takes every scoring die it is shown, and accepts as soon as the turn has 300 points and the rules let it"},
    {"bold", "CPUBOLD",
     "makes the points of each turn as large as it can on average, but never accepts a turn of less than 1000 points; "
     "in the final round it plays for the best chance to beat the score"},
    {"steady", "CPUCALM",
     "makes the points of each turn as large as it can on average; in the final round it plays for the best chance to beat the score"},
    {"perfect", "CPUBEST",
     "plays for the best chance to win: exactly with two players; with more, as if against the strongest opponent alone, "
     "minding everyone's last turn once a score reaches 10000"},
};

/// The level named `id`, or nullptr for an unknown name. The perfect level
/// reads `table`, which must outlive it (and may be null for the others).
std::unique_ptr<Level> makeLevel(std::string_view id, const TwoPlayerTable* table);

/// The gentle level's numbers.
constexpr int kGentleAcceptPoints = 300;
/// The bold level accepts no turn below this.
constexpr int kBoldAcceptPoints = 1000;

class GentlePlayer : public Level {
 public:
  Action decide(const Situation& situation) override;
};

constexpr bool isSeatName(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name) {
    if (c < 'A' || c > 'Z') return false;
  }
  return name.substr(0, 3) == "CPU";
}
static_assert(isSeatName(kLevels[0].seatName) && isSeatName(kLevels[1].seatName) && isSeatName(kLevels[2].seatName) &&
              isSeatName(kLevels[3].seatName));

}  // namespace brax::strategy
