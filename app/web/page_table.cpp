/*
 * Decodes the page's table and keeps the outcome, table or refusal, in a static that later calls
 * return without decoding again.
 */
#include "app/web/page_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/page_bridge.h"
#include "strategy/table_file.h"

namespace brax::web {

SeatLevels::TableState pageTable() {
  static SeatLevels::TableState state;
  std::vector<std::uint8_t> bytes;
  // Bytes not there yet leave the state untouched, so the next call asks again.
  if (state.table || state.refused || !strategyTable(bytes)) return state;
  std::string why;
  if (std::optional<strategy::TwoPlayerTable> decoded = strategy::decodeTable(bytes, &why)) {
    state.table = std::make_shared<const strategy::TwoPlayerTable>(std::move(*decoded));
  } else {
    state.refused = true;
    // A refusal over empty bytes is kept just the same, only without a notice.
    if (!bytes.empty()) {
      showNotice("The two-player table could not be used (" + why +
                 "): no perfect seat or hint in this load; reload the page to try again.");
    }
  }
  return state;
}

}  // namespace brax::web
