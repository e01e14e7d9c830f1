/*
 * Turns a hint request into one showHint call, either with the coach's answers or with a reason
 * and "null".
 */
#include "app/web/page_coach.h"

#include <optional>

#include "app/coach/hint.h"
#include "app/screen_view/screen_view.h"
#include "app/web/page_table.h"
#include "platform/pc.h"
#include "platform/web/page_bridge.h"

namespace brax::web {

void answerHint(const std::function<bool(const std::string&)>& computerPlays) {
  const SeatLevels::TableState state = pageTable();
  if (!state.table) {
    // The page asks only once the table has come; without it, it has said why.
    showHint(state.refused ? "No hint: the two-player table could not be used." : "No hint: the table is not there yet.",
             "null");
    return;
  }
  // The coach outlives the request: the first table and computerPlays stay in use, and later
  // arguments are ignored. Its lambda's shared pointer keeps the returned table alive.
  static std::optional<coach::Coach> coach;
  if (!coach) {
    const std::shared_ptr<const strategy::TwoPlayerTable> table = state.table;
    coach.emplace([table]() -> const strategy::TwoPlayerTable& { return *table; }, computerPlays);
  }
  const ScreenView view = readScreenView(pc().display);
  showHint(coach->answer(view), coach->answerJson(view));
}

}  // namespace brax::web
