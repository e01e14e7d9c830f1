#pragma once
// The narrator: it watches the game from outside, at every input poll, and
// says in short plain lines what changed on the screen. It reads the game
// state and the screen and changes neither; the game does not know of it.
// It says a thing only once the screen shows it: the game polls after it
// has drawn, and a throw is told from the dice drawn, not from the random
// numbers drawn for it.

#include <functional>
#include <string>
#include <vector>

#include "app/screen_view/screen_view.h"
#include "game/state.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/poll_watch.h"

namespace brax {

class Narrator : public PollWatcher {
 public:
  /// Receives each line with the program time at which it was said.
  using Listener = std::function<void(const std::string& line, double nowMs)>;

  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  /// Looks at the machine and the one game state.
  void afterPoll(const Pc& pc, double nowMs) override;
  /// Looks at this screen, the mouse driver's latest reading and this state.
  void observe(const Display& display, const MouseRegisters& reading, const GameState& state, double nowMs);

  /// During a turn, what the window's title says ("BRAX - ANN's turn, 850"); "BRAX" otherwise.
  std::string windowTitle() const;
  /// Said again on request: whose turn with the turn's points and the scores
  /// during a game, otherwise the latest question.
  std::string recap() const;

 private:
  struct Observation {
    ScreenView view;
    GameState state;
    bool acceptTried = false;  // the latest key was A, or the button is down on ACCEPT
    bool rollTried = false;    // the latest key was R, or the button is down on ROLL
  };

  void say(const std::string& line);
  void leaving(const Observation& before, const Observation& now);
  void entering(const Observation& before, const Observation& now);
  void onSetup(const Observation& now);
  void onOrderThrows(const Observation& now);
  void onBoard(const Observation& now);
  void turnBegins(const Observation& now);
  void turnEnded(const Observation& before, const Observation& now);
  void duringTurn(const Observation& before, const Observation& now);
  void refusedAccept(const GameState& state);
  void gameOver(const Observation& now);

  std::vector<Listener> listeners_;
  double nowMs_ = 0;
  bool seen_ = false;
  std::uint64_t generation_ = 0;
  Observation last_;       // the latest observation
  Observation lastBoard_;  // the latest observation of the board
  int namesSaid_ = 0;      // setup: names told so far
  int nameAsked_ = 0;      // setup: the prompt told last
  int throwsSaid_ = 0;     // playing order: throws told so far
  int throwAsked_ = 0;     // playing order: the thrower told last
  bool goOnSaid_ = false;  // playing order: the line to go on told
  int turnPlayer_ = 0;     // board: whose turn was told (0: none yet this game)
  int turnScore_ = 0;      // board: that player's score as the board shows it
  bool acceptArmed_ = false;  // an accept was tried during this turn and not yet answered
  Screen screen_ = Screen::unknown;  // the screen of the observation being told
  std::string lastQuestion_;
};

}  // namespace brax
