/*
 * Turns the games a watch has seen into one JSON text for the page, or into an empty list with a
 * reason when there are no games or no table; whichever way it goes, showReview is called once.
 */
#include "app/web/page_review.h"

#include <string>
#include <vector>

#include "app/coach/json_text.h"
#include "app/coach/review.h"
#include "app/coach/review_chart.h"
#include "app/coach/review_text.h"
#include "app/web/page_table.h"
#include "platform/web/page_bridge.h"

namespace brax::web {

namespace {
std::string noReview(const std::string& why) {
  return coach::JsonObject().field("games", "[]").text("why", why).str();
}
}  // namespace

void handReviews(const coach::GameWatch& watch) {
  if (watch.games().empty()) {
    showReview(noReview("No game was played to its first throw, so there is nothing to review."));
    return;
  }
  // Asked for only when there are games to review, since this call may itself decode the table.
  const SeatLevels::TableState state = pageTable();
  if (!state.table) {
    showReview(noReview(state.refused ? "The two-player table could not be used, so the games cannot be reviewed."
                                      : "The two-player table had not come yet, so the games cannot be reviewed."));
    return;
  }
  std::vector<std::string> games;
  for (const coach::ObservedGame& game : watch.games()) {
    const coach::GameReview review = coach::reviewGame(game, *state.table);
    // The review is JSON already, so field puts it in as it stands; the SVG is plain text and goes
    // in as a string.
    games.push_back(coach::JsonObject()
                        .field("review", coach::reviewJson(review))
                        .text("svg", coach::chartSvg(coach::chartShapes(review)))
                        .str());
  }
  showReview(coach::JsonObject().field("games", coach::jsonArray(games)).str());
}

}  // namespace brax::web
