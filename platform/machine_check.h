#pragma once
// A short fingerprint of what the program has made of its input so far: the
// screen (mode, text rows, palette, every pixel) and how many random numbers
// it has drawn. A recording carries it at points of the program, so that a
// replay that goes another way is noticed there instead of playing on into
// a different game. The pointer's place is left out: it is input, not result.

#include <cstdint>

namespace brax {

class Pc;

/// 32-bit FNV-1a over the screen and the count of random draws.
std::uint32_t machineCheck(const Pc& pc);

}  // namespace brax
