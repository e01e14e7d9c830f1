#pragma once
// The broker's topics of a room: every machine publishes on its own topic
// and subscribes to all of the room's, so the sender of a message is the
// last level of the topic it came on (the broker, not the message, says it).

#include <string>
#include <string_view>

namespace brax {

/// `brax/1/CODE/m/ID`: where machine `machineId` publishes.
std::string roomTopicOf(std::string_view code, std::string_view machineId);
/// `brax/1/CODE/m/+`: every machine's topic of the room.
std::string roomTopicFilter(std::string_view code);
/// The machine id of a topic of the room, or "" when it is not one (another
/// room, another shape, an id that is not kMachineIdLength characters of the alphabet).
std::string machineOfTopic(std::string_view code, std::string_view topic);

}  // namespace brax
