// The two yes/no dialogs drawn over the board: the QUIT confirmation and the
// play-again question. Both share the frame, the buttons with the pointer
// confined to the dialog, and the answer wait.

#include "screens/dialogs.h"

#include <string>

#include "game/state.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "screens/board_layout.h"
#include "screens/closing_screen.h"
#include "screens/images.h"
#include "screens/key_text.h"
#include "screens/screen_layout.h"
#include "screens/screen_texts.h"

namespace brax {

namespace {

constexpr int kTextColour = 1;

enum class Answer { yes, no };

void drawFrame() {
  fillBox(kDialogShadow, kBoardDark);
  drawBox(kDialogOutline, kBoardDark);
  const std::string blanks(kDialogColumns, ' ');
  for (int i = 0; i < kDialogRows; ++i) {
    setTextPosition(kDialogFirstRow + i, kDialogColumn);
    writeText(blanks, true);
  }
}

void showButtonsAndConfinePointer() {
  putImage(kYesImageX, kAnswerImageY, images.yesImage);
  putImage(kNoImageX, kAnswerImageY, images.noImage);
  mouseReset();
  mouseShow();
  mouseLimitX(kDialogOutline.x1, kDialogOutline.x2);
  mouseLimitY(kDialogOutline.y1, kDialogOutline.y2);
}

// Polls until Y or N (or Esc, when it answers no) is typed or any mouse
// button is down over a button's hit rectangle. The dialog answers while the
// button is still held: there is no release wait.
Answer waitForAnswer(bool escAnswersNo) {
  game.keyInput.clear();
  for (;;) {
    game.keyInput = capitalised(readKey());
    mouseRead();
    const int buttons = mouseOut().bx;
    const int x = static_cast<std::int16_t>(mouseOut().cx);
    const int y = static_cast<std::int16_t>(mouseOut().dx);
    const bool yesKey = game.keyInput == "Y";
    const bool noKey = game.keyInput == "N" || (escAnswersNo && game.keyInput == kEscKey);
    if (yesKey) return Answer::yes;
    if (noKey) return Answer::no;
    if (buttons == 0) continue;
    if (strictlyInside(kYesHit, x, y)) return Answer::yes;
    if (strictlyInside(kNoHit, x, y)) return Answer::no;
  }
}

std::string withoutTrailingBlanks(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string{} : text.substr(0, end + 1);
}

// 28 - length / 2, a half rounded to the even neighbour.
int messageColumn(int length) {
  int half = length / 2;
  if (length % 2 != 0 && half % 2 != 0) ++half;
  return kDialogMessageCentreColumn - half;
}

}  // namespace

void confirmQuit() {
  setTextColour(kTextColour);
  mouseHide();
  drawFrame();
  setTextPosition(kQuitTitle.row, kQuitTitle.column);
  writeText(kQuitTitle.text, true);
  setTextPosition(kQuitQuestion.row, kQuitQuestion.column);
  writeText(kQuitQuestion.text, true);
  showButtonsAndConfinePointer();
  if (waitForAnswer(true) == Answer::yes) closingScreen();
  mouseHide();
  // The board's cyan covers the shadow and the outline; what lay under them
  // is not drawn again.
  fillBox(kDialogShadow.x1, kDialogOutline.y1, kDialogOutline.x2, kDialogShadow.y2, kBoardCyan);
  mouseReset();
  mouseShow();
  // The board's text colour, which the dialog's texts changed.
  setTextColour(kBoardDark);
}

bool askPlayAgain() {
  mouseHide();
  drawFrame();
  setTextColour(kTextColour);
  const std::string message = withoutTrailingBlanks(game.players[1].name) + std::string(kVictorious);
  setTextPosition(kDialogMessageRow, messageColumn(static_cast<int>(message.size())));
  writeText(message, true);
  setTextPosition(kPlayAgainQuestion.row, kPlayAgainQuestion.column);
  writeText(kPlayAgainQuestion.text, true);
  showButtonsAndConfinePointer();
  if (waitForAnswer(false) == Answer::no) return false;
  // Frees the pointer to the whole screen and hides it for the next game.
  mouseReset();
  return true;
}

}  // namespace brax
