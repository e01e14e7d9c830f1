/*
 * Picks the awaited player's name out of a ScreenView, or "" when none applies.
 */
#include "app/screen_view/screen_turn.h"

namespace brax {

std::string boardTurnName(const ScreenView& view) {
  if (view.screen != Screen::board || view.turnPlayer < 1 || view.turnPlayer > static_cast<int>(view.scores.size())) {
    return "";
  }
  // Lines count from 1, so turnPlayer 3 reads scores[2].
  return view.scores[static_cast<std::size_t>(view.turnPlayer - 1)].name;
}

std::string orderThrower(const ScreenView& view) {
  // back() below needs a non-empty list.
  if (view.screen != Screen::orderThrows || view.continueShown || view.orderList.empty()) return "";
  return view.orderList.back();
}

}  // namespace brax
