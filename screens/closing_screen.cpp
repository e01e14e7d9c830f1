// The farewell in the 80x25 text mode: a double frame, the thanks, the
// contact lines and the note on donations; a key then ends the program.

#include "screens/closing_screen.h"

#include <string>
#include <string_view>

#include "platform/pc.h"
#include "screens/screen_layout.h"
#include "screens/screen_texts.h"
#include "screens/text_layout.h"

namespace brax {

namespace {

using namespace boxDrawing;

// The frame spans rows 1..15 and columns 10..70: 59 cells between the corners.
constexpr int kFrameTop = 1, kFrameBottom = 15, kFrameLeft = 10, kFrameRight = 70;
constexpr int kFrameInnerWidth = kFrameRight - kFrameLeft - 1;

constexpr int kFrameColour = 10;
constexpr int kTitleColour = 15;
constexpr int kContactColour = 3;
constexpr int kDonationColour = 9;
constexpr int kPromptColour = 8;

void drawFrame() {
  setTextColour(kFrameColour);
  const std::string side(1, kDoubleVertical);
  for (int row = kFrameTop + 1; row < kFrameBottom; ++row) {
    writeAt(row, kFrameLeft, side);
    writeAt(row, kFrameRight, side);
  }
  const std::string edge(kFrameInnerWidth, kDoubleHorizontal);
  writeAt(kFrameTop, kFrameLeft, std::string(1, kDoubleTopLeft));
  writeAt(kFrameTop, kFrameLeft + 1, edge);
  writeAt(kFrameTop, kFrameRight, std::string(1, kDoubleTopRight));
  writeAt(kFrameBottom, kFrameLeft, std::string(1, kDoubleBottomLeft));
  writeAt(kFrameBottom, kFrameRight, std::string(1, kDoubleBottomRight));
  writeAt(kFrameBottom, kFrameLeft + 1, edge);
}

}  // namespace

void closingScreen() {
  clearScreen();
  setScreenMode(ScreenMode::text);
  setTextRows(kTextModeRows);
  drawFrame();
  setTextColour(kTitleColour);
  writeAt(kClosingTitle);
  setTextColour(kContactColour);
  for (const PlacedText& line : kClosingContactLines) writeAt(line);
  setTextColour(kDonationColour);
  for (const PlacedText& line : kClosingDonationLines) writeAt(line);
  setTextColour(kPromptColour);
  writeAt(kClosingPrompt);
  while (readKey().empty()) {
  }
  endProgram();
}

}  // namespace brax
