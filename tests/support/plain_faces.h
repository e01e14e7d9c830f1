#pragma once
// Die faces that say which face was drawn: face v is a 43 x 33 image all of
// attribute v, so one pixel in the middle of a die tells its face.

#include <cstdint>
#include <vector>

#include "screens/images.h"

namespace brax::testing {

/// Puts the plain faces into the stored images while it lives and the
/// images that were there back when it goes.
class PlainFaces {
 public:
  PlainFaces() : saved_(images) {
    for (int face = 1; face <= 6; ++face) {
      images.faceImage[face] = Image{43, 33, std::vector<std::uint8_t>(43 * 33, static_cast<std::uint8_t>(face))};
    }
  }
  ~PlainFaces() { images = saved_; }
  PlainFaces(const PlainFaces&) = delete;
  PlainFaces& operator=(const PlainFaces&) = delete;

 private:
  StoredImages saved_;
};

}  // namespace brax::testing
