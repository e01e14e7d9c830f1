/*
 * Turns the strategy's advice on the position on screen into a hint, as a line, a longer text or
 * JSON. Coach reads the screen, turns away positions that are no person's decision, and passes the
 * rest to makeHint, which asks the advisor and writes the sentences. The answer functions all go
 * through Coach::hint and differ only in how they print the result. The choices are taken as
 * sorted best first, and the wording rests on that order.
 */
#include "app/coach/hint.h"

#include "app/coach/choice_words.h"
#include "app/coach/json_text.h"
#include "app/computer/board_situation.h"

namespace brax::coach {

namespace {

bool exact(strategy::Measure measure) { return measure == strategy::Measure::WinChanceExact; }

/// "61.2 %", or "about 38.5 %" for the approximation.
std::string chanceWords(const Hint& hint, double chance) { return (exact(hint.measure) ? "" : "about ") + percent(chance); }

/// The best choice of the other kind (an accept for a throw, a throw for an accept).
const strategy::Choice* otherWay(const Hint& hint) {
  // Since the list runs best first, the first choice of the other kind is also the best of that
  // kind. The list must not be empty once the loop runs, as front() is read inside it; null means
  // that every choice is of one kind.
  for (const strategy::Choice& choice : hint.choices) {
    if (choice.accept != hint.choices.front().accept) return &choice;
  }
  return nullptr;
}

std::string otherWayWords(const Hint& hint, const strategy::Choice& choice) {
  // Without picks there is nothing to name, so the wording is short: "accepting now gives " or
  // "throwing five gives ". With picks, the whole choice goes in brackets.
  if (choice.picks.empty()) {
    return choice.accept ? "accepting now gives " : "throwing " + numberWord(choice.diceToThrow) + " gives ";
  }
  return std::string(choice.accept ? "the best accept (" : "the best throw (") + choiceWords(hint.situation, choice) +
         ") gives ";
}

}  // namespace

Hint makeHint(const strategy::Situation& situation, strategy::Advisor& player) {
  const strategy::Advice advice = player.advise(situation);
  Hint hint;
  hint.situation = situation;
  hint.measure = advice.measure;
  hint.chance = advice.value;
  hint.choices = advice.choices;
  // Everything below needs a best choice; a caller sees the empty list and an empty sentence.
  if (hint.choices.empty()) return hint;
  // A reference into hint.choices, as is the pointer from otherWay, so the vector must stay
  // unchanged until the return.
  const strategy::Choice& best = hint.choices.front();
  hint.sentence = capitalised(choiceWords(situation, best)) + ": " + chanceWords(hint, best.value) + " to win";
  if (const strategy::Choice* other = otherWay(hint)) {
    hint.sentence += "; " + otherWayWords(hint, *other) + chanceWords(hint, other->value);
  }
  if (!exact(hint.measure)) hint.sentence += " (approximated for three or more players)";
  hint.sentence += ".";
  // The bust chance belongs to a throw: the best choice itself, or the best throw when accepting
  // is best. With no throw to offer, bustDice stays 0 and bustSentence empty, which hintLine
  // checks.
  const strategy::Choice* thrown = best.accept ? otherWay(hint) : &best;
  if (thrown != nullptr) {
    hint.bustDice = thrown->diceToThrow;
    hint.bustChance = thrown->bustChance;
    hint.bustSentence = "A throw of " + numberWord(hint.bustDice) + (hint.bustDice == 1 ? " die" : " dice") + " busts " +
                        percent(hint.bustChance) + " of the time with these dice.";
  }
  return hint;
}

std::string hintLine(const Hint& hint) {
  return hint.bustSentence.empty() ? hint.sentence : hint.sentence + " " + hint.bustSentence;
}

std::vector<std::string> alternativeLines(const Hint& hint) {
  std::vector<std::string> lines;
  // Starts at 1 because the best choice already opens the sentence.
  for (std::size_t i = 1; i < hint.choices.size(); ++i) {
    lines.push_back(choiceWords(hint.situation, hint.choices[i]) + ": " + chanceWords(hint, hint.choices[i].value));
  }
  return lines;
}

std::string hintJson(const Hint& hint) {
  std::vector<std::string> choices, scores, shown;
  for (const strategy::Choice& choice : hint.choices) choices.push_back(choiceJson(hint.situation, choice));
  const strategy::Situation& s = hint.situation;
  // Only the seats in play are written; `scores` is indexed by seat, so the order matches `mover`.
  for (int seat = 0; seat < s.playerCount; ++seat) scores.push_back(std::to_string(s.scores[static_cast<std::size_t>(seat)]));
  for (int face : s.shown) shown.push_back(std::to_string(face));
  return JsonObject()
      .flag("exact", exact(hint.measure))
      .whole("mover", s.mover)
      .field("scores", jsonArray(scores))
      .whole("turnPoints", s.turnPoints)
      .field("shown", jsonArray(shown))
      .number("chance", hint.chance)
      .text("sentence", hint.sentence)
      .text("bustSentence", hint.bustSentence)
      .whole("bustDice", hint.bustDice)
      .number("bustChance", hint.bustChance)
      .field("choices", jsonArray(choices))
      .str();
}

Coach::Coach(TableSource table, std::function<bool(const std::string&)> computerPlays)
    : table_(std::move(table)), computerPlays_(std::move(computerPlays)) {}

Coach::~Coach() = default;

std::optional<Hint> Coach::hint(const ScreenView& view) {
  if (view.screen != Screen::board || view.winnerShown) return std::nullopt;
  const std::optional<strategy::Situation> situation = boardSituation(view);
  // A column that is no legal situation, such as a bust's dice, stops here, before the advisor is
  // asked about it.
  if (!situation || !strategy::situationProblem(*situation).empty()) return std::nullopt;
  const std::string& name = view.scores[static_cast<std::size_t>(situation->mover)].name;
  if (computerPlays_ && computerPlays_(name)) return std::nullopt;
  // The table is fetched once, at the first position that gets this far, and the player is kept
  // for later hints. A screen turned away above does not cost that work.
  if (!player_) player_.emplace(table_());
  Hint made = makeHint(*situation, *player_);
  if (made.choices.empty()) return std::nullopt;
  return made;
}

std::string Coach::answer(const ScreenView& view) {
  if (const std::optional<Hint> made = hint(view)) return hintLine(*made);
  return "No hint: it is not a person's turn to decide.";
}

std::string Coach::answerText(const ScreenView& view) {
  const std::optional<Hint> made = hint(view);
  // There is no hint for this view, so answer supplies the refusal and its wording stays in one
  // place.
  if (!made) return answer(view);
  std::string text = hintLine(*made);
  for (const std::string& line : alternativeLines(*made)) text += "\n  or " + line;
  return text;
}

std::string Coach::answerJson(const ScreenView& view) {
  if (const std::optional<Hint> made = hint(view)) return hintJson(*made);
  return "null";
}

}  // namespace brax::coach
