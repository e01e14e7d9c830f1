/*
 * Turns the display's attribute raster into RGBA pixels, repainting as little as it can. The first
 * update paints everything; later ones compare the raster and the palette with the copies kept
 * from before, repaint the box of differing pixels, then repaint the attributes whose colour
 * changed. The union of both boxes becomes changed_. Colours and raster must be brought up to date
 * before paint runs, since it reads only the frame's own copies.
 */
#include "platform/web/rgba_frame.h"

#include <algorithm>
#include <cstring>

namespace brax::web {

namespace {
constexpr std::uint32_t kEveryAttribute = 0xFFFF;
}  // namespace

void PixelBox::include(int x, int y) {
  if (empty()) {
    *this = {x, y, x + 1, y + 1};
    return;
  }
  left = std::min(left, x);
  top = std::min(top, y);
  right = std::max(right, x + 1);
  bottom = std::max(bottom, y + 1);
}

void PixelBox::include(const PixelBox& other) {
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

PixelBox RgbaFrame::takeRaster(const std::vector<std::uint8_t>& raster) {
  PixelBox box;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    const std::uint8_t* now = raster.data() + row;
    std::uint8_t* shown = raster_.data() + row;
    // Besides saving work, this guarantees that the row holds a difference, which is what stops
    // the two unbounded scans below.
    if (std::memcmp(now, shown, kScreenWidth) == 0) continue;
    int first = 0;
    while (now[first] == shown[first]) ++first;
    int last = kScreenWidth - 1;
    while (now[last] == shown[last]) --last;
    box.include(PixelBox{first, y, last + 1, y + 1});
    // Bytes outside first..last already match, so copying this span makes the whole row equal.
    std::memcpy(shown + first, now + first, static_cast<std::size_t>(last - first + 1));
  }
  return box;
}

void RgbaFrame::findAttributeBoxes() {
  attributeBoxes_ = {};
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = raster_.data() + static_cast<std::size_t>(y) * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) attributeBoxes_[row[x] & 15].include(x, y);
  }
  attributeBoxesKnown_ = true;
}

void RgbaFrame::paint(const PixelBox& box, std::uint32_t attributes) {
  for (int y = box.top; y < box.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    const std::uint8_t* from = raster_.data() + row;
    std::uint32_t* to = pixels_.data() + row;
    for (int x = box.left; x < box.right; ++x) {
      const int attribute = from[x] & 15;
      // The mask lets a box span pixels of other attributes without rewriting them.
      if ((attributes >> attribute) & 1) to[x] = colours_[static_cast<std::size_t>(attribute)];
    }
  }
}

bool RgbaFrame::update(const Display& display) {
  const PixelBox whole{0, 0, kScreenWidth, kScreenHeight};
  const std::vector<std::uint8_t>& raster = display.raster();
  if (raster.size() != static_cast<std::size_t>(kScreenWidth) * kScreenHeight) return false;
  std::uint32_t recoloured = 0;  // a bit for each attribute whose colour changed
  if (!made_ || palette_ != display.palette()) {
    palette_ = display.palette();
    for (std::size_t i = 0; i < colours_.size(); ++i) {
      const Rgb c = egaColour(palette_[i]);
      const std::uint8_t rgba[4] = {c.r, c.g, c.b, 0xFF};
      std::uint32_t word = 0;
      std::memcpy(&word, rgba, sizeof rgba);  // bytes in canvas order whatever the word order
      // Compares the resulting colours, not the palette entries, so two entries that give the same
      // colour cause no repaint. Changes to attributes 1 and 4 make the mask 0x12.
      if (!made_ || word != colours_[i]) recoloured |= 1U << i;
      colours_[i] = word;
    }
  }
  if (!made_) {
    raster_ = raster;
    pixels_.resize(raster_.size());
    paint(whole, kEveryAttribute);
    made_ = true;
    changed_ = whole;
    return true;
  }
  const PixelBox redrawn = takeRaster(raster);
  // The boxes describe the old raster now; they are searched for again only when a colour change
  // needs them, so palette flashes over a still picture reuse them.
  if (!redrawn.empty()) attributeBoxesKnown_ = false;
  if (recoloured == 0 && redrawn.empty()) return false;
  // Uses the new colours already, and does nothing when the box is empty.
  paint(redrawn, kEveryAttribute);
  changed_ = redrawn;
  if (recoloured != 0) {
    if (!attributeBoxesKnown_) findAttributeBoxes();
    PixelBox recolouredBox;
    for (std::size_t i = 0; i < attributeBoxes_.size(); ++i) {
      if ((recoloured >> i) & 1) recolouredBox.include(attributeBoxes_[i]);
    }
    // One box around all the recoloured attributes: it may be larger than the pixels that change,
    // but the mask limits what is written.
    paint(recolouredBox, recoloured);
    changed_.include(recolouredBox);
  }
  // A palette entry set to the colour it had already, or to one no pixel
  // shows, changes nothing on the screen.
  return !changed_.empty();
}

}  // namespace brax::web
