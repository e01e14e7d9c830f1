#pragma once
// The keys as the screens and the keyboard commands compare them: letters
// turned into capitals (the Esc key is platform/keyboard.h's kEscKey).

#include <string>

namespace brax {

/// The key with its letters a..z turned into capitals; every other byte,
/// the 0 and scan code of a key without a character code included, stays.
inline std::string capitalised(std::string key) {
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

}  // namespace brax
