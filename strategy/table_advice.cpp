/*
 * Ranks the legal choices of a situation by valuing each in a solved turn table, either as an
 * accept at its points or as a throw of its dice, and recommends the first.
 */
#include "strategy/table_advice.h"

#include <algorithm>

namespace brax::strategy {

Advice adviseWithTable(const Situation& situation, const TurnTable& table, Measure measure) {
  requireValid(situation);
  Advice advice;
  advice.measure = measure;
  advice.choices = legalChoices(situation);
  for (Choice& choice : advice.choices) {
    const int k = indexOfPoints(choice.turnPoints);
    choice.value = choice.accept ? table.acceptValue(k) : table.throwValue(k, choice.diceToThrow);
  }
  std::stable_sort(advice.choices.begin(), advice.choices.end(),
                   [](const Choice& l, const Choice& r) { return l.value > r.value; });
  // Relies on legalChoices giving at least one choice.
  advice.value = advice.choices.front().value;
  advice.action = advice.choices.front().firstAction();
  return advice;
}

}  // namespace brax::strategy
