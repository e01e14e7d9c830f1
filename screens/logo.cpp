// The title word BRAX: four bold block letters, each a set of closed outlines
// of straight lines in the current foreground, filled with red from a seed
// inside. The same drawing serves the title screen and the logo image.

#include <array>
#include <vector>

#include "platform/pc.h"
#include "screens/images.h"

namespace brax {

namespace {

/// The attribute the letters are filled with: red in the default palette.
constexpr int kLetterPaint = 4;
/// The attribute of the outlines, which bounds every fill: the foreground the
/// callers set (8, dark grey) before drawing the logo.
constexpr int kOutlineBorder = 8;

/// One letter: its outer outline and the outlines of its counters, each a
/// closed polygon (the last corner joins the first), and a seed point inside
/// the letter's body for the fill. The letters stand on y 146..202 and share
/// the width x 223..416: B 223..266, R 272..315, A 321..368, X 374..416, with
/// five pixels between letters. Vertical strokes are 11 pixels wide and
/// horizontal ones 8 high, which look equally thick on the tall EGA pixels.
struct LetterShape {
  std::vector<std::vector<Point>> outlines;
  Point fillSeed;
};

const std::array<LetterShape, 4> kLetters = {{
    // B: a stem with two bowls, the lower one wider, chamfered at the right.
    {{{{223, 146}, {257, 146}, {263, 152}, {263, 168}, {258, 173}, {266, 180}, {266, 196}, {260, 202}, {223, 202}},
      {{234, 154}, {250, 154}, {252, 156}, {252, 166}, {250, 168}, {234, 168}},
      {{234, 178}, {253, 178}, {255, 180}, {255, 192}, {253, 194}, {234, 194}}},
     {228, 174}},
    // R: a stem, a bowl and a leg running down to the right from the bowl.
    {{{{272, 146}, {307, 146}, {314, 153}, {314, 168}, {308, 174}, {315, 202}, {303, 202}, {297, 177}, {283, 177},
       {283, 202}, {272, 202}},
      {{283, 154}, {300, 154}, {303, 157}, {303, 165}, {300, 168}, {283, 168}}},
     {277, 160}},
    // A: two legs under a flat top, a crossbar and a triangular counter.
    {{{{321, 202}, {339, 146}, {350, 146}, {368, 202}, {357, 202}, {353, 189}, {336, 189}, {332, 202}},
      {{344, 165}, {345, 165}, {350, 180}, {339, 180}}},
     {326, 198}},
    // X: two strokes crossing at (395, 174), as one outline.
    {{{{374, 146}, {386, 146}, {395, 164}, {404, 146}, {416, 146}, {401, 174}, {416, 202}, {404, 202}, {395, 184},
       {386, 202}, {374, 202}, {389, 174}}},
     {395, 174}},
}};

/// Draws a closed outline: a line from the first corner to the second, then
/// on from corner to corner and back to the first.
void drawOutline(const std::vector<Point>& corners) {
  drawLine(corners[0].x, corners[0].y, corners[1].x, corners[1].y, kForeground);
  for (std::size_t i = 2; i < corners.size(); ++i) lineTo(corners[i].x, corners[i].y, kForeground);
  lineTo(corners[0].x, corners[0].y, kForeground);
}

}  // namespace

void drawLogo() {
  for (const LetterShape& letter : kLetters) {
    for (const std::vector<Point>& outline : letter.outlines) drawOutline(outline);
    floodFill(letter.fillSeed.x, letter.fillSeed.y, kLetterPaint, kOutlineBorder);
  }
  // The outlines meet at no angle sharp enough to close a pixel of a letter
  // off from its fill (the sharpest, at the tips of the X, is 62 degrees), so
  // no pixel is left for plotPoint to finish; the logo tests check that every
  // letter comes out solid.
}

}  // namespace brax
