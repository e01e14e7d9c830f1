// The program's life: start-up, the title and the player setup once, then
// games one after another, each a loop of turns in playing order that ends
// when the turn comes round to a finished player, with the ranking, the
// winner banner and the play-again question.

#include "game/main_flow.h"

#include <string>

#include "game/commands.h"
#include "game/playing_order.h"
#include "game/ranking.h"
#include "game/state.h"
#include "platform/pc.h"
#include "screens/board.h"
#include "screens/board_layout.h"
#include "screens/closing_screen.h"
#include "screens/dialogs.h"
#include "screens/images.h"
#include "screens/mouse_buttons.h"
#include "screens/player_setup.h"
#include "screens/screen_texts.h"
#include "screens/title.h"

namespace brax {

namespace {

// 11 blanks at the start of a turn wipe the previous turn's points; the end
// of a game writes 10.
constexpr int kTurnBlanks = 11;
constexpr int kEndBlanks = 10;
constexpr int kWinnerColour = 9;

void writeNameAndScore(int record) {
  const PlayerRecord& player = game.players[record];
  setTextPosition(scoreRow(record), kScoreNameColumn);
  writeText(player.name, true);
  setTextPosition(scoreRow(record), kScoreColumn);
  writeNumber(player.score, true);
}

void writeScoreRow(int record, int blanks) {
  writeNameAndScore(record);
  setTextPosition(scoreRow(record), kScoreBlanksColumn);
  writeText(std::string(static_cast<std::size_t>(blanks), ' '), true);
}

// One turn of record p: the score rows, then the poll loop until the turn is over.
void playTurn(int p) {
  mouseHide();
  for (int j = 1; j <= game.playerCount; ++j) writeScoreRow(j, kTurnBlanks);
  mouseShow();
  while (game.turnPhase != kPhaseTurnOver) {
    setTextPosition(scoreRow(p), kTurnPointsColumn);
    writeNumber(game.turnPoints, true);
    game.keyInput = readKey();
    mouseRead();
    // A click wins: a key read in a pass with the left button down is lost.
    if (leftButtonDown()) {
      game.currentPlayer = static_cast<std::int16_t>(p);
      onMouseCommand();
    } else if (!game.keyInput.empty()) {
      game.currentPlayer = static_cast<std::int16_t>(p);
      onKeyCommand();
    }
  }
  game.turnPhase = kPhaseStart;
}

}  // namespace

void playTurns() {
  for (int p = 1; game.players[p].finished == 0; p = p % game.playerCount + 1) playTurn(p);
}

void endGame() {
  for (int j = 1; j <= game.playerCount; ++j) writeNameAndScore(j);
  for (int j = 1; j <= 6; ++j) game.players[j].finished = 0;
  sortPlayersByScore();
  for (int j = 1; j <= game.playerCount; ++j) {
    // The ranking moves records to other rows; a shorter score written over
    // a longer one would leave the longer one's last digits showing beside
    // it ("500 0"), so the score's cells are blanked first.
    setTextPosition(scoreRow(j), kScoreColumn);
    writeText(std::string(kScoreBlanksColumn - kScoreColumn, ' '), false);
    writeScoreRow(j, kEndBlanks);
  }
  setTextColour(kWinnerColour);
  writeNameAndScore(1);
  setTextPosition(kWinnerMark.row, kWinnerMark.column);
  writeText(kWinnerMark.text, true);
}

void initMouse() {
  mouseReset();
  if (mouseOut().ax == 0xFFFF) mouseShow();
}

void runProgram() {
  seedRandom(clockSeconds());
  setScreenMode(ScreenMode::graphics);
  setTextRows(kGraphicsTextRows);
  prerenderImages();
  initMouse();
  titleScreen();
  setupPlayers();
  for (;;) {
    chooseRollOrder();
    drawBoard();
    game.diceLeft = 6;
    game.keptSlot = 1;
    playTurns();
    endGame();
    if (!askPlayAgain()) closingScreen();
  }
}

}  // namespace brax
