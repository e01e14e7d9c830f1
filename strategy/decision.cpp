#include "strategy/decision.h"

#include <algorithm>

#include "game/rules.h"
#include "strategy/throw_outcomes.h"

namespace brax::strategy {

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

Stage stageOf(const Situation& situation) {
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
  if (stage == Stage::MayEnd) takes.push_back({});  // nothing more to take
  if (stage != Stage::TurnStart) {
    for (ColumnTake& take : columnTakes(situation.shown)) takes.push_back(std::move(take));
  } else {
    takes.push_back({});
  }
  std::vector<Choice> choices;
  for (const ColumnTake& take : takes) {
    Choice choice;
    choice.picks = take.picks;
    choice.turnPoints = rules::addPoints(situation.turnPoints, take.points);
    choice.diceToThrow = diceToThrowAfter(situation.diceLeft - take.dice);
    choice.bustChance = bustChance(choice.diceToThrow);
    choices.push_back(choice);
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
