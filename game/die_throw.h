#pragma once
// The face of one thrown die.

#include <cmath>

#include "platform/pc.h"

namespace brax {

/// Intended: the game multiplies by 5.4, not 6, so faces 1 to 5 each come up
/// with a chance of 1/5.4 and a 6 with only 0.4/5.4.
constexpr double kDieFactor = 5.4;

/// 1 + floor(randomUnit * 5.4), in 1..6 because randomUnit is below 1.
inline int throwDie() { return 1 + static_cast<int>(std::floor(randomUnit() * kDieFactor)); }

}  // namespace brax
