#pragma once
// Where the input player's decisions come from: a seeded generator for random
// play, or the bytes of a fuzz input, so that both drive the same player.

#include <cstddef>
#include <cstdint>
#include <random>

namespace brax::robustness {

class ChoiceSource {
 public:
  virtual ~ChoiceSource() = default;
  /// A choice in 0..count-1 (count >= 1).
  virtual unsigned pick(unsigned count) = 0;
  /// True once the source has nothing more to give (a fuzz input used up).
  virtual bool exhausted() const = 0;

  /// True with a chance of percent / 100.
  bool chance(unsigned percent) { return pick(100) < percent; }
  /// A value in lowest..highest, both included.
  int between(int lowest, int highest) {
    return lowest + static_cast<int>(pick(static_cast<unsigned>(highest - lowest + 1)));
  }
};

/// A seeded 64-bit Mersenne Twister: the same seed gives the same play.
class RandomChoices : public ChoiceSource {
 public:
  explicit RandomChoices(std::uint64_t seed) : engine_(seed) {}
  unsigned pick(unsigned count) override {
    return static_cast<unsigned>(engine_() % count);  // the bias of % is far below what matters here
  }
  bool exhausted() const override { return false; }

 private:
  std::mt19937_64 engine_;
};

/// Each choice takes one byte (two when more than 256 choices are asked
/// for); once the bytes are used up every choice is 0.
class ByteChoices : public ChoiceSource {
 public:
  ByteChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  unsigned pick(unsigned count) override {
    constexpr unsigned kOneByte = 256;
    unsigned value = next();
    if (count > kOneByte) value = value << 8 | next();
    return value % count;
  }
  bool exhausted() const override { return used_ >= size_; }

 private:
  unsigned next() { return used_ < size_ ? data_[used_++] : 0; }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

}  // namespace brax::robustness
