#pragma once
// Random bytes from the operating system's cryptographic generator: the
// room codes, machine ids, sessions and dice keys, which nobody may guess.
// Linux's getrandom in the window; in the page emscripten's getentropy,
// which reads the browser's crypto.getRandomValues.

#include <cstddef>
#include <cstdint>

namespace brax {

/// Fills `out` with `size` random bytes. Exits the program with a message
/// when the system has no such generator: a guessable code or dice key
/// would be worse than no room at all.
void systemRandomBytes(std::uint8_t* out, std::size_t size);

}  // namespace brax
