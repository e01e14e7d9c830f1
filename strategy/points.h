#pragma once
// Turn points and scores as steps of the smallest scoring unit, so tables of
// turn states are indexed by whole numbers.

#include "game/rules.h"

namespace brax::strategy {

/// Every point value of the game is a multiple of the lone 5's 50 points.
constexpr int kPointStep = rules::kLoneFivePoints;

/// The index of the saturated value kPointsLimit: 32767 is no multiple of 50,
/// so it gets the index just past the last multiple below it.
constexpr int kLimitIndex = rules::kPointsLimit / kPointStep + 1;

/// The points that index `k` (0..kLimitIndex) stands for.
constexpr int pointsAtIndex(int k) { return k >= kLimitIndex ? rules::kPointsLimit : k * kPointStep; }

/// The index of `points` (a multiple of kPointStep, or the limit).
constexpr int indexOfPoints(int points) { return points >= rules::kPointsLimit ? kLimitIndex : points / kPointStep; }

/// Index `k` plus `steps` steps of points, saturating as the game does.
constexpr int addSteps(int k, int steps) { return k + steps >= kLimitIndex ? kLimitIndex : k + steps; }

constexpr bool allPointsAreSteps() {
  for (int face = 1; face <= 6; ++face) {
    for (int shown = 1; shown <= rules::kDiceCount; ++shown) {
      if (rules::pointsOf(face, shown) % kPointStep != 0) return false;
    }
  }
  return rules::kStraightBonus % kPointStep == 0 && rules::kEntryScore % kPointStep == 0 &&
         rules::kFinishingScore % kPointStep == 0;
}
static_assert(allPointsAreSteps(), "the tables index points in steps of the lone 5");
static_assert(pointsAtIndex(indexOfPoints(32750) + 1) == rules::kPointsLimit);
static_assert(addSteps(kLimitIndex, 3) == kLimitIndex);

}  // namespace brax::strategy
