/*
 * Turns level ids into levels and keeps track of the table the perfect one needs. That table comes
 * from a background thread or from a polled source, and takeTable moves it into table_ once it is
 * there. A caller that must not block asks ready, then usable, and then calls make.
 */
#include "app/computer/seat_levels.h"

#include <algorithm>
#include <chrono>

#include "strategy/levels.h"
#include "strategy/table_cache.h"

namespace brax {

namespace {
constexpr const char* kPerfect = "perfect";  // the one level that reads the two-player table
}  // namespace

SeatLevels::SeatLevels(const SeatPlan& plan) {
  const bool perfect = std::any_of(plan.seats.begin(), plan.seats.end(),
                                   [](const ComputerSeat& seat) { return seat.level == kPerfect; });
  if (!perfect) return;
  const std::string cached = strategy::tableCachePath();
  solving_ = cached.empty() || !strategy::readBytes(cached);
  // The process's one table (the coach's hint reads it too), which lives to the end.
  loading_ = std::async(std::launch::async, []() -> std::shared_ptr<const strategy::TwoPlayerTable> {
               // The empty deleter leaves the pointer owning nothing, so dropping the last copy
               // does not delete the process's table. The future is shared because get on a plain
               // one could be called just once.
               return {&strategy::gameTwoPlayerTable(), [](const strategy::TwoPlayerTable*) {}};
             }).share();
}

SeatLevels::SeatLevels(const SeatPlan&, TableSource source) : source_(std::move(source)) {}

SeatLevels::~SeatLevels() {
  if (loading_.valid()) loading_.wait();  // a thread still solving finishes before its results go
}

bool SeatLevels::takeTable() {
  if (table_) return true;
  if (source_) {
    const TableState state = source_();
    table_ = state.table;
    refused_ = state.refused;
  } else if (loading_.valid() && loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    table_ = loading_.get();
  }
  return table_ != nullptr;
}

// takeTable has to run before refused_ is read, since it refreshes it. While the table is pending,
// ready is false and usable true; after a refusal it is the other way round.
bool SeatLevels::ready(const std::string& id) { return id != kPerfect || takeTable() || refused_; }

bool SeatLevels::usable(const std::string& id) { return id != kPerfect || takeTable() || !refused_; }

void SeatLevels::waitUntilReady() {
  if (loading_.valid()) loading_.wait();
}

std::unique_ptr<strategy::Level> SeatLevels::make(const std::string& id) {
  // Blocks until the background thread is done. With a source there is no thread to wait for, so
  // makeLevel may get a null table.
  if (id == kPerfect && !takeTable() && loading_.valid()) table_ = loading_.get();
  return strategy::makeLevel(id, table_.get());
}

}  // namespace brax
