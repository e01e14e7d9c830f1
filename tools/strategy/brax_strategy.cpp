#include <cstdio>

#include "game/rules.h"
#include "strategy/expected_points.h"
#include "strategy/throw_outcomes.h"

using namespace brax;
using namespace brax::strategy;

int main() {
  for (int n = 1; n <= 6; ++n) {
    std::printf("dice %d: multisets %d groups %zu bust %.6f threshold %d\n", n, throwOutcomes(n).multisets,
                throwOutcomes(n).groups.size(), bustChance(n), acceptThreshold(n));
  }
  std::printf("expected points from 0: %.6f, from 500: %.6f\n", expectedTurnPoints(0), expectedTurnPoints(500));
}
