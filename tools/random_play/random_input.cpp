/*
 * Draws input without looking at the screen or the game state. planRandomInput picks the kind of
 * action by weight and leaves the steps to one planner per kind, which appends them to the plan.
 * Click points come either from the whole screen or from around the bounds of a hit target, where
 * a hit test that is off by one would show. All choices are drawn from the one ChoiceSource, so
 * their order matters.
 */
#include "tools/random_play/random_input.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "tools/random_play/hit_targets.h"

namespace brax::robustness {

namespace {

/// Keys without a printable character, by their script names.
constexpr std::array<std::string_view, 26> kNamedKeys{
    "Enter", "Backspace", "Tab", "Space", "Up",  "Down", "Left", "Right", "Home",
    "End",   "PgUp",      "PgDn", "Ins",  "Del", "F1",   "F2",   "F3",    "F4",
    "F5",    "F6",        "F7",   "F8",   "F9",  "F10",  "F11",  "F12",
};
constexpr std::string_view kPunctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
/// More keys than the 15 the buffer holds, so a burst overflows it.
constexpr int kLongestBurst = 24;

// The limits are running sums: 35 in 100 letters, 20 digits, 30 named keys, 3 Esc and 12
// punctuation. Esc stands outside kNamedKeys to keep its own small share, since it can end a
// program early.
std::string randomKeyName(ChoiceSource& choices) {
  const unsigned kind = choices.pick(100);
  if (kind < 35) {
    const char letter = static_cast<char>('a' + choices.pick(26));
    return std::string(1, choices.chance(50) ? letter : static_cast<char>(letter - 'a' + 'A'));
  }
  if (kind < 55) return std::string(1, static_cast<char>('0' + choices.pick(10)));
  if (kind < 85) return std::string(kNamedKeys[choices.pick(kNamedKeys.size())]);
  if (kind < 88) return "Esc";
  return std::string(1, kPunctuation[choices.pick(static_cast<unsigned>(kPunctuation.size()))]);
}

// Left 60, right 25 and middle 15 times in 100.
int randomButton(ChoiceSource& choices) {
  const unsigned pick = choices.pick(100);
  if (pick < 60) return kLeftButton;
  return pick < 85 ? kRightButton : kMiddleButton;
}

/// Most clicks are quick, some are held for a while, a few for seconds.
int holdPolls(ChoiceSource& choices) {
  // 70 in 100 hold for 0 to 3 polls, 20 for 4 to 100 and 10 for 100 to 3000.
  const unsigned pick = choices.pick(100);
  if (pick < 70) return choices.between(0, 3);
  if (pick < 90) return choices.between(4, 100);
  return choices.between(100, 3000);
}

// Six of seven draws fall on a bound or one pixel to either side of it: 100 to 140 gives 99, 100,
// 101, 139, 140 or 141. The seventh is any value from low to high. The result may lie off the
// screen, so the caller has to clamp it.
int coordinateNear(ChoiceSource& choices, int low, int high) {
  switch (choices.pick(7)) {
    case 0: return low - 1;
    case 1: return low;
    case 2: return low + 1;
    case 3: return high - 1;
    case 4: return high;
    case 5: return high + 1;
    default: return choices.between(low, high);
  }
}

void anyPoint(ChoiceSource& choices, int& x, int& y) {
  x = choices.between(0, kScreenWidth - 1);
  y = choices.between(0, kScreenHeight - 1);
}

void planKeys(ChoiceSource& choices, InputPlan& plan) {
  if (choices.chance(90)) {
    plan.key(0, randomKeyName(choices));
    return;
  }
  // A burst: typed faster than the program reads, or one key held down.
  const int count = choices.between(2, kLongestBurst);
  // Decided once for the whole burst: either the first name is kept throughout, or a new one is
  // drawn after every key.
  const bool sameKey = choices.chance(50);
  std::string name = randomKeyName(choices);
  for (int i = 0; i < count; ++i) {
    // The first key goes in with 0, each later one with 0 or 1, so keys can pile up faster than
    // they are read.
    plan.key(i == 0 ? 0 : static_cast<int>(choices.pick(2)), name);
    if (!sameKey) name = randomKeyName(choices);
  }
}

void planClick(ChoiceSource& choices, InputPlan& plan) {
  int x = 0, y = 0;
  if (choices.chance(60)) {
    pointNearTarget(choices, x, y);
  } else {
    anyPoint(choices, x, y);
  }
  plan.click(0, x, y, randomButton(choices), holdPolls(choices));
}

void planMoves(ChoiceSource& choices, InputPlan& plan) {
  const int count = choices.between(1, 10);
  for (int i = 0; i < count; ++i) {
    int x = 0, y = 0;
    anyPoint(choices, x, y);
    plan.add(i == 0 ? 0 : choices.between(1, 5), InputEdge::moveTo(x, y));
  }
}

void planWait(ChoiceSource& choices, InputPlan& plan) {
  // One wait in twenty is long, 5 to 20 seconds of program time against at most 2.
  plan.wait(choices.chance(95) ? choices.between(1, 2000) : choices.between(5000, 20000));
}

}  // namespace

void pointNearTarget(ChoiceSource& choices, int& x, int& y) {
  const Box& target = kAllTargets[choices.pick(kAllTargets.size())];
  // A target touching the edge of the screen can give -1 or one past the last pixel; clamping
  // brings that back onto the edge.
  x = std::clamp(coordinateNear(choices, target.x1, target.x2), 0, kScreenWidth - 1);
  y = std::clamp(coordinateNear(choices, target.y1, target.y2), 0, kScreenHeight - 1);
}

void planRandomInput(ChoiceSource& choices, InputPlan& plan) {
  // Running sums again: 40 in 100 keys, 25 clicks, 15 moves, 5 lone presses, 5 lone releases and
  // 10 waits.
  const unsigned kind = choices.pick(100);
  if (kind < 40) {
    planKeys(choices, plan);
  } else if (kind < 65) {
    planClick(choices, plan);
  } else if (kind < 80) {
    planMoves(choices, plan);
  } else if (kind < 85) {
    int x = 0, y = 0;
    pointNearTarget(choices, x, y);
    plan.add(0, InputEdge::moveTo(x, y));
    plan.add(0, InputEdge::press(randomButton(choices)));  // held until something lets it go
  } else if (kind < 90) {
    // Nothing here remembers which buttons are down, so this may release a button that was never
    // pressed as well as end an earlier lone press.
    plan.add(0, InputEdge::release(randomButton(choices)));
  } else {
    planWait(choices, plan);
  }
}

}  // namespace brax::robustness
