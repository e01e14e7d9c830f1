// The two yes/no dialogs drawn over the board: the QUIT confirmation and the
// play-again question. Both share the frame, the buttons with the pointer
// confined to the dialog, and the answer wait.

#include "screens/dialogs.h"

#include <string>

#include "game/state.h"
#include "platform/pc.h"
#include "screens/closing_screen.h"
#include "screens/images.h"
#include "screens/key_text.h"

namespace brax {

namespace {

// The outline, and the pointer's range while a dialog waits.
constexpr int kOutlineLeft = 111, kOutlineTop = 239, kOutlineRight = 328, kOutlineBottom = 320;
// The shadow sits 10 pixels below and to the left of the outline.
constexpr int kShadowLeft = 101, kShadowTop = 249, kShadowRight = 318, kShadowBottom = 330;
constexpr int kFrameColour = 8;
// The 27 columns from 15 and the 10 rows from 31 are exactly the cells inside the outline.
constexpr int kInsideFirstRow = 31, kInsideRows = 10, kInsideColumn = 15, kInsideColumns = 27;
constexpr int kTextColour = 1;
constexpr int kYesLeft = 120, kNoLeft = 253, kButtonTop = 290;
// Hit rectangles, bounds excluded. NO answers only up to x 304, not over
// the whole image: its right bound of 305 is intended.
constexpr int kYesHitLeft = 120, kYesHitRight = 180;
constexpr int kNoHitLeft = 253, kNoHitRight = 305;
constexpr int kHitTop = 290, kHitBottom = 305;
// The board's background colour, which covers the dialog after no.
constexpr int kBoardColour = 3;
// The text colour of play, restored after the QUIT confirmation.
constexpr int kPlayTextColour = 8;
// The message is centred on this column of the dialog.
constexpr int kMessageCentreColumn = 28;

enum class Answer { yes, no };

void drawFrame() {
  fillBox(kShadowLeft, kShadowTop, kShadowRight, kShadowBottom, kFrameColour);
  drawBox(kOutlineLeft, kOutlineTop, kOutlineRight, kOutlineBottom, kFrameColour);
  const std::string blanks(kInsideColumns, ' ');
  for (int i = 0; i < kInsideRows; ++i) {
    setTextPosition(kInsideFirstRow + i, kInsideColumn);
    writeText(blanks, true);
  }
}

void showButtonsAndConfinePointer() {
  putImage(kYesLeft, kButtonTop, images.yesImage);
  putImage(kNoLeft, kButtonTop, images.noImage);
  mouseReset();
  mouseShow();
  mouseLimitX(kOutlineLeft, kOutlineRight);
  mouseLimitY(kOutlineTop, kOutlineBottom);
}

bool inRectangle(int x, int y, int left, int right) {
  return x > left && x < right && y > kHitTop && y < kHitBottom;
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
    if (inRectangle(x, y, kYesHitLeft, kYesHitRight)) return Answer::yes;
    if (inRectangle(x, y, kNoHitLeft, kNoHitRight)) return Answer::no;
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
  return kMessageCentreColumn - half;
}

}  // namespace

void confirmQuit() {
  setTextColour(kTextColour);
  mouseHide();
  drawFrame();
  setTextPosition(32, 26);
  writeText("QUIT", true);
  setTextPosition(34, 22);
  writeText("ARE YOU SURE?", true);
  showButtonsAndConfinePointer();
  if (waitForAnswer(true) == Answer::yes) closingScreen();
  mouseHide();
  fillBox(kShadowLeft, kOutlineTop, kOutlineRight, kShadowBottom, kBoardColour);
  mouseReset();
  mouseShow();
  setTextColour(kPlayTextColour);
}

bool askPlayAgain() {
  mouseHide();
  drawFrame();
  setTextColour(kTextColour);
  const std::string message = withoutTrailingBlanks(game.players[1].name) + " is victorious!";
  setTextPosition(32, messageColumn(static_cast<int>(message.size())));
  writeText(message, true);
  setTextPosition(34, 23);
  writeText("Play again?", true);
  showButtonsAndConfinePointer();
  if (waitForAnswer(false) == Answer::no) return false;
  // Frees the pointer to the whole screen and hides it for the next game.
  mouseReset();
  return true;
}

}  // namespace brax
