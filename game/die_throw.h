#pragma once
// The face of one thrown die.

#include "game/rules.h"
#include "platform/pc.h"

namespace brax {

/// 1 + floor(randomUnit * 5.4), in 1..6 because randomUnit is below 1.
inline int throwDie() { return rules::faceOf(randomUnit()); }

}  // namespace brax
