#pragma once
// The hint a person asks for during a turn: the chance to win now, the best
// choice in one plain sentence first, the bust chance of the throw in
// question with BRAX's dice, then every legal alternative with its chance.
// Two players exact, more by the strategy's approximation, said so.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screen_view/screen_view.h"
#include "strategy/decision.h"
#include "strategy/perfect_player.h"
#include "strategy/two_player.h"

namespace brax::coach {

struct Hint {
  strategy::Situation situation;
  strategy::Measure measure = strategy::Measure::WinChanceExact;
  double chance = 0;                      // now, with best play
  std::vector<strategy::Choice> choices;  // every legal choice, best first
  int bustDice = 0;                       // the dice of the throw in question (the best throw); 0 for none
  double bustChance = 0;                  // the chance that it busts
  std::string sentence;                   // the best choice and the other way to end, in one sentence
  std::string bustSentence;               // "A throw of five dice busts 5.1 % of the time with these dice."
};

/// The hint for `situation` (one the game can show), valued by `player`.
Hint makeHint(const strategy::Situation& situation, strategy::Advisor& player);
/// The sentence and the bust sentence, for a title bar or speech.
std::string hintLine(const Hint& hint);
/// Every alternative after the best, one "take the 5 and throw five dice: 58.0 %" each.
std::vector<std::string> alternativeLines(const Hint& hint);
/// The hint as one JSON object (see app/coach/README.md).
std::string hintJson(const Hint& hint);

/// The hint on request from what the screen shows, with the table fetched
/// at the first request (it is solved or read then, natively; the page
/// passes the table it decoded).
class Coach {
 public:
  using TableSource = std::function<const strategy::TwoPlayerTable&()>;
  /// `computerPlays(name)` tells a computer seat's name (its turn gets no hint); may be empty.
  explicit Coach(TableSource table, std::function<bool(const std::string&)> computerPlays = {});
  ~Coach();

  /// The hint for the turn the screen shows; nothing when no person's turn
  /// shows or nothing is to be decided (a bust's dice).
  std::optional<Hint> hint(const ScreenView& view);
  /// What to say when asked: the hint's line, or why there is none.
  std::string answer(const ScreenView& view);
  /// The line and every alternative, one per line, or why there is none.
  std::string answerText(const ScreenView& view);
  /// The hint as JSON, or `null` when there is none.
  std::string answerJson(const ScreenView& view);

 private:
  TableSource table_;
  std::function<bool(const std::string&)> computerPlays_;
  std::optional<strategy::PerfectPlayer> player_;
};

}  // namespace brax::coach
