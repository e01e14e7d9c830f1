#include "app/computer/seat_levels.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "strategy/levels.h"
#include "strategy/table_cache.h"

namespace brax {

SeatPlayer::LevelMaker seatLevels() {
  // Held by the maker, which its SeatPlayer keeps longer than the levels it made.
  auto table = std::make_shared<std::unique_ptr<strategy::TwoPlayerTable>>();
  return [table](const std::string& id) -> std::unique_ptr<strategy::Level> {
    if (id == "perfect" && !*table) {
      const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
      *table = std::make_unique<strategy::TwoPlayerTable>(strategy::cachedTwoPlayerTable(threads));
    }
    return strategy::makeLevel(id, table->get());
  };
}

}  // namespace brax
