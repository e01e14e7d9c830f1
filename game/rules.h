#pragma once
// The game's rules as plain values and functions of values: the die's odds,
// the scoring table, the entry mark, hot dice, the straight and the finishing
// score. The game applies them to its state; whatever reasons about play from
// outside (the narrator, random play, the strategy) reads them from here, so
// a rule changed here changes everywhere.
//
// No state and no platform: every function is constexpr and pure.

#include <array>
#include <cstddef>

namespace brax::rules {

/// Intended: the game multiplies by 5.4, not 6, so faces 1 to 5 each come up
/// with a chance of 1/5.4 and a 6 with only 0.4/5.4.
constexpr double kDieFactor = 5.4;

/// The face that a random unit u (0 <= u < 1) throws: 1 + floor(u * 5.4).
constexpr int faceOf(double unit) { return 1 + static_cast<int>(unit * kDieFactor); }

/// The chance that one die shows `face` (1..6): 1/5.4 for 1 to 5, 0.4/5.4 for a 6.
constexpr double faceChance(int face) {
  if (face < 1 || face > 6) return 0.0;
  return face < 6 ? 1.0 / kDieFactor : (kDieFactor - 5.0) / kDieFactor;
}

constexpr int kDiceCount = 6;          // dice thrown at the start of a turn and after hot dice
constexpr int kSetSize = 3;            // three or more of a face are taken together
constexpr int kLoneOnePoints = 100;    // a 1 that is not part of a set
constexpr int kLoneFivePoints = 50;    // a 5 that is not part of a set
constexpr int kThreeOnesPoints = 1000; // ones are worth ten times their face in a set
constexpr int kStraightBonus = 2500;   // 1-2-3-4-5-6 in one throw of six dice
constexpr int kEntryScore = 500;       // a player's first accepted turn must reach this score
constexpr int kFinishingScore = 10000; // an accepted score this high starts the final round
constexpr int kHotDiceSlot = 7;        // keptSlot past the sixth kept slot: all six set aside

/// The scoring predicate: a die of `face` scores when it is a 1, a 5, or a
/// face shown by `shown` (three or more) of the thrown dice.
constexpr bool dieScores(int face, int shown) {
  return face == 1 || face == 5 || (face >= 1 && face <= 6 && shown >= kSetSize);
}

/// Points of `count` >= 3 dice of `face`: the set of three (100 times the
/// face, 1000 for ones), doubled for every die beyond it.
constexpr int setPoints(int face, int count) {
  const int three = face == 1 ? kThreeOnesPoints : face * 100;
  return three << (count - kSetSize);
}

/// How many dice taking one die of `face` sets aside when `shown` dice show
/// it: the whole set when three or more, else the lone 1 or 5, else none.
constexpr int takenBy(int face, int shown) {
  if (shown >= kSetSize) return shown;
  return face == 1 || face == 5 ? 1 : 0;
}

/// The points that taking one die of `face` gives when `shown` dice show it.
constexpr int pointsOf(int face, int shown) {
  if (shown >= kSetSize) return setPoints(face, shown);
  if (face == 1) return kLoneOnePoints;
  if (face == 5) return kLoneFivePoints;
  return 0;
}

/// How many dice of a throw show each face: entry f for face f (1..6); entry 0 is unused.
using FaceCounts = std::array<int, 7>;

/// Counts the faces of `faces` (any range of integers); a 0, an empty
/// place, and anything outside 1..6 is not counted.
template <typename Faces>
constexpr FaceCounts countFaces(const Faces& faces) {
  FaceCounts counts{};
  for (const auto face : faces) {
    if (face >= 1 && face <= 6) ++counts[static_cast<std::size_t>(face)];
  }
  return counts;
}

/// A throw scores when one of its dice does; one that does not is a bust.
constexpr bool throwScores(const FaceCounts& counts) {
  for (int face = 1; face <= 6; ++face) {
    const int shown = counts[static_cast<std::size_t>(face)];
    if (shown > 0 && dieScores(face, shown)) return true;
  }
  return false;
}
constexpr bool isBust(const FaceCounts& counts) { return !throwScores(counts); }

/// The straight: six dice showing every face once, worth kStraightBonus.
constexpr bool isStraight(const FaceCounts& counts) {
  for (int face = 1; face <= 6; ++face) {
    if (counts[static_cast<std::size_t>(face)] != 1) return false;
  }
  return true;
}

/// Scores and turn points are 16-bit: a sum that would pass this saturates here.
constexpr int kPointsLimit = 32767;
constexpr int addPoints(int held, int points) { return held + points > kPointsLimit ? kPointsLimit : held + points; }

/// A first accept must bring the score to the entry mark; later ones may bank anything.
constexpr bool meetsEntry(int score, int turnPoints) { return score + turnPoints >= kEntryScore; }

/// An accepted score this high finishes: the final round begins.
constexpr bool finishes(int score) { return score >= kFinishingScore; }

/// In the final round an accept counts only when the score it would give
/// is above every finished player's: `banked` must beat `finishedScore`.
constexpr bool beats(int banked, int finishedScore) { return banked > finishedScore; }

static_assert(faceOf(0.0) == 1 && faceOf(0.9999) == 6 && faceOf(5.0 / 5.4 - 1e-9) == 5);
static_assert(pointsOf(1, 1) == 100 && pointsOf(5, 2) == 50 && pointsOf(1, 6) == 8000 && pointsOf(6, 6) == 4800);
static_assert(isStraight(countFaces(std::array{1, 2, 3, 4, 5, 6})) && !isStraight(countFaces(std::array{1, 2, 3, 4, 5})));
static_assert(isBust(countFaces(std::array{2, 2, 3, 4, 6, 6})) && throwScores(countFaces(std::array{0, 2, 2, 2})));
static_assert(takenBy(2, 2) == 0 && takenBy(5, 4) == 4 && !dieScores(2, 2) && dieScores(2, 3));

}  // namespace brax::rules
