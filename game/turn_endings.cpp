#include "game/turn_endings.h"

#include "game/rules.h"
#include "game/state.h"
#include "platform/pc.h"
#include "screens/board_geometry.h"
#include "screens/board_layout.h"
#include "screens/images.h"

namespace brax {

namespace {

// The bust: the logo over the board (where board_layout.h puts it) while a falling tone sounds.
constexpr double kBustToneTicks = 0.1;
constexpr int kBustPause = 10000;

// The straight: one rising note per die as it moves into the kept area.
constexpr double kStraightNoteTicks = 4;
constexpr int kStraightStepPause = 1000;
constexpr int kStraightEndPause = 30000;

/// The turn-start values both endings leave behind.
void endTurn() {
  game.turnPhase = kPhaseTurnOver;
  game.turnPoints = 0;
  game.diceLeft = 6;
  game.keptSlot = 1;
}
}  // namespace

void bankTurn() {
  PlayerRecord& player = game.players[game.currentPlayer];
  // Scores saturate at 32767, so the comparison uses the score the accept would really give.
  const std::int16_t banked = saturatingAdd(player.score, game.turnPoints);
  // Final round: the accept must beat every finished player; records above
  // playerCount never carry the flag, so all six can be looked at.
  for (int i = 1; i <= 6; ++i) {
    if (game.players[i].finished != 0 && !rules::beats(banked, game.players[i].score)) return;
  }
  player.score = banked;
  if (rules::finishes(player.score)) player.finished = 1;
  endTurn();
  mouseHide();
  blankRollingColumn();
  clearMarkerStrip();
  blankKeptArea();
  mouseShow();
}

// Runs inside rollDice, which keeps the pointer hidden, so no pointer calls here.
void bustTurn() {
  putImage(kBustLogoX, kBustLogoY, images.logoImage);
  for (int frequency = kBustToneHigh; frequency >= kBustToneLow; --frequency) playTone(frequency, kBustToneTicks);
  fillBox(kBustLogoCover, kBoardCyan);
  pause(kBustPause);
  endTurn();
  game.bustPending = 0;
  blankRollingColumn();
  blankKeptArea();
  clearMarkerStrip();
}

void straightBonus() {
  mouseHide();
  for (int a = 1; a <= 6; ++a) {
    playTone(straightNoteHz(a), kStraightNoteTicks);
    blankRollingSquare(a);
    pause(kStraightStepPause);
    // Die a goes into kept slot a, whatever keptSlot holds: a straight needs six dice, so it is 1.
    drawDieFace(a, keptSlotX(a), keptSlotY(a));
    pause(kStraightStepPause);
  }
  pause(kStraightEndPause);
  blankKeptArea();
  for (int place = 1; place <= 6; ++place) game.dice[place] = 0;
  mouseShow();
}

void clearKeptArea() {
  mouseHide();
  game.keptSlot = 1;
  blankKeptArea();
  mouseShow();
}

}  // namespace brax
