/*
 * Builds a room's topic names and reads the sender's id back out of one, all from the same prefix,
 * so building and parsing cannot drift apart.
 */
#include "rooms/room_topics.h"

#include "rooms/room_codes.h"

namespace brax {

namespace {
std::string roomPrefix(std::string_view code) { return "brax/1/" + std::string(code) + "/m/"; }
}  // namespace

std::string roomTopicOf(std::string_view code, std::string_view machineId) {
  return roomPrefix(code) + std::string(machineId);
}

std::string roomTopicFilter(std::string_view code) { return roomPrefix(code) + "+"; }

std::string machineOfTopic(std::string_view code, std::string_view topic) {
  const std::string prefix = roomPrefix(code);
  // A topic that is just the prefix names no machine, so equal length is refused too.
  if (topic.size() <= prefix.size() || topic.substr(0, prefix.size()) != prefix) return "";
  const std::string_view id = topic.substr(prefix.size());
  return isRoomWord(id, kMachineIdLength) ? std::string(id) : "";
}

}  // namespace brax
