// The farewell in the 80x25 text mode: a double frame, the thanks, the
// contact lines and the note on donations; a key then ends the program.

#include "screens/closing_screen.h"

#include <string>
#include <string_view>

#include "platform/pc.h"
#include "screens/screen_layout.h"
#include "screens/settings.h"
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
  writeAt(kClosingTitleRow, kClosingTitleColumn, "THANKS FOR PLAYING BRAX!");
  setTextColour(kContactColour);
  writeAt(5, 17, "If there is a problem with this program please");
  writeAt(6, 22, "feel free to write to the author at:");
  writeAt(7, 34, settings::kContactName);
  writeAt(8, 34, settings::kContactStreet);
  writeAt(9, 32, settings::kContactTown);
  setTextColour(kDonationColour);
  writeAt(11, 21, "If you enjoyed this program a donation");
  writeAt(12, 23, "would be apreciated, but you are by");
  writeAt(13, 26, "no means oblidged to do so.");
  setTextColour(kPromptColour);
  writeAt(20, 27, "press any key to continue");
  while (readKey().empty()) {
  }
  endProgram();
}

}  // namespace brax
