#include "strategy/column_takes.h"

#include <cstddef>

#include "game/rules.h"

namespace brax::strategy {

namespace {

/// What picking dice of `face` again and again sets aside: entry j is the
/// take of j picks (entry 0 takes nothing). Each pick takes what the rules
/// say for the dice of that face still in the column.
std::vector<ColumnTake> picksOfFace(const Column& column, int face) {
  std::vector<int> places;
  for (int p = 0; p < 6; ++p) {
    if (column[static_cast<std::size_t>(p)] == face) places.push_back(p + 1);
  }
  std::vector<ColumnTake> picks{{}};
  ColumnTake sum;
  int left = static_cast<int>(places.size());
  while (left > 0) {
    const int taken = rules::takenBy(face, left);
    if (taken == 0) break;
    // A set goes whole with its first die; a lone die is the topmost still there.
    sum.picks.push_back(places[static_cast<std::size_t>(sum.dice)]);
    sum.points += rules::pointsOf(face, left);
    sum.dice += taken;
    left -= taken;
    picks.push_back(sum);
  }
  return picks;
}

}  // namespace

std::vector<ColumnTake> columnTakes(const Column& column) {
  std::vector<ColumnTake> takes{{}};
  for (int face = 1; face <= 6; ++face) {
    const std::vector<ColumnTake> picks = picksOfFace(column, face);
    if (picks.size() == 1) continue;
    std::vector<ColumnTake> combined;
    for (const ColumnTake& before : takes) {
      for (const ColumnTake& pick : picks) {
        ColumnTake both = before;
        both.picks.insert(both.picks.end(), pick.picks.begin(), pick.picks.end());
        both.points += pick.points;
        both.dice += pick.dice;
        combined.push_back(std::move(both));
      }
    }
    takes = std::move(combined);
  }
  takes.erase(takes.begin());  // the empty take
  return takes;
}

}  // namespace brax::strategy
