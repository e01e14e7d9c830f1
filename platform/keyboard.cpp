/*
 * Holds waiting keys in a bounded first-in, first-out queue: push adds at the back, read takes
 * from the front.
 */
#include "platform/keyboard.h"

#include <utility>

namespace brax {

bool Keyboard::push(std::string key) {
  // An empty key would look the same as read's answer when nothing waits.
  if (key.empty() || keys_.size() >= kCapacity) return false;
  keys_.push_back(std::move(key));
  return true;
}

std::string Keyboard::read() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace brax
