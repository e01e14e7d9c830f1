// Draws the stored pictures once at start-up and captures them: the logo, the
// six die faces, the scoring marker and the YES and NO buttons. Every
// attribute they are drawn with shows the background's cyan while this runs,
// so the player sees one even colour until the screen is cleared.

#include <string>

#include "platform/pc.h"
#include "screens/board_layout.h"
#include "screens/images.h"

namespace brax {

namespace {

/// The display colour every drawn attribute shows while the pictures are
/// built: the cyan of attribute 3, the board's background.
constexpr int kHiddenColour = 3;
/// The attributes the pictures use besides 3, hidden in this order.
constexpr int kHiddenAttributes[] = {8, 4, 15, 0, 9, 2};

// The logo and the marker are drawn on the board's cyan (kBoardCyan), the
// faces' outlines and pips in its dark grey and their ground, like the
// marker's arrow, in its white.
constexpr int kButtonText = 9;  // letters and frame of YES and NO
constexpr int kButtonGreen = 2;

/// The faces are drawn on the white box of the rolling column's first place
/// and captured with its outline: 43 x 33 pixels.
constexpr Box kFaceGround = rollingSquare(1);
constexpr Box kFaceFrame = outlineOf(kFaceGround);
/// A pip's outline reaches 4 pixels to the sides and 3 up and down.
constexpr double kPipRadius = 4.0;

/// The cells under the YES and NO buttons: rows 30 to 32 from column 60.
constexpr int kButtonRow = 31;
constexpr int kButtonColumn = 60;

/// Tells the observer, when there is one, that `step` is done.
void reportStep(const PrerenderObserver& report, std::string_view step) {
  if (report) report(step);
}

void hideDrawing(const PrerenderObserver& report) {
  for (int attribute : kHiddenAttributes) {
    setPaletteEntry(attribute, kHiddenColour);
    reportStep(report, "hide attribute " + std::to_string(attribute));
  }
  // The mode switch left the screen at attribute 0; this makes all of it the
  // background attribute the logo and marker are captured on.
  floodFill(0, 0, kBoardCyan, kForeground);
  reportStep(report, "background");
}

void drawLogoImage(const PrerenderObserver& report) {
  setTextColour(kBoardDark);
  drawLogo();
  reportStep(report, "logo");
  images.logoImage = captureImage(220, 144, 416, 204);
  reportStep(report, "logo captured");
}

/// Where the pip of `spot` is drawn on the face's ground: its place in the
/// captured picture, which starts at the frame's corner.
constexpr Point pipAt(PipSpot spot) {
  const Point centre = kPipCentres[static_cast<std::size_t>(spot)];
  return {kFaceFrame.x1 + centre.x, kFaceFrame.y1 + centre.y};
}
static_assert(pipAt(kPipCentre) == Point{70, 70} && pipAt(kPipTopLeft) == Point{60, 62});

/// A solid dark disc of 47 pixels at `spot`.
void drawPip(PipSpot spot) {
  const Point at = pipAt(spot);
  drawEllipse(at.x, at.y, kPipRadius, kBoardDark);
  floodFill(at.x, at.y, kBoardDark, kBoardDark);
}

/// Paints white over the pip at `spot`: the outlines of radius 0 to
/// `largestRadius` cover every pixel of its disc.
void removePip(PipSpot spot, int largestRadius) {
  const Point at = pipAt(spot);
  for (int r = 0; r <= largestRadius; ++r) drawEllipse(at.x, at.y, r, kBoardWhite);
}

void captureFace(int value, const PrerenderObserver& report) {
  images.faceImage[static_cast<std::size_t>(value)] = captureImage(kFaceFrame.x1, kFaceFrame.y1, kFaceFrame.x2, kFaceFrame.y2);
  reportStep(report, "face " + std::to_string(value) + " captured");
}

// The faces are built one from another on a single ground, each adding pips
// to, or taking pips from, what the previous one left.
void drawFaces(const PrerenderObserver& report) {
  fillBox(kFaceGround, kBoardWhite);
  drawBox(kFaceFrame, kBoardDark);
  setTextColour(kBoardDark);
  reportStep(report, "face ground");

  drawPip(kPipCentre);
  captureFace(1, report);

  drawPip(kPipTopLeft);
  drawPip(kPipBottomRight);
  captureFace(3, report);

  drawPip(kPipTopRight);
  drawPip(kPipBottomLeft);
  captureFace(5, report);

  // The outline of radius 5 falls on white only; it is drawn all the same.
  removePip(kPipCentre, 5);
  captureFace(4, report);

  drawPip(kPipMiddleLeft);
  drawPip(kPipMiddleRight);
  captureFace(6, report);

  // Four pips go at once, ring by ring: every radius at all four centres
  // before the next radius.
  constexpr PipSpot kRemoved[] = {kPipMiddleLeft, kPipMiddleRight, kPipBottomLeft, kPipTopRight};
  for (int r = 0; r <= 4; ++r) {
    for (PipSpot spot : kRemoved) drawEllipse(pipAt(spot).x, pipAt(spot).y, r, kBoardWhite);
  }
  captureFace(2, report);
}

// A right-pointing arrow: a shaft 9 pixels high from x 500 to 515 and a head
// from x 515 to its tip at (535, 105), white inside a dark outline.
void drawMarker(const PrerenderObserver& report) {
  drawLine(500, 101, 515, 101, kForeground);
  lineTo(515, 95, kForeground);
  lineTo(535, 105, kForeground);
  lineTo(515, 115, kForeground);
  lineTo(515, 109, kForeground);
  lineTo(500, 109, kForeground);
  lineTo(500, 101, kForeground);
  floodFill(500 + kMarkerInside.x, 95 + kMarkerInside.y, kBoardWhite, kBoardDark);
  reportStep(report, "marker");
  images.markerImage = captureImage(500, 95, 535, 115);
  reportStep(report, "marker captured");
}

/// Three rows of cells: `blanks` spaces above and below, `label` between,
/// starting at `labelColumn`. Spaces clear their cells to attribute 0.
void writeButtonCells(int blanks, int labelColumn, std::string_view label) {
  const std::string blankRow(static_cast<std::size_t>(blanks), ' ');
  setTextPosition(kButtonRow - 1, kButtonColumn);
  writeText(blankRow, true);
  setTextPosition(kButtonRow, labelColumn);
  writeText(label, true);
  setTextPosition(kButtonRow + 1, kButtonColumn);
  writeText(blankRow, true);
}

void drawYesButton(const PrerenderObserver& report) {
  // Entry 0 gets the hidden colour once more, which shows no change.
  setTextColour(kButtonText, kHiddenColour);
  writeButtonCells(8, kButtonColumn, "   YES ");
  reportStep(report, "yes text");
  drawBox(475, 235, 540, 250, kButtonText);
  floodFill(476, 236, kButtonGreen, kButtonText);
  reportStep(report, "yes button");
  images.yesImage = captureImage(475, 235, 540, 250);
  reportStep(report, "yes captured");
}

void drawNoButton(const PrerenderObserver& report) {
  writeButtonCells(13, kButtonColumn + 2, "  NO      ");
  reportStep(report, "no text");
  drawBox(480, 235, 545, 250, kButtonText);
  floodFill(481, 236, kButtonGreen, kButtonText);
  // The O's stroke closes its counter off from the first fill.
  floodFill(514, 243, kButtonGreen, kButtonText);
  reportStep(report, "no button");
  images.noImage = captureImage(480, 235, 545, 250);
  reportStep(report, "no captured");
}

}  // namespace

void prerenderImages() { prerenderImages(nullptr); }

void prerenderImages(const PrerenderObserver& afterStep) {
  hideDrawing(afterStep);
  drawLogoImage(afterStep);
  drawFaces(afterStep);
  drawMarker(afterStep);
  drawYesButton(afterStep);
  drawNoButton(afterStep);
  clearScreen();
  reportStep(afterStep, "cleared");
  resetPalette();
  reportStep(afterStep, "palette reset");
}

}  // namespace brax
