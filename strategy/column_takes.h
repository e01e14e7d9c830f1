#pragma once
// The takes a rolling column allows, as the picks that make them: positions
// 1..6 to press in order. A pick of a die takes a lone 1 or 5, or the whole
// set of its face when three or more show it.

#include <array>
#include <vector>

namespace brax::strategy {

/// The faces of the rolling column, positions 1..6 as entries 0..5, 0 for an empty place.
using Column = std::array<int, 6>;

struct ColumnTake {
  std::vector<int> picks;  // positions 1..6, in the order to pick them
  int points = 0;
  int dice = 0;
};

/// Every take of one or more dice from `column`: for each face, none, some
/// or all of its lone 1s or 5s (the topmost first), or its set whole, in
/// every combination. Picks go face by face, lowest face first.
std::vector<ColumnTake> columnTakes(const Column& column);

}  // namespace brax::strategy
