#pragma once
// A connection to the room's topics on the broker, as the session sees it.
// The window's is libmosquitto, the page's mqtt.js; tests use one in memory.
// The link subscribes to roomTopicFilter(code) and publishes on
// roomTopicOf(code, machineId), with the will `{"t":"gone",...}` there.

#include <string>
#include <vector>

namespace brax {

struct RoomMessage {
  std::string sender;   // the last level of the topic it came on (machineOfTopic); "" when not a machine of the room
  std::string payload;  // as received, unchecked
};

class RoomLink {
 public:
  virtual ~RoomLink() = default;
  /// Publishes `payload` on this machine's own topic, QoS 1. False when not
  /// connected now (nothing is queued: the session sends again what matters).
  virtual bool publish(const std::string& payload) = 0;
  /// The messages received since the last call, in arrival order (safe
  /// against a network thread behind it). A link may hand on this machine's
  /// own messages too: the session ignores them.
  virtual std::vector<RoomMessage> take() = 0;
  virtual bool connected() const = 0;
  /// True once after each connect (the first one too), so the session says hello again.
  virtual bool takeConnected() = 0;
};

}  // namespace brax
