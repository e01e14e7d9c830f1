#pragma once
// A game followed from its screen alone, as a person at the table follows
// it: every turn, every throw with the faces it showed, and every decision a
// player made (from a throw's landing to the next throw or the accept), in
// the strategy's terms. The review reads what it kept; nothing here values a
// choice. No files, threads or host: the page feeds it the same way while it
// replays a recording.

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_view/screen_view.h"
#include "platform/poll_watch.h"
#include "strategy/decision.h"

namespace brax::coach {

/// One thing that happened in a game, in order.
struct GameEvent {
  enum class Kind {
    turnStart,  // `situation`: the mover's turn before its first throw
    landed,     // a throw that scores, as it landed (`situation`, `faces`)
    bust,       // a throw that scores nothing: `situation` is the one it was thrown from, `faces` what it showed
    thrown,     // the mover chose to throw on from `situation` (the picks made, before the throw)
    accepted,   // the mover accepted `situation`'s turn points
  };
  Kind kind = Kind::turnStart;
  strategy::Situation situation;
  std::vector<int> faces;  // landed and bust: the faces thrown, as the column shows them
  std::uint64_t poll = 0;  // the machine's input poll at which it showed
};

/// One game from its first board to its winner (or to where the recording stops).
struct ObservedGame {
  std::vector<std::string> names;  // in playing order, as the score panel shows them
  std::vector<GameEvent> events;
  bool finished = false;           // the winner was shown
};

/// Follows the screens of a program's run and keeps every game played in it.
class GameWatch {
 public:
  /// Looks at the screen as shown at input poll `poll`; `settled` when the
  /// program is reading input there (an input poll), false when it is about
  /// to let time pass (a pause or a tone: a bust's dice show only then).
  void observe(const ScreenView& view, std::uint64_t poll, bool settled);
  /// The games seen so far; the last may still be going on.
  const std::vector<ObservedGame>& games() const { return games_; }

 private:
  void onBoard(const ScreenView& view, std::uint64_t poll, bool settled);
  void turnEnds(const ScreenView& view, std::uint64_t poll);
  void gameWon(const ScreenView& view, std::uint64_t poll);
  void beginTurn(const strategy::Situation& now, std::uint64_t poll);
  void add(GameEvent::Kind kind, const strategy::Situation& situation, std::uint64_t poll,
           std::vector<int> faces = {});

  std::vector<ObservedGame> games_;
  bool inGame_ = false;          // the latest game is still going on
  bool inTurn_ = false;          // a turn is being followed
  bool deciding_ = false;        // a scoring throw landed and its decision is not yet made
  strategy::Situation last_;     // the turn's latest situation at an input poll
  int lastSum_ = 0;              // the sum of the scores at that poll
  strategy::Column column_{};    // the rolling column as last seen
  bool wasFresh_ = false;        // it showed a throw as it landed
};

/// Sees the machine's screen for a GameWatch, at every input poll and before
/// every wait, reading it again only when it changed.
class GameWatcher : public PollWatcher {
 public:
  void afterPoll(const Pc& pc, double nowMs) override;
  void beforeWait(const Pc& pc) override;
  const GameWatch& watch() const { return watch_; }

 private:
  void look(const Pc& pc, bool settled);
  GameWatch watch_;
  std::uint64_t generation_ = 0;
  bool seen_ = false;
  bool lastSettled_ = false;
  ScreenView view_;
};

}  // namespace brax::coach
