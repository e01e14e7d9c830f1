/*
 * Moves pictures between memory and PNG files through libpng, and takes a picture of the display
 * as palette indices. Both writers go through one shared routine, which runs inside the atomic
 * file writer, so the target changes only after libpng has finished. Errors inside libpng leave by
 * a long jump to the setjmp in the calling routine, which frees the libpng structures and returns
 * false with the message.
 */
#include "platform/output/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/output/atomic_file.h"

namespace brax {

IndexedImage snapshot(const Display& display) {
  IndexedImage image;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.indices = display.raster();
  // The display's palette holds display colours; egaColour turns each into the RGB the PNG palette
  // needs, while the indices stay as drawn.
  for (int i = 0; i < 16; ++i) image.palette[i] = egaColour(display.palette()[i]);
  return image;
}

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng requires that an error handler never returns. The message goes into the string given when
// the struct was created, then control jumps to that caller's setjmp.
void throwingError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}
}  // namespace

namespace {
/// Writes a PNG of 8-bit samples: `rows` holds `height` rows of `rowBytes`,
/// `colourType` is libpng's; a palette is given for an indexed image.
bool writePng(const std::string& path, int width, int height, int colourType, const std::vector<png_color>& palette,
              const std::uint8_t* rows, std::size_t rowBytes, std::string& error) {
  // Returning false makes writeFileAtomically drop the temporary and put the path in front of
  // `err`.
  return writeFileAtomically(path, error, [&](std::FILE* out, std::string& err) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, throwingError, ignoreWarning);
    if (png == nullptr) {
      err = "out of memory";
      return false;
    }
    png_infop info = png_create_info_struct(png);
    // A libpng error in any later call comes back here with a nonzero setjmp result, so this one
    // branch does the cleanup for all of them.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    // Rows lie end to end: for an RGBA image 32 pixels wide rowBytes is 128, so row 2 starts at
    // byte 256.
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rows + static_cast<std::size_t>(y) * rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
  });
}
}  // namespace

bool writeIndexedPng(const std::string& path, const IndexedImage& image, std::string& error) {
  std::vector<png_color> colours;
  for (const Rgb& c : image.palette) colours.push_back({c.r, c.g, c.b});
  return writePng(path, image.width, image.height, PNG_COLOR_TYPE_PALETTE, colours, image.indices.data(),
                  static_cast<std::size_t>(image.width), error);
}

bool writeRgbaPng(const std::string& path, const RgbaImage& image, std::string& error) {
  return writePng(path, image.width, image.height, PNG_COLOR_TYPE_RGB_ALPHA, {}, image.rgba.data(),
                  static_cast<std::size_t>(image.width) * 4, error);
}

bool readIndexedPng(const std::string& path, IndexedImage& image, std::string& error) {
  File in(std::fopen(path.c_str(), "rb"));
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, throwingError, ignoreWarning);
  if (png == nullptr) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    // `error` already holds libpng's message, as it was registered as the error string; the path
    // is added in front.
    error = path + ": " + error;
    return false;
  }
  png_init_io(png, in.get());
  png_read_info(png, info);
  // Checked before `image` is touched, so a PNG of another kind leaves the caller's image as it
  // was.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + ": not an 8-bit indexed PNG";
    return false;
  }
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  image.palette = {};
  // Entries past 16 are dropped; with fewer, the rest keep the default colour set just above.
  for (int i = 0; i < count && i < 16; ++i) image.palette[i] = {colours[i].red, colours[i].green, colours[i].blue};
  image.indices.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    png_read_row(png, &image.indices[static_cast<std::size_t>(y * image.width)], nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace brax
