#pragma once
// The levels the computer's seats play at, made from their ids. The perfect
// level reads the table of the two-player game, which is read from its cache
// or, the first time, solved (about 20 s on a machine of 15 cores, longer on
// fewer) and cached: so it is begun in the background as soon as a perfect
// seat is planned, and a window goes on meanwhile while the seat waits.

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "app/computer/seat_plan.h"
#include "strategy/decision.h"
#include "strategy/two_player.h"

namespace brax {

class SeatLevels {
 public:
  /// Where a table from elsewhere stands: not there yet, there, or refused
  /// (it could not be had, or failed its check: it is never used).
  struct TableState {
    std::shared_ptr<const strategy::TwoPlayerTable> table;
    bool refused = false;
  };
  /// Says where the perfect level's table stands (never waits).
  using TableSource = std::function<TableState()>;

  /// Begins the perfect level's table in the background when `plan` has a
  /// perfect seat: read from its cache, or solved and cached.
  explicit SeatLevels(const SeatPlan& plan);
  /// The table from `source` instead (the page fetches it), asked while it is not there yet.
  SeatLevels(const SeatPlan& plan, TableSource source);
  ~SeatLevels();
  SeatLevels(const SeatLevels&) = delete;
  SeatLevels& operator=(const SeatLevels&) = delete;

  /// Whether the level `id` can be made at once (also when it never can be: see usable).
  bool ready(const std::string& id);
  /// False for a level whose table was refused: that seat goes to the people.
  bool usable(const std::string& id);
  /// Waits until every level can be made: for a host on a virtual clock,
  /// whose program time must not run on while a table is solved.
  void waitUntilReady();
  /// The level `id` (waiting for a table being solved in the background if need be).
  std::unique_ptr<strategy::Level> make(const std::string& id);
  /// Whether the table is being solved because its cache holds none: a
  /// person is told once that the first moves of a perfect seat wait for it.
  bool solving() const { return solving_; }

 private:
  /// Takes the table from the source or the background once it is there.
  bool takeTable();

  std::shared_future<std::shared_ptr<const strategy::TwoPlayerTable>> loading_;
  TableSource source_;
  bool refused_ = false;
  std::shared_ptr<const strategy::TwoPlayerTable> table_;
  bool solving_ = false;
};

}  // namespace brax
