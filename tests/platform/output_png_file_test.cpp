// Screenshots as indexed PNGs: one pixel per screen pixel, index = attribute.

#include "platform/output/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>

#include "support/temp_folder.h"

namespace brax {
namespace {

TEST(PngFileTest, ASnapshotIsTheRasterAndThePalettesColours) {
  Display display;
  // Box corners are inclusive, so this fills 3 by 3 pixels with index 9.
  display.fillBox(10, 20, 12, 22, 9);
  // Changes only what index 9 looks like; the pixels keep the index, so the raster and the palette
  // are checked separately.
  display.setPaletteEntry(9, 6);
  const IndexedImage image = snapshot(display);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 350);
  EXPECT_EQ(image.indices, display.raster());
  EXPECT_EQ(image.palette[9], (Rgb{170, 170, 0}));
  EXPECT_EQ(image.palette[0], (Rgb{0, 0, 0}));
}

TEST(PngFileTest, WrittenAndReadBackItIsTheSame) {
  testing::TempFolder folder;
  Display display;
  // Sixteen bars of 40 columns fill the width of 640; bar 15 covers columns 600 to 639. Every
  // index from 0 to 15 occurs.
  for (int a = 0; a < 16; ++a) display.fillBox(a * 40, 0, a * 40 + 39, 349, a);
  // The last pixel differs from its bar, so a lost or shifted final row or column would show.
  display.plotPoint(639, 349, 5);
  const IndexedImage written = snapshot(display);
  std::string error;
  ASSERT_TRUE(writeIndexedPng(folder / "s.png", written, error)) << error;
  IndexedImage read;
  ASSERT_TRUE(readIndexedPng(folder / "s.png", read, error)) << error;
  EXPECT_EQ(read.width, written.width);
  EXPECT_EQ(read.height, written.height);
  EXPECT_EQ(read.indices, written.indices);
  EXPECT_EQ(read.palette, written.palette);
}

TEST(PngFileTest, WhatIsNoPngOrCannotBeWrittenFailsWithAReason) {
  testing::TempFolder folder;
  std::ofstream(folder / "text.png") << "not a png";
  IndexedImage image;
  std::string error;
  EXPECT_FALSE(readIndexedPng(folder / "text.png", image, error));
  // rfind with position 0 is a prefix test; the reason after the path is left open.
  EXPECT_EQ(error.rfind(folder / "text.png: ", 0), 0u) << error;
  EXPECT_FALSE(readIndexedPng(folder / "none.png", image, error));
  EXPECT_EQ(error, "cannot open " + (folder / "none.png"));
  EXPECT_FALSE(writeIndexedPng(folder / "no/dir.png", snapshot(Display{}), error));
  EXPECT_EQ(error, "cannot write " + (folder / "no/dir.png") + ": No such file or directory");
}

TEST(PngFileTest, AnRgbaImageKeepsEveryChannelOfEveryPixel) {
  testing::TempFolder folder;
  RgbaImage image{3, 2, {}};
  // The 24 bytes run 0, 11, 22 up to 253, so none wraps or repeats, and a swapped channel or pixel
  // would show.
  for (int i = 0; i < 3 * 2 * 4; ++i) image.rgba.push_back(static_cast<std::uint8_t>(i * 11));
  std::string error;
  ASSERT_TRUE(writeRgbaPng(folder / "icon.png", image, error)) << error;

  png_image read{};
  // libpng's simplified API needs the version set and the rest zeroed before reading begins.
  read.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&read, (folder / "icon.png").c_str()));
  EXPECT_EQ(read.width, 3u);
  EXPECT_EQ(read.height, 2u);
  EXPECT_EQ(read.format, static_cast<png_uint_32>(PNG_FORMAT_RGBA));
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(read));
  // A row stride of 0 means tightly packed rows, here 3 * 4 bytes, matching the layout of
  // image.rgba.
  ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(pixels, image.rgba);
}

}  // namespace
}  // namespace brax
