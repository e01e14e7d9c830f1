/*
 * Copies a key into its step's fixed bytes, dropping any past the second.
 */
#include "platform/script_language/script.h"

#include <algorithm>

namespace brax {

void ScriptStep::setKey(const std::string& key) {
  keyLength_ = static_cast<std::uint8_t>(std::min(key.size(), sizeof keyBytes_));
  std::copy_n(key.data(), keyLength_, keyBytes_);
}

}  // namespace brax
