/*
 * Checks one poll's game state and mouse driver against fixed rules and describes each breach in
 * words. The checks append to one shared list and do not stop at the first breach, so a single
 * poll can report several. The context carries one fact from poll to poll, whether a game has been
 * set up, and updateContext has to run before brokenInvariants at the same poll for that fact to
 * be current.
 */
#include "tools/random_play/invariants.h"

namespace brax::robustness {

namespace {

constexpr int kLastRecord = 6;
// Serves both as the last place in dice and as the highest face a place may hold.
constexpr int kLastFace = 6;
constexpr int kPairTotal = 7;  // diceLeft + keptSlot between commands

bool knownPhase(int phase) {
  return phase == kPhaseStart || phase == kPhaseTurnOver || phase == kPhaseRolled || phase == kPhaseMayRoll;
}

void checkDice(const GameState& state, std::vector<std::string>& broken) {
  if (state.dice[0] != 0) broken.push_back("dice[0] is " + std::to_string(state.dice[0]) + ", not 0");
  for (int place = 1; place <= kLastFace; ++place) {
    const int face = state.dice[static_cast<std::size_t>(place)];
    if (face < 0 || face > kLastFace) {
      broken.push_back("dice[" + std::to_string(place) + "] is " + std::to_string(face) + ", outside 0..6");
    }
  }
}

void checkTurn(const GameState& state, const InvariantContext& context, std::vector<std::string>& broken) {
  if (!knownPhase(state.turnPhase)) {
    broken.push_back("turnPhase is " + std::to_string(state.turnPhase) + ", not 0, 1, 3 or 4");
  }
  if (state.turnPoints < 0) broken.push_back("turnPoints is negative: " + std::to_string(state.turnPoints));
  // The zeros of the start add up to 0, not 7, and would be reported at every poll before the
  // first game.
  if (!context.gameStarted) return;
  const bool pair = state.diceLeft + state.keptSlot == kPairTotal;
  // Only this exact pair is excused: keptSlot 3 with diceLeft 4 passes as 7, while keptSlot 2 with
  // diceLeft 0 is reported.
  const bool clearedHotDice = state.keptSlot == 1 && state.diceLeft == 0;
  if (!pair && !clearedHotDice) {
    broken.push_back("diceLeft " + std::to_string(state.diceLeft) + " + keptSlot " + std::to_string(state.keptSlot) +
                     " is not 7 (and not hot dice just cleared)");
  }
}

void checkPlayers(const GameState& state, std::vector<std::string>& broken) {
  // Starts at 1, so players[0] is not looked at.
  for (int record = 1; record <= kLastRecord; ++record) {
    const PlayerRecord& player = state.players[static_cast<std::size_t>(record)];
    const std::string name = "players[" + std::to_string(record) + "]";
    if (player.score < 0) broken.push_back(name + ".score is negative: " + std::to_string(player.score));
    // With playerCount 2, records 3 to 6 must be clear. A negative score in one of them gives two
    // lines, one from each test.
    if (record > state.playerCount && (player.score != 0 || player.finished != 0)) {
      broken.push_back(name + " is above playerCount " + std::to_string(state.playerCount) + " but has score " +
                       std::to_string(player.score) + " and finished " + std::to_string(player.finished));
    }
  }
}

void checkMouse(const Pc& machine, std::vector<std::string>& broken) {
  const MouseDriver& mouse = machine.mouse;
  if (mouse.visibility() > 0) {
    broken.push_back("mouse visibility counter is " + std::to_string(mouse.visibility()) + ", above 0");
  }
  const MouseLimits& limits = mouse.limits();
  // The limits are inclusive: a pointer exactly on xMax or yMax still passes.
  if (mouse.x() < limits.xMin || mouse.x() > limits.xMax || mouse.y() < limits.yMin || mouse.y() > limits.yMax) {
    broken.push_back("pointer (" + std::to_string(mouse.x()) + ", " + std::to_string(mouse.y()) +
                     ") is outside the limits x " + std::to_string(limits.xMin) + ".." + std::to_string(limits.xMax) +
                     ", y " + std::to_string(limits.yMin) + ".." + std::to_string(limits.yMax));
  }
}

}  // namespace

std::vector<std::string> brokenInvariants(const GameState& state, const Pc& machine,
                                          const InvariantContext& context) {
  std::vector<std::string> broken;
  checkDice(state, broken);
  checkTurn(state, context, broken);
  checkPlayers(state, broken);
  checkMouse(machine, broken);
  return broken;
}

void updateContext(InvariantContext& context, const GameState& state) {
  // Set once and not cleared here, so the pair rule stays in force even if keptSlot returns to 0;
  // each program needs a fresh context.
  if (state.keptSlot != 0) context.gameStarted = true;
}

}  // namespace brax::robustness
