/*
 * Plays turns and whole games by asking a level for one action at a time and applying it to a
 * shared Situation. A turn loops through throws and takes until an accept banks its points or a
 * bust forfeits them. Actions are checked against the state before they are applied, and a
 * forbidden one throws IllegalStep.
 */
#include "strategy/simulation.h"

#include <algorithm>
#include <cstddef>

#include "strategy/throw_outcomes.h"

namespace brax::strategy {

namespace {

constexpr int kStepsPerTurnLimit = 100000;  // a level that never ends its turn is a fault

int throwDie(std::mt19937_64& random) {
  return rules::faceOf(std::uniform_real_distribution<double>(0.0, 1.0)(random));
}

/// One throw into the column: the dice sorted, lowest on top. False for a bust.
bool throwDice(Situation& s, std::mt19937_64& random) {
  const int n = diceToThrowAfter(s.diceLeft);
  // Places past n must stay 0 so that dice from the previous throw are not counted. For the same
  // reason only the first n places are sorted.
  s.shown = {};
  for (int place = 0; place < n; ++place) s.shown[static_cast<std::size_t>(place)] = throwDie(random);
  std::sort(s.shown.begin(), s.shown.begin() + n);
  s.diceLeft = n;
  s.takenSinceThrow = false;
  const rules::FaceCounts counts = rules::countFaces(s.shown);
  if (rules::isBust(counts)) return false;
  // A straight pays its bonus at once and empties the column, leaving all six dice to throw again
  // without a take.
  if (n == rules::kDiceCount && rules::isStraight(counts)) {
    s.turnPoints = rules::addPoints(s.turnPoints, rules::kStraightBonus);
    s.shown = {};
    s.diceLeft = rules::kDiceCount;
  }
  return true;
}

void takeDie(Situation& s, int position) {
  if (position < 1 || position > 6 || stageOf(s) == Stage::TurnStart) throw IllegalStep("no die to take there");
  const int face = s.shown[static_cast<std::size_t>(position - 1)];
  const int shown = rules::countFaces(s.shown)[static_cast<std::size_t>(face)];
  const int taken = face == 0 ? 0 : rules::takenBy(face, shown);
  if (taken == 0) throw IllegalStep("the die there scores nothing");
  s.turnPoints = rules::addPoints(s.turnPoints, rules::pointsOf(face, shown));
  // A single die clears only its own place. A larger take is a set, so each die of that face goes:
  // when three 4s are taken together, naming one of them clears three places and lowers diceLeft
  // by 3.
  if (taken == 1) {
    s.shown[static_cast<std::size_t>(position - 1)] = 0;
  } else {
    std::replace(s.shown.begin(), s.shown.end(), face, 0);
  }
  s.diceLeft -= taken;
  s.takenSinceThrow = true;
}

/// Plays the turn in `s` (at its start) to its end; the points banked, or -1 for a bust.
int runTurn(Level& level, Situation& s, std::mt19937_64& random) {
  for (int step = 0; step < kStepsPerTurnLimit; ++step) {
    const Action action = level.decide(s);
    switch (action.move) {
      case Move::Throw:
        if (stageOf(s) == Stage::MustTake) throw IllegalStep("a throw before taking a die");
        if (!throwDice(s, random)) return -1;
        break;
      case Move::Take:
        takeDie(s, action.position);
        break;
      case Move::Accept:
        if (stageOf(s) != Stage::MayEnd || !acceptAllowed(s, s.turnPoints)) throw IllegalStep("an accept the rules refuse");
        return s.turnPoints;
    }
  }
  throw IllegalStep("a turn that never ends");
}

// Resets the turn only; the scores, finalRound and scoreToBeat carry over, which lets playGame
// reuse one Situation throughout.
Situation turnStart(Situation s) {
  s.turnPoints = 0;
  s.diceLeft = rules::kDiceCount;
  s.shown = {};
  s.takenSinceThrow = false;
  return s;
}

}  // namespace

int playTurn(Level& level, Situation situation, std::mt19937_64& random) {
  Situation s = turnStart(situation);
  return runTurn(level, s, random);
}

GameResult playGame(const std::vector<Level*>& seats, std::mt19937_64& random, int finishingScore) {
  Situation s;
  s.playerCount = static_cast<int>(seats.size());
  std::vector<bool> finished(seats.size(), false);
  GameResult result;
  for (int seat = 0;; seat = (seat + 1) % s.playerCount) {
    // Tested before the turn is played, so the others get one last turn and the finisher none.
    // With three seats, if seat 1 finishes first, seats 2 and 0 still play and the loop stops on
    // returning to seat 1.
    if (finished[static_cast<std::size_t>(seat)]) break;
    s = turnStart(s);
    s.mover = seat;
    ++result.turns;
    const int banked = runTurn(*seats[static_cast<std::size_t>(seat)], s, random);
    // A bust leaves the score as it was and passes the turn on.
    if (banked < 0) continue;
    int& score = s.scores[static_cast<std::size_t>(seat)];
    score = rules::addPoints(score, banked);
    if (score >= finishingScore) {
      finished[static_cast<std::size_t>(seat)] = true;
      s.finalRound = true;
      s.scoreToBeat = std::max(s.scoreToBeat, score);
    }
  }
  result.scores.assign(s.scores.begin(), s.scores.begin() + s.playerCount);
  // The highest score wins; among equal scores the earlier seat.
  result.winner = static_cast<int>(std::max_element(result.scores.begin(), result.scores.end()) - result.scores.begin());
  return result;
}

}  // namespace brax::strategy
