/*
 * Chooses one input that suits the screen now showing and appends it to the plan.
 * planPurposefulInput builds a short-lived object that reads the screen once, then branches on the
 * screen and, on the board, on the turn phase as well. Each branch ends in one key or one click,
 * so a call never leaves the plan without a step. The weights are settled by draws from the shared
 * ChoiceSource, so adding, dropping or reordering a draw changes what the later ones decide.
 */
#include "tools/random_play/purposeful_play.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_view/screen_view.h"
#include "game/rules.h"
#include "tools/random_play/hit_targets.h"

namespace brax::robustness {

namespace {

// From this many typed letters on, typeName gives nothing but Enter.
constexpr int kNameLength = 8;

// Expects 'A' to 'Z'. Lower case is found by offset: 'R' is 17 past 'A', and 17 past 'a' is 'r'.
std::string letterKey(ChoiceSource& choices, char capital) {
  return std::string(1, choices.chance(50) ? capital : static_cast<char>(capital - 'A' + 'a'));
}

// Holds references to its caller's objects, so it must not outlive the call. The screen is read
// once, in the constructor, and all decisions of one act() rest on that same reading.
class Purpose {
 public:
  Purpose(ChoiceSource& choices, const PlayStyle& style, const Pc& machine, const GameState& state, InputPlan& plan)
      : choices_(choices), style_(style), state_(state), plan_(plan), view_(readScreenView(machine.display)) {}

  void act() {
    switch (view_.screen) {
      // Before the title has drawn its texts, a key or click is as good as on it.
      case Screen::unknown:
      case Screen::title: return keyOrClick(playerCountKey(), nullptr);
      // Prompt number 0 means that no name is being asked for, so the screen still wants the
      // number of players.
      case Screen::setup: return view_.namePrompt == 0 ? key(playerCountKey()) : typeName();
      case Screen::orderThrows:
      case Screen::orderFound:
        return keyOrClick(choices_.chance(50) ? "Enter" : letterKey(choices_, 'R'), nullptr);
      case Screen::board: return playBoard();
      // Esc is only the key alternative; a click goes to the No box whichever key was drawn.
      case Screen::quitDialog: return keyOrClick(choices_.chance(80) ? letterKey(choices_, 'N') : "Esc", &kNoHit);
      case Screen::playAgain:
        if (choices_.chance(style_.playAgainPercent)) return keyOrClick(letterKey(choices_, 'Y'), &kYesHit);
        return keyOrClick(letterKey(choices_, 'N'), &kNoHit);
      case Screen::closing: return key(choices_.chance(50) ? "Enter" : "Space");
    }
  }

 private:
  void key(const std::string& name) { plan_.key(0, name); }

  /// A left click strictly inside `target` (anywhere when null) or the key.
  void keyOrClick(const std::string& name, const Box* target) {
    // With a mouse about 60 in 100 actions are still keys; without one the key is the only way,
    // and no chance is drawn.
    if (!style_.mouse || choices_.chance(60)) return key(name);
    int x = choices_.between(0, 639), y = choices_.between(0, 349);
    if (target != nullptr) {
      // Both edges are left out: a box from 10 to 20 gives 11 to 19. A target must therefore be at
      // least three pixels wide and high for the range to hold a value.
      x = choices_.between(target->x1 + 1, target->x2 - 1);
      y = choices_.between(target->y1 + 1, target->y2 - 1);
    }
    plan_.click(0, x, y, kLeftButton, choices_.chance(90) ? choices_.between(1, 4) : 40);
  }

  std::string playerCountKey() {
    const unsigned pick = choices_.pick(100);  // mostly small games, so that many of them finish
    // Out of 100 draws this gives 45 games of two, 30 of three, 13 of four, 7 of five and 5 of
    // six. A pick of 80 passes the first two limits, is below 88 and gives 4.
    const int count = pick < 45 ? 2 : pick < 75 ? 3 : pick < 88 ? 4 : pick < 95 ? 5 : 6;
    return std::string(1, static_cast<char>('0' + count));
  }

  // An empty name gets a letter at once, never Enter or Backspace. With one to seven letters Enter
  // comes 30 times in 100, and Backspace 5 times in 100 of the rest.
  void typeName() {
    const auto letters = static_cast<int>(view_.nameTyped.size());
    if (letters > 0 && (letters >= kNameLength || choices_.chance(30))) return key("Enter");
    if (letters > 0 && choices_.chance(5)) return key("Backspace");
    return key(letterKey(choices_, static_cast<char>('A' + choices_.pick(26))));
  }

  void playBoard() {
    switch (state_.turnPhase) {
      case kPhaseRolled: return pick();
      case kPhaseMayRoll:
        // Accepting is considered before anything else, so a turn that is worth banking is not
        // risked by another roll.
        if (shouldAccept()) return keyOrClick(letterKey(choices_, 'A'), &kAcceptButton);
        // The place found here only shows that some die scores; pick() draws its own place again.
        if (scoringPlace(choices_, view_.rolling) != 0 && choices_.chance(40)) return pick();
        return roll();
      default: return roll();
    }
  }

  void roll() { keyOrClick(letterKey(choices_, 'R'), &kRollButton); }

  void pick() {
    const int place = scoringPlace(choices_, view_.rolling);
    // Without a scoring die there is no band to click, and place - 1 would index before the first
    // one.
    if (place == 0) return roll();
    keyOrClick(std::string(1, static_cast<char>('0' + place)), &kPickBands[static_cast<std::size_t>(place - 1)]);
  }

  bool shouldAccept() {
    // Players are numbered from 1, so a current player of 0 is read as player 1.
    const PlayerRecord& player = state_.players[static_cast<std::size_t>(std::max<int>(state_.currentPlayer, 1))];
    if (!rules::meetsEntry(player.score, state_.turnPoints)) return false;
    // In the final round only a total above every finished player's counts.
    const int banked = saturatingAdd(player.score, state_.turnPoints);
    for (int i = 1; i <= 6; ++i) {
      const PlayerRecord& other = state_.players[static_cast<std::size_t>(i)];
      if (other.finished != 0 && !rules::beats(banked, other.score)) return false;
    }
    // Drawn afresh at each call, so the same points may be accepted one time and risked another.
    // With 450 points and two dice left the turn is accepted whatever the target; with three dice
    // only if the target is 450 or less. Below 300 it is never accepted.
    const int target = choices_.between(300, 2000);
    return state_.turnPoints >= target || (state_.diceLeft <= 2 && state_.turnPoints >= 300);
  }

  ChoiceSource& choices_;
  const PlayStyle& style_;
  const GameState& state_;
  InputPlan& plan_;
  const ScreenView view_;
};

}  // namespace

// Faces are counted over the whole column first, because whether a die scores can depend on how
// many dice show the same face.
int scoringPlace(ChoiceSource& choices, const std::array<int, 6>& rolling) {
  const rules::FaceCounts counts = rules::countFaces(rolling);
  std::vector<int> places;
  for (int place = 1; place <= 6; ++place) {
    const int face = rolling[static_cast<std::size_t>(place - 1)];
    // A face of 0 is skipped before it can be looked up in the counts.
    if (face != 0 && rules::dieScores(face, counts[static_cast<std::size_t>(face)])) places.push_back(place);
  }
  if (places.empty()) return 0;
  return places[choices.pick(static_cast<unsigned>(places.size()))];
}

void planPurposefulInput(ChoiceSource& choices, const PlayStyle& style, const Pc& machine, const GameState& state,
                         InputPlan& plan) {
  Purpose(choices, style, machine, state, plan).act();
}

}  // namespace brax::robustness
