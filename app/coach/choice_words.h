#pragma once
// A choice of the strategy in plain words ("take the 1 and throw five
// dice"), and the chances as a person reads them ("61.2 %").

#include <string>

#include "strategy/decision.h"

namespace brax::coach {

/// "take the two 1s and the 5 and throw four dice", "take the three 3s and
/// accept", "throw all six dice again", "accept": lower case, no full stop.
std::string choiceWords(const strategy::Situation& situation, const strategy::Choice& choice);
/// The choice as a JSON object: `words`, `picks`, `accept`, `turnPoints`, `diceToThrow`, `bustChance`, `chance`.
std::string choiceJson(const strategy::Situation& situation, const strategy::Choice& choice);
/// The same with a capital first letter.
std::string capitalised(std::string text);
/// A chance 0..1 as a percentage with one decimal: "61.2 %".
std::string percent(double chance);
/// A change of chance as signed points of a hundred with one decimal: "+3.4", "-0.2".
std::string signedPoints(double change);
/// "one" .. "six" (digits beyond).
std::string numberWord(int n);

}  // namespace brax::coach
