#pragma once
// Every ordered throw of n dice, one by one, with its chance and the takes
// it allows: an enumeration of its own, apart from the multisets and groups
// of throwOutcomes, for the tests to check those against.

#include <vector>

#include "game/rules.h"
#include "strategy/throw_outcomes.h"

namespace brax::strategy::situations {

struct OrderedThrow {
  std::vector<int> faces;
  double chance;
  std::vector<Take> takes;
};

inline std::vector<OrderedThrow> orderedThrows(int n) {
  std::vector<OrderedThrow> all;
  std::vector<int> faces(static_cast<std::size_t>(n), 1);
  while (true) {
    double chance = 1;
    for (int face : faces) chance *= rules::faceChance(face);
    all.push_back({faces, chance, takesOf(rules::countFaces(faces))});
    std::size_t i = 0;
    while (i < faces.size() && faces[i] == 6) faces[i++] = 1;
    if (i == faces.size()) return all;
    ++faces[i];
  }
}

}  // namespace brax::strategy::situations
