#pragma once
// The mouse buttons as the program reads them after a mouseRead.

#include "platform/pc.h"

namespace brax {

/// The buttons are the low byte of BX; the byte above is not theirs.
constexpr int kButtonByte = 256;

/// Whether the latest mouseRead found the left button down (held, or pressed
/// since the read before).
inline bool leftButtonDown() { return isButtonDown(mouseOut().bx % kButtonByte, 0) != 0; }

}  // namespace brax
