/*
 * Puts a strategy choice into English words and JSON, and formats chances for reading. choiceWords
 * turns the picked column positions back into faces, counts the dice per face and adds how the
 * decision ends; choiceJson sends that same phrase along with the choice's figures. The remaining
 * functions are small formatters without state.
 */
#include "app/coach/choice_words.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "app/coach/json_text.h"
#include "app/narrator/words.h"
#include "game/rules.h"

namespace brax::coach {

std::string numberWord(int n) {
  static constexpr std::array<const char*, 7> kWords = {"no", "one", "two", "three", "four", "five", "six"};
  return n >= 0 && n < static_cast<int>(kWords.size()) ? kWords[static_cast<std::size_t>(n)] : std::to_string(n);
}

std::string choiceWords(const strategy::Situation& situation, const strategy::Choice& choice) {
  // A pick takes a lone 1 or 5, or the whole set of its face.
  const rules::FaceCounts shown = rules::countFaces(situation.shown);
  std::array<int, 7> taken{};
  for (int position : choice.picks) {
    // Positions count from 1, so position p is index p - 1; one outside the column adds nothing to
    // the phrase.
    if (position < 1 || position > 6) continue;
    const int face = situation.shown[static_cast<std::size_t>(position - 1)];
    // Picks of the same face add up here, so they come out as one phrase.
    taken[static_cast<std::size_t>(face)] += rules::takenBy(face, shown[static_cast<std::size_t>(face)]);
  }
  std::vector<std::string> parts;
  for (int face = 1; face <= 6; ++face) {
    if (taken[static_cast<std::size_t>(face)] > 0) parts.push_back(words::dice(face, taken[static_cast<std::size_t>(face)]));
  }
  std::string end;
  if (choice.accept) {
    end = "accept";
  } else if (choice.diceToThrow == rules::kDiceCount && choice.turnPoints > 0) {
    // Hot dice or a straight: every die comes back.
    end = "throw all six dice again";
  } else {
    // Six dice with 0 turn points land here too: nothing comes back, so it reads "throw six dice".
    end = "throw " + numberWord(choice.diceToThrow) + (choice.diceToThrow == 1 ? " die" : " dice");
  }
  if (parts.empty()) return end;
  return "take " + words::joined(parts) + " and " + end;
}

std::string choiceJson(const strategy::Situation& situation, const strategy::Choice& choice) {
  std::vector<std::string> picks;
  for (int position : choice.picks) picks.push_back(std::to_string(position));
  return JsonObject()
      .text("words", choiceWords(situation, choice))
      .field("picks", jsonArray(picks))
      .flag("accept", choice.accept)
      .whole("turnPoints", choice.turnPoints)
      .whole("diceToThrow", choice.diceToThrow)
      .number("bustChance", choice.bustChance)
      .number("chance", choice.value)
      .str();
}

std::string capitalised(std::string text) {
  // The cast matters: toupper is undefined for a negative char.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string percent(double chance) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", chance * 100.0);
  return text;
}

std::string signedPoints(double change) {
  char text[32];
  // Rounds to tenths of a point: 0.0342 becomes 34, then 3.4, printed "+3.4". A tiny loss such as
  // -0.0004 rounds to negative zero, which the next line replaces so that it prints "+0.0", not
  // "-0.0".
  const double points = std::round(change * 1000.0) / 10.0;
  std::snprintf(text, sizeof text, "%+.1f", points == 0.0 ? 0.0 : points);
  return text;
}

}  // namespace brax::coach
