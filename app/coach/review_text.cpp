/*
 * Turns a GameReview into its two written forms, lines for a person and one JSON object for tools.
 * Both walk the same decisions and player totals and value nothing themselves: chances, losses and
 * mistake flags are taken as the review holds them. The text rounds its figures through percent
 * and signedPoints, while the JSON passes the raw 0..1 values on. The verdict sentence is shared
 * by both, and it ranks players by their rounded figures so that it agrees with what the reader
 * sees.
 */
#include "app/coach/review_text.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/coach/choice_words.h"
#include "app/coach/json_text.h"
#include "app/narrator/words.h"

namespace brax::coach {

namespace {

/// "ANN 0, BOB 2500; turn 550, 1 1 3 3 3 5 shown" as a decision's situation.
std::string situationWords(const GameReview& review, const strategy::Situation& s) {
  std::string text;
  // Bounded by the review's players, because the situation's score array has room for more seats
  // than are playing.
  for (std::size_t i = 0; i < review.players.size(); ++i) {
    text += (i > 0 ? ", " : "") + review.players[i].name + " " + std::to_string(s.scores[i]);
  }
  text += "; turn " + std::to_string(s.turnPoints);
  std::string shown;
  for (int face : s.shown) {
    // A 0 is an empty place in the column and is skipped. A straight empties the column at once,
    // so a situation with no face left is worded as one below.
    if (face != 0) shown += (shown.empty() ? "" : " ") + std::to_string(face);
  }
  text += shown.empty() ? ", a straight" : ", thrown " + shown;
  return text;
}

std::string measureWords(strategy::Measure measure) {
  return measure == strategy::Measure::WinChanceExact
             ? "Chances to win are exact (two players, both playing to win from here on)."
             : "Chances to win are the strategy's approximation for three or more players (the game as if against "
               "the strongest opponent alone, minding everyone's last turn), not exact.";
}

// Entry 0 of both arrays is face 1: the count's own unused entry 0 is left out, so a reader of the
// JSON must add one to the index.
std::string faceJson(const FaceCount& count) {
  std::vector<std::string> seen, expected;
  for (int face = 1; face <= 6; ++face) {
    seen.push_back(std::to_string(count.seen[static_cast<std::size_t>(face)]));
    expected.push_back(jsonNumber(count.expected(face)));
  }
  return JsonObject()
      .whole("dice", count.dice)
      .field("seen", jsonArray(seen))
      .field("expected", jsonArray(expected))
      .number("chiSquared", count.chiSquared())
      .number("pValue", count.pValue())
      .flag("enoughDice", count.enoughDice())
      .str();
}

/// What the verdict says of one measure: the player in first place ("BOB
/// played better, giving away 0.4 % of the chance to win, ANN 2.6 %").
/// Players whose figure reads the same as the first's share the place ("ANN
/// and BOB played better, each giving away 0.4 % ..., CID 2.6 %"), and when
/// everyone does, none is put above the others ("ANN and BOB played as well
/// as each other, each giving away 0.0 % ...").
struct RankingWords {
  // The pieces are joined without added blanks around the figure: both leads must end in a space
  // and `unit` must begin with one.
  const char* first;     // one player in first place
  const char* firsts;    // several sharing it
  const char* alike;     // everyone
  const char* lead;      // before the first's figure
  const char* eachLead;  // before the figure they share
  const char* unit;      // after it
};

// `figures` runs parallel to the players, and `firstIndex` must be a valid seat. The first
// player's own figure always matches itself, so `firsts` is never empty.
std::string rankingClause(const GameReview& review, int firstIndex, const std::vector<std::string>& figures,
                          const RankingWords& say) {
  const std::string& top = figures[static_cast<std::size_t>(firstIndex)];
  std::vector<std::string> firsts;
  std::string others;
  for (std::size_t i = 0; i < review.players.size(); ++i) {
    // Compares the written figures, not the numbers behind them: losses of 0.0041 and 0.0038 both
    // read "0.4 %" and share first place, though one is smaller.
    if (figures[i] == top) {
      firsts.push_back(review.players[i].name);
    } else {
      // The rest follow in playing order, not ranked. Each brings its own leading comma, so the
      // list can be appended straight after the unit.
      others += ", " + review.players[i].name + " " + figures[i];
    }
  }
  if (firsts.size() == 1) return firsts[0] + " " + say.first + ", " + say.lead + top + say.unit + others;
  // With several in first place, an empty `others` means that everyone shares the figure.
  return words::joined(firsts) + " " + (others.empty() ? say.alike : say.firsts) + ", " + say.eachLead + top +
         say.unit + others;
}

}  // namespace

std::string verdictSentence(const GameReview& review) {
  // With fewer than two players there is nobody to compare, and the callers get an empty string.
  if (review.players.size() < 2) return "";
  std::vector<std::string> lost, luck;
  for (const PlayerReview& p : review.players) {
    lost.push_back(percent(p.lost));
    luck.push_back(signedPoints(p.luck));
  }
  return rankingClause(review, betterPlayer(review), lost,
                       {"played better", "played better", "played as well as each other", "giving away ",
                        "each giving away ", " of the chance to win"}) +
         "; " +
         rankingClause(review, luckierPlayer(review), luck,
                       {"was luckier", "were luckier", "were as lucky as each other", "the dice giving ",
                        "the dice giving each ", " points in a hundred"}) +
         ".";
}

std::string reviewText(const GameReview& review, int number) {
  std::string text = "Game " + std::to_string(number) + ":";
  for (std::size_t i = 0; i < review.players.size(); ++i) text += (i > 0 ? ", " : " ") + review.players[i].name;
  text += review.finished ? "" : " (not finished in the recording)";
  text += "\n" + measureWords(review.measure) + "\n";
  // Both formats below fit: the longer, with two ints of 11 characters each, takes 43 characters
  // and the terminator.
  char line[64];
  for (const DecisionReview& d : review.decisions) {
    const std::string& name = review.players[static_cast<std::size_t>(d.player)].name;
    // The blanks are as wide as "MISTAKE ", which keeps the names aligned.
    text += d.mistake ? "MISTAKE " : "        ";
    text += name + " (" + situationWords(review, d.situation) + "): " + choiceWords(d.situation, d.made) + ", " +
            percent(d.after);
    // Half of the last decimal shown: a loss of 0.0004 would print as "lost 0.0 points", so it
    // counts as the best choice here, while 0.0006 prints as 0.1. This is separate from the
    // mistake flag: with the threshold at 0.01, a loss of 0.005 shows "lost 0.5 points" on an
    // unmarked line.
    if (d.lost > 0.0005) {
      text += "; best " + choiceWords(d.situation, d.best) + ", " + percent(d.before);
      std::snprintf(line, sizeof line, "; lost %.1f points", d.lost * 100.0);
      text += line;
    } else {
      text += ", the best";
    }
    text += "\n";
  }
  for (const PlayerReview& p : review.players) {
    std::snprintf(line, sizeof line, "%d decision%s, %d mistake%s", p.decisions, p.decisions == 1 ? "" : "s", p.mistakes,
                  p.mistakes == 1 ? "" : "s");
    text += p.name + ": " + line + ", chance lost " + percent(p.lost) + ", luck " + signedPoints(p.luck) +
            " points in a hundred over " + std::to_string(p.throws) + (p.throws == 1 ? " throw (" : " throws (") +
            std::to_string(p.busts) + (p.busts == 1 ? " bust)\n" : " busts)\n");
  }
  text += verdictSentence(review) + "\n";
  for (const PlayerReview& p : review.players) text += faceCountSentence(p.name + "'s", p.faces) + "\n";
  text += faceCountSentence("The game's", review.faces) + "\n";
  if (review.skipped > 0) text += std::to_string(review.skipped) + " moments could not be valued and are left out.\n";
  return text;
}

std::string reviewJson(const GameReview& review) {
  std::vector<std::string> players, decisions, points;
  for (const PlayerReview& p : review.players) {
    players.push_back(JsonObject()
                          .text("name", p.name)
                          .whole("decisions", p.decisions)
                          .whole("mistakes", p.mistakes)
                          .number("lost", p.lost)
                          .number("luck", p.luck)
                          .whole("throws", p.throws)
                          .whole("busts", p.busts)
                          .field("faces", faceJson(p.faces))
                          .str());
  }
  for (const DecisionReview& d : review.decisions) {
    std::vector<std::string> scores, shown;
    // Cut to the seats in play, as in the text.
    for (std::size_t i = 0; i < review.players.size(); ++i) scores.push_back(std::to_string(d.situation.scores[i]));
    // Unlike the text, empty places stay in as 0, so an entry's index is its place in the column.
    for (int face : d.situation.shown) shown.push_back(std::to_string(face));
    decisions.push_back(JsonObject()
                            .whole("player", d.player)
                            .whole("poll", static_cast<long long>(d.poll))
                            .field("scores", jsonArray(scores))
                            .whole("turnPoints", d.situation.turnPoints)
                            .field("shown", jsonArray(shown))
                            .field("made", choiceJson(d.situation, d.made))
                            .field("best", choiceJson(d.situation, d.best))
                            .number("before", d.before)
                            .number("after", d.after)
                            .number("lost", d.lost)
                            .flag("mistake", d.mistake)
                            .whole("point", static_cast<long long>(d.point))
                            .str());
  }
  // The order must stay that of the review, since each decision's `point` is an index into this
  // array.
  for (const ChancePoint& p : review.points) {
    std::vector<std::string> chances;
    // An unknown chance is NaN, which jsonNumber writes as null. The entry keeps its seat that
    // way: with three players and the second to move, the array looks like [null,0.41,null].
    for (double c : p.chance) chances.push_back(jsonNumber(c));
    points.push_back(
        JsonObject().whole("poll", static_cast<long long>(p.poll)).whole("mover", p.mover).field("chance", jsonArray(chances)).str());
  }
  // `field` takes values already written as JSON, whereas the verdict goes through `text` because
  // it holds player names that need quoting and escaping.
  return JsonObject()
      .flag("exact", review.measure == strategy::Measure::WinChanceExact)
      .flag("finished", review.finished)
      .number("mistakeThreshold", review.mistakeThreshold)
      .field("players", jsonArray(players))
      .field("decisions", jsonArray(decisions))
      .field("points", jsonArray(points))
      .field("faces", faceJson(review.faces))
      .text("verdict", verdictSentence(review))
      .whole("skipped", review.skipped)
      .str();
}

}  // namespace brax::coach
