// The opening screen: 64 concentric ellipses on cyan, the logo, the version,
// date and credit lines, and the ellipses of colour 1 flashing through
// sixteen colours until a key or the left button is seen.

#include "screens/title.h"

#include <cstdint>
#include <string>

#include "platform/pc.h"
#include "screens/board_layout.h"
#include "screens/images.h"
#include "screens/mouse_buttons.h"
#include "screens/screen_texts.h"
#include "screens/text_layout.h"

namespace brax {

namespace {

constexpr int kLogoOutline = 8;
constexpr int kTextColour = 10;  // light green
/// Display colour 3 in palette entry 0 makes the text cells' ground and the
/// ellipses of colour 0 show the background's cyan.
constexpr int kTextGround = 3;

constexpr int kCentreX = 320, kCentreY = 175;
constexpr double kRadius = 115.0;
/// The aspect of each ellipse is its counter over 130: from 300/130 (tall and
/// narrow) down to 48/130 (wide and flat).
constexpr double kAspectDivisor = 130.0;
constexpr double kFirstCounter = 300.0, kLastCounter = 48.0, kCounterStep = 4.0;

/// The attribute whose colour cycles; one step of the cycle per display colour 0..15.
constexpr int kFlashingAttribute = 1;
constexpr int kFlashSteps = 16;
/// Empty loop passes after each colour step.
constexpr int kFlashPause = 150;

void drawEllipses() {
  // The counter is a real number; its colour is the counter as a 32-bit
  // integer modulo 3, giving the cycle 0, 2, 1 from 300 down.
  for (double x = kFirstCounter; x >= kLastCounter; x -= kCounterStep) {
    const int colour = static_cast<std::int32_t>(x) % 3;
    drawEllipse(kCentreX, kCentreY, kRadius, colour, x / kAspectDivisor);
  }
}

void writeTexts() {
  setTextColour(kTextColour, kTextGround);
  setTextPosition(kCreditLine.row, kCreditLine.column);
  writeText(kCreditLine.text, false);
  writeAt(kTitleVersion);
  writeAt(kTitleDate);
}

/// One full colour cycle, then one look at the mouse and the keyboard: true
/// when a key was read (and so used up) or the left button is down.
bool flashOnceAndLook() {
  for (int i = 0; i < kFlashSteps; ++i) {
    setPaletteEntry(kFlashingAttribute, i);
    pause(kFlashPause);
  }
  mouseRead();
  const bool down = leftButtonDown();
  const std::string key = readKey();
  return !key.empty() || down;
}

}  // namespace

void titleScreen() {
  // The pointer stays hidden after the title; the board shows it again.
  mouseHide();
  floodFill(0, 0, kBoardCyan, kBoardCyan);
  drawEllipses();
  setTextColour(kLogoOutline);
  drawLogo();
  writeTexts();
  // Input is looked at only between two full cycles: a key typed meanwhile
  // waits in the keyboard buffer until then.
  while (!flashOnceAndLook()) {
  }
  resetPalette();
}

}  // namespace brax
