/*
 * Checks a Situation, tells which stage its turn is in and lists the legal ways to go on from it.
 * The stage is worked out from the visible state alone, and both the validity check and the list
 * of choices branch on it. Nothing is kept between calls. Only the check tests the ranges of the
 * player count and the mover before using them as indexes, so a situation from elsewhere has to
 * pass it first.
 */
#include "strategy/decision.h"

#include <algorithm>
#include <stdexcept>

#include "game/rules.h"
#include "strategy/points.h"
#include "strategy/throw_outcomes.h"

namespace brax::strategy {

// Both fields are cleared first, so stale values in the copy cannot survive. Scores of 10000 and
// 10400 give a final round with 10400 to beat.
Situation finalRoundFromScores(Situation situation) {
  situation.finalRound = false;
  situation.scoreToBeat = 0;
  for (int seat = 0; seat < situation.playerCount; ++seat) {
    const int score = situation.scores[static_cast<std::size_t>(seat)];
    if (rules::finishes(score)) {
      situation.finalRound = true;
      situation.scoreToBeat = std::max(situation.scoreToBeat, score);
    }
  }
  return situation;
}

namespace {

// The limit needs its own test because 32767 is not a multiple of 50; the last one below it is
// 32750.
bool isPointValue(int points) { return points == rules::kPointsLimit || (points >= 0 && points < rules::kPointsLimit && points % kPointStep == 0); }

}  // namespace

std::string situationProblem(const Situation& s) {
  if (s.playerCount < 2 || s.playerCount > kMaxPlayers) return "the player count is not 2 to 6";
  if (s.mover < 0 || s.mover >= s.playerCount) return "the player to move is not one of the players";
  for (int seat = 0; seat < s.playerCount; ++seat) {
    if (!isPointValue(s.scores[static_cast<std::size_t>(seat)])) return "a score is not 0 to 32767 in steps of 50";
  }
  // The final round is on once a score reaches the finishing score, and the
  // highest score is then the one to beat. (A shorter game of the tests may
  // start it lower.)
  const int highest = *std::max_element(s.scores.begin(), s.scores.begin() + s.playerCount);
  if (finalRoundFromScores(s).finalRound && !s.finalRound) return "a player has finished but the final round is not on";
  if (s.finalRound && s.scoreToBeat != highest) return "the score to beat is not the highest score of the final round";
  if (s.finalRound && s.moverScore() == s.scoreToBeat) return "the player to move has finished";
  if (!isPointValue(s.turnPoints)) return "the turn points are not 0 to 32767 in steps of 50";
  if (s.diceLeft < 0 || s.diceLeft > rules::kDiceCount) return "the dice left are not 0 to 6";
  int shown = 0;
  for (int face : s.shown) {
    if (face < 0 || face > 6) return "a face in the column is not 1 to 6 (or 0 for an empty place)";
    if (face != 0) ++shown;
  }
  // Six dice may go with an empty column at the start of a turn or after a straight. Hot dice need
  // no exception: none shown equals none left.
  const bool emptyWithSix = shown == 0 && s.diceLeft == rules::kDiceCount && !s.takenSinceThrow;
  if (shown != s.diceLeft && !emptyWithSix) return "the column does not hold the dice left";
  if (s.turnPoints == 0 && (s.takenSinceThrow || (shown == 0 && s.diceLeft != rules::kDiceCount))) {
    return "dice were taken but the turn has no points";
  }
  // This comes last because it relies on the column and dice count agreeing. A column of 2, 3, 4
  // and 6 holds no take and is refused here, so a valid MustTake situation has at least one
  // choice.
  if (stageOf(s) == Stage::MustTake && columnTakes(s.shown).empty()) return "the column shows a bust, which ends the turn";
  return {};
}

void requireValid(const Situation& situation) {
  const std::string problem = situationProblem(situation);
  if (!problem.empty()) throw std::invalid_argument(problem);
}

Stage stageOf(const Situation& situation) {
  // This is tested first because dice may still lie in the column after a take, which would
  // otherwise read as MustTake.
  if (situation.takenSinceThrow) return Stage::MayEnd;
  const bool anyShown = std::any_of(situation.shown.begin(), situation.shown.end(), [](int face) { return face != 0; });
  if (anyShown) return Stage::MustTake;
  // An empty column with turn points and nothing taken: a straight was just thrown.
  return situation.turnPoints > 0 ? Stage::MayEnd : Stage::TurnStart;
}

bool acceptAllowed(const Situation& situation, int turnPoints) {
  const int score = situation.moverScore();
  if (!rules::meetsEntry(score, turnPoints)) return false;
  return !situation.finalRound || rules::beats(rules::addPoints(score, turnPoints), situation.scoreToBeat);
}

Action Choice::firstAction() const {
  if (!picks.empty()) return {Move::Take, picks.front()};
  return {accept ? Move::Accept : Move::Throw, 0};
}

std::vector<Choice> legalChoices(const Situation& situation) {
  const Stage stage = stageOf(situation);
  std::vector<ColumnTake> takes;
  // Taking nothing more is a way to go on only here; under MustTake it is left out, since a throw
  // obliges the player to take a die.
  if (stage == Stage::MayEnd) takes.push_back({});  // nothing more to take
  if (stage != Stage::TurnStart) {
    for (ColumnTake& take : columnTakes(situation.shown)) takes.push_back(std::move(take));
  } else {
    // One empty take yields exactly one choice, the opening throw.
    takes.push_back({});
  }
  std::vector<Choice> choices;
  for (const ColumnTake& take : takes) {
    Choice choice;
    choice.picks = take.picks;
    choice.turnPoints = rules::addPoints(situation.turnPoints, take.points);
    // When the take uses up the dice left, say 3 of 3, the next throw is with six again.
    choice.diceToThrow = diceToThrowAfter(situation.diceLeft - take.dice);
    choice.bustChance = bustChance(choice.diceToThrow);
    choices.push_back(choice);
    // The throw is already stored as a copy, so the same object can be turned into the accept,
    // keeping its picks and points and clearing what concerns a throw.
    if (stage != Stage::TurnStart && acceptAllowed(situation, choice.turnPoints)) {
      choice.accept = true;
      choice.diceToThrow = 0;
      choice.bustChance = 0;
      choices.push_back(choice);
    }
  }
  return choices;
}

}  // namespace brax::strategy
