/*
 * Works out what a throw of one to six dice can give by listing the multisets of faces, with a
 * chance and a list of takes for each. Multisets without takes add to the bust chance; the others
 * are merged by identical take lists. The results are built on first use and then shared.
 */
#include "strategy/throw_outcomes.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "strategy/column_takes.h"

namespace brax::strategy {

namespace {

using rules::FaceCounts;

std::size_t at(int face) { return static_cast<std::size_t>(face); }

// Gives each face from 1 to 5 every possible count in turn and leaves the remainder to face 6, so
// the counts add up to the dice thrown. Two dice yield 21 multisets.
void enumerateCounts(int face, int left, FaceCounts& counts, std::vector<FaceCounts>& out) {
  if (face == 6) {
    counts[6] = left;
    out.push_back(counts);
    return;
  }
  for (int c = left; c >= 0; --c) {
    counts[at(face)] = c;
    enumerateCounts(face + 1, left - c, counts, out);
  }
}

ThrowOutcomes computeOutcomes(int dice) {
  std::vector<FaceCounts> all;
  FaceCounts counts{};
  enumerateCounts(1, dice, counts, all);
  ThrowOutcomes outcomes;
  outcomes.multisets = static_cast<int>(all.size());
  std::map<std::vector<std::pair<int, int>>, std::size_t> groupOf;
  for (const FaceCounts& c : all) {
    const double chance = chanceOfCounts(c);
    const std::vector<Take> takes = takesOf(c);
    if (takes.empty()) {
      outcomes.bustChance += chance;
      continue;
    }
    std::vector<std::pair<int, int>> key;
    for (const Take& take : takes) key.emplace_back(take.points, take.dice);
    // The offered index is the one the next group will get, so a group must be pushed exactly when
    // the key is new.
    const auto [found, added] = groupOf.emplace(key, outcomes.groups.size());
    if (added) outcomes.groups.push_back({0.0, takes});
    outcomes.groups[found->second].chance += chance;
  }
  return outcomes;
}

}  // namespace

std::vector<Take> takesOf(const FaceCounts& counts) {
  if (rules::isBust(counts)) return {};
  if (rules::isStraight(counts)) return {{rules::kStraightBonus, rules::kDiceCount}};
  Column column{};
  std::size_t place = 0;
  for (int face = 1; face <= 6; ++face) {
    for (int k = 0; k < counts[at(face)] && place < column.size(); ++k) column[place++] = face;
  }
  std::vector<Take> takes;
  for (const ColumnTake& take : columnTakes(column)) takes.push_back({take.points, take.dice});
  // Sorting puts repeats side by side for unique, and gives equal sets of takes the same order,
  // which the grouping by key depends on.
  std::sort(takes.begin(), takes.end(),
            [](const Take& l, const Take& r) { return l.dice != r.dice ? l.dice < r.dice : l.points < r.points; });
  takes.erase(std::unique(takes.begin(), takes.end()), takes.end());
  return takes;
}

double chanceOfCounts(const FaceCounts& counts) {
  double chance = 1.0;
  int placed = 0;
  for (int face = 1; face <= 6; ++face) {
    for (int k = 1; k <= counts[at(face)]; ++k) {
      ++placed;
      // The multinomial coefficient built up one die at a time: placed / k.
      chance *= rules::faceChance(face) * placed / k;
    }
  }
  return chance;
}

const ThrowOutcomes& throwOutcomes(int dice) {
  static const std::array<ThrowOutcomes, 7> table = [] {
    std::array<ThrowOutcomes, 7> all{};
    for (int n = 1; n <= rules::kDiceCount; ++n) all[at(n)] = computeOutcomes(n);
    return all;
  }();
  // Entry 0 stays empty, and a number outside 1 to 6 is moved to the nearest end.
  return table[at(std::clamp(dice, 1, rules::kDiceCount))];
}

double bustChance(int dice) { return throwOutcomes(dice).bustChance; }

}  // namespace brax::strategy
