#include "app/computer/board_situation.h"

#include <algorithm>

#include "game/rules.h"

namespace brax {

namespace {
int diceIn(const std::array<int, 6>& places) {
  return static_cast<int>(std::count_if(places.begin(), places.end(), [](int face) { return face != 0; }));
}
}  // namespace

std::vector<int> takenSinceThrow(const ScreenView& view) {
  std::size_t taken = 0;
  for (std::size_t i = 0; i < view.rolling.size(); ++i) taken += view.marked[i] && view.rolling[i] == 0 ? 1 : 0;
  std::vector<int> kept;
  for (int face : view.kept) {
    if (face != 0) kept.push_back(face);
  }
  taken = std::min(taken, kept.size());
  return {kept.end() - static_cast<std::ptrdiff_t>(taken), kept.end()};
}

std::optional<strategy::Situation> boardSituation(const ScreenView& view) {
  const int players = static_cast<int>(view.scores.size());
  if (view.turnPlayer < 1 || view.turnPlayer > players || players < 2 || players > strategy::kMaxPlayers) {
    return std::nullopt;
  }
  strategy::Situation situation;
  situation.playerCount = players;
  for (int seat = 0; seat < players; ++seat) {
    const int score = view.scores[static_cast<std::size_t>(seat)].score;
    if (score < 0) return std::nullopt;
    situation.scores[static_cast<std::size_t>(seat)] = score;
  }
  situation.mover = view.turnPlayer - 1;
  situation.turnPoints = view.turnPoints;
  situation.shown = view.rolling;
  // A throw throws the dice left in the column; with the column empty, six
  // at the start of a turn and after a straight, and six again (the strategy
  // counts them as 0 left) once all six are kept.
  const int inColumn = diceIn(view.rolling);
  situation.diceLeft = inColumn > 0 ? inColumn : diceIn(view.kept) == rules::kDiceCount ? 0 : rules::kDiceCount;
  situation.takenSinceThrow = !takenSinceThrow(view).empty();
  return strategy::finalRoundFromScores(situation);
}

}  // namespace brax
