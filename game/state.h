#pragma once
// The state every operation of the game shares. Like the program it
// recreates, it is global, exists once, and starts zero; operations read and
// write it by name.

#include <array>
#include <cstdint>
#include <string>

namespace brax {

/// One player. A record always moves as a whole.
struct PlayerRecord {
  std::string name;          // exactly 8 characters, padded with blanks, once entered
  std::int16_t score = 0;    // also holds the playing-order throw while that screen runs
  std::int16_t finished = 0; // 1 once an accepted turn brought the score to 10000 or more
};

/// Turn phases. 2 is never used.
constexpr std::int16_t kPhaseStart = 0;      // ROLL, QUIT
constexpr std::int16_t kPhaseTurnOver = 1;   // the main loop moves on
constexpr std::int16_t kPhaseRolled = 3;     // a scoring die must be taken
constexpr std::int16_t kPhaseMayRoll = 4;    // throw again or accept

struct GameState {
  std::array<PlayerRecord, 7> players{};  // records 1..6; entry 0 is unused
  std::int16_t playerCount = 0;
  std::array<std::int16_t, 7> dice{};     // places 1..6 of the rolling column; entry 0 always 0
  std::int16_t turnPhase = 0;
  std::int16_t turnPoints = 0;
  std::int16_t diceLeft = 0;
  std::int16_t currentPlayer = 0;
  std::int16_t bustPending = 0;
  std::int16_t straightRolled = 0;
  std::int16_t keptSlot = 0;
  std::int16_t pickScored = 0;
  std::string keyInput;  // the key of the latest read by the main loop, playing order and dialogs
};

/// The one game state.
extern GameState game;

/// Puts the state back to its start: all zero, names empty (tests use it between cases).
void resetGameState();

/// a + b held within the 16-bit range: scores and turn points saturate at
/// 32767 instead of wrapping negative.
std::int16_t saturatingAdd(std::int16_t a, int b);

}  // namespace brax
