/*
 * Folds the display state and the random draw count, byte by byte, into one 32-bit hash; the order
 * of the adds is part of the result, so changing it changes every check value.
 */
#include "platform/machine_check.h"

#include "platform/pc.h"

namespace brax {

namespace {
constexpr std::uint32_t kFnvOffset = 2166136261u;  // FNV-1a's published 32-bit basis and prime
constexpr std::uint32_t kFnvPrime = 16777619u;

struct Fnv {
  std::uint32_t value = kFnvOffset;
  void add(std::uint8_t byte) { value = (value ^ byte) * kFnvPrime; }
  void add64(std::uint64_t word) {
    // Shifting takes the lowest byte first, so the hash does not depend on the host's byte order.
    for (int i = 0; i < 8; ++i) add(static_cast<std::uint8_t>(word >> (8 * i)));
  }
};
}  // namespace

std::uint32_t machineCheck(const Pc& pc) {
  Fnv fnv;
  const Display& display = pc.display;
  fnv.add(display.screenMode() == ScreenMode::graphics ? 0 : 1);
  fnv.add(static_cast<std::uint8_t>(display.textRows()));
  for (std::uint8_t colour : display.palette()) fnv.add(colour);
  for (std::uint8_t attribute : display.raster()) fnv.add(attribute);
  // The draw count tells apart two runs whose screens still look the same.
  fnv.add64(pc.random.draws());
  return fnv.value;
}

}  // namespace brax
