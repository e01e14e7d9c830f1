/*
 * Builds the narrator's sentences from names and numbers handed in. The functions keep no state,
 * and the public ones return finished text, with joined, dice and the two list helpers supplying
 * the parts they share. Scores and turn points are printed as given; the rules are asked only for
 * the faces that score, the count of each face and two fixed point values.
 */
#include "app/narrator/words.h"

#include <array>

#include "game/rules.h"

namespace brax::words {

namespace {

// Indexed by the number itself, up to 6. The entries for 0 and 1 are blank because dice() and
// computerChoice() word a single die themselves.
constexpr std::array<const char*, 7> kCountWords = {"", "", "two", "three", "four", "five", "six"};


std::string faceList(const std::vector<int>& faces) {
  std::string text;
  for (int face : faces) {
    if (!text.empty()) text += ' ';
    text += std::to_string(face);
  }
  return text;
}


// Gives "ANN 850 and BOB 300" for two players; the separators come from joined().
std::string scoreList(const std::vector<Standing>& scores) {
  std::vector<std::string> items;
  for (const Standing& s : scores) items.push_back(s.name + " " + std::to_string(s.score));
  return joined(items);
}

}  // namespace

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The separator goes in front of an item, so the first gets none. With three items, i = 1 gets
    // ", " and i = 2, the last, gets " and ". One item comes back as it is, and an empty list
    // gives an empty text.
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

// Expects a count from 1 to 6, since a larger one would index past the end of kCountWords.
std::string dice(int face, int count) {
  if (count == 1) return "the " + std::to_string(face);
  return std::string("the ") + kCountWords[static_cast<std::size_t>(count)] + " " + std::to_string(face) + "s";
}

std::string title() { return "BRAX. Press any key or click to begin."; }
std::string howManyPlayers() { return "How many players? Press 2 to 6."; }
std::string playerCount(int count) { return std::to_string(count) + " players."; }
std::string nameOfPlayer(int number) {
  return "Name of player " + std::to_string(number) + "? Type it and press Enter.";
}
std::string playerIs(int number, const std::string& name) {
  return "Player " + std::to_string(number) + " is " + name + ".";
}

std::string orderStart() { return "Each player throws one die for the playing order. The highest starts."; }
std::string orderThrowPrompt(const std::string& name) { return name + ", press a key or click to throw."; }
std::string orderThrow(const std::string& name, int face) { return name + " throws " + std::to_string(face) + "."; }
std::string goOn() { return "Press a key or click to go on."; }
std::string orderFound(const std::vector<std::string>& names) {
  return "The playing order: " + joined(names) + ". " + goOn();
}

// A mustBeat of 0 leaves out the final round sentence. recap() words that sentence the same way,
// so a change here belongs there too.
std::string turn(const std::string& name, const std::vector<Standing>& scores, int mustBeat) {
  std::string text = name + "'s turn. Scores: " + scoreList(scores) + ".";
  if (mustBeat > 0) text += " Final round: " + name + " must beat " + std::to_string(mustBeat) + ".";
  return text;
}

// Goes by face, not by die, so equal dice are told together: if only the 1s score in 1 1 2 3 4 6,
// the line ends "the two 1s score." At least one face must score, or the list after the colon is
// empty; bust() words the other case.
std::string thrown(const std::string& name, const std::vector<int>& faces) {
  const rules::FaceCounts counts = rules::countFaces(faces);
  std::vector<std::string> scoring;
  int scoringDice = 0;
  for (int face = 1; face <= 6; ++face) {
    const int n = counts[static_cast<std::size_t>(face)];
    // The rule gets the number of equal dice along with the face, so whether a face scores can
    // depend on how many of it lie there.
    if (n > 0 && rules::dieScores(face, n)) {
      scoring.push_back(dice(face, n));
      scoringDice += n;
    }
  }
  // The verb follows the number of dice, not of groups: a lone 5 gives "the 5 scores.", a pair of
  // 5s is one group but gives "the two 5s score."
  return name + " throws " + faceList(faces) + ": " + joined(scoring) + (scoringDice == 1 ? " scores." : " score.");
}

// The faces can be written out because six dice make a straight in one way only. The bonus is read
// from the rules, so the sentence follows a change there; turnPoints is the turn's total, not the
// bonus.
std::string straight(const std::string& name, int turnPoints) {
  return name + " throws 1 2 3 4 5 6: a straight, " + std::to_string(rules::kStraightBonus) + " points. Turn " +
         std::to_string(turnPoints) +
         ". Throw all six again or accept.";
}

std::string picked(const std::string& name, int face, int count, int points, int turnPoints) {
  return name + " takes " + dice(face, count) + ": " + std::to_string(points) + ". Turn " +
         std::to_string(turnPoints) + ".";
}

std::string hotDice() { return "Hot dice: all six dice are set aside. Throw all six again or accept."; }

std::string accepted(const std::string& name, int points, int score) {
  return name + " accepts " + std::to_string(points) + ": score " + std::to_string(score) + ".";
}

// The score is said twice, as the one reached and as the one to beat. One name left gives "BOB has
// one more turn", two or more give "have".
std::string finalRound(const std::string& name, int score, const std::vector<std::string>& others) {
  return name + " has reached " + std::to_string(score) + ": the final round. " + joined(others) +
         (others.size() == 1 ? " has" : " have") + " one more turn and must beat " + std::to_string(score) + ".";
}

// A loss of 0 ends the line at "Bust."; a loss of 450 makes it "Bust: the turn's 450 are lost."
std::string bust(const std::string& name, const std::vector<int>& faces, int lost) {
  std::string text = name + " throws " + faceList(faces) + ": no die scores. Bust";
  return text + (lost > 0 ? ": the turn's " + std::to_string(lost) + " are lost." : ".");
}

std::string refusedUnderEntry(int total) {
  return "Not accepted: the first score must reach " + std::to_string(rules::kEntryScore) + ", and this would be " +
         std::to_string(total) + ".";
}
std::string refusedMustBeat(int total, int mustBeat) {
  return "Not accepted: " + std::to_string(total) + " does not beat " + std::to_string(mustBeat) + ".";
}
std::string refusedTakeFirst() { return "Not accepted: take a scoring die first."; }
std::string refusedRollTakeFirst() { return "Not thrown: take a scoring die first."; }
std::string refusedThrowFirst() { return "Not accepted: throw first."; }

std::string quitQuestion(const std::string& message, const std::string& question) {
  return message + ": " + question + " Press Y or N.";
}
std::string backToGame() { return "No: back to the game."; }
std::string yes() { return "Yes."; }
std::string no() { return "No."; }

// Numbers the players by their place in the list, so the list must come in ranked, best first.
// Equal scores still get different numbers; tie() explains those.
std::string gameOver(const std::vector<Standing>& ranking) {
  std::string text = "The game is over. Ranking:";
  for (std::size_t i = 0; i < ranking.size(); ++i) {
    text += (i == 0 ? " " : ", ") + std::to_string(i + 1) + ". " + ranking[i].name + " " +
            std::to_string(ranking[i].score);
  }
  return text + ".";
}
// The first name is the one said to rank first, so names must not be empty and must stand in
// ranking order.
std::string tie(const std::vector<std::string>& names, int score) {
  return joined(names) + " tie at " + std::to_string(score) + "; " + names[0] +
         " ranks first, having played earlier.";
}
// Puts only a blank after the message, where quitQuestion() puts a colon, so a stop there has to
// come from the message itself.
std::string playAgain(const std::string& message, const std::string& question) {
  return message + " " + question + " Press Y or N.";
}
std::string newGame() { return "Yes: a new game with the same players."; }
std::string closing(const std::string& titleLine) { return titleLine + " Press any key to end."; }

std::string computerChoice(const std::string& name, const std::vector<int>& kept, int turnPoints, int throwing,
                           double winChance, bool approximate) {
  std::string text = name;
  if (!kept.empty()) {
    // Counting by face makes the order of the picks irrelevant: 5 1 1 is told as "the two 1s and
    // the 5".
    const rules::FaceCounts counts = rules::countFaces(kept);
    std::vector<std::string> items;
    for (int face = 1; face <= 6; ++face) {
      const int n = counts[static_cast<std::size_t>(face)];
      if (n > 0) items.push_back(dice(face, n));
    }
    text += " keeps " + joined(items) + ": " + std::to_string(turnPoints);
  } else {
    text += " has " + std::to_string(turnPoints);
  }
  if (throwing > 0) {
    // Together with the part above this reads, for example, "ANN keeps the two 1s: 200 with four
    // dice, throws on". The number thrown must not exceed 6, the last entry of kCountWords.
    text += std::string(" with ") + (throwing == 1 ? "one die" : std::string(kCountWords[static_cast<std::size_t>(throwing)]) + " dice") +
            ", throws on";
  } else {
    text += ", accepts";
  }
  if (winChance >= 0) {
    // Adding 0.5 before the cast rounds to the nearest whole percent: 0.636 becomes 64.1 and
    // prints 64, while 0.634 becomes 63.9 and prints 63. A chance of exactly 0 is still said; only
    // a negative one is left out.
    text += " (" + std::string(approximate ? "about " : "") + std::to_string(static_cast<int>(winChance * 100 + 0.5)) +
            " % to win)";
  }
  return text + ".";
}

std::string computerThinking(const std::string& name) {
  return name + " is working out its table of play, once: it is kept for next time.";
}

std::string windowTitle(const std::string& name, int score) {
  return "BRAX - " + name + "'s turn, " + std::to_string(score);
}
std::string plainWindowTitle() { return "BRAX"; }

std::string recap(const std::string& name, int turnPoints, const std::vector<Standing>& scores, int mustBeat) {
  std::string text = name + "'s turn, " + std::to_string(turnPoints) + " in the turn. Scores: " +
                     scoreList(scores) + ".";
  if (mustBeat > 0) text += " Final round: " + name + " must beat " + std::to_string(mustBeat) + ".";
  return text;
}

}  // namespace brax::words
