#pragma once
// The window's connection to a room's topics: RoomLink over libmosquitto.
// libmosquitto's network thread (mosquitto_loop_start) connects, reconnects
// with a growing delay after a drop, and puts every message of the room into
// an inbox under a lock, which the game's thread empties at its polls. The
// last will says "gone" on this machine's topic when the connection is lost.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/rooms/broker_address.h"
#include "rooms/room_link.h"

struct mosquitto;
struct mosquitto_message;

namespace brax {

/// Who this machine is to the broker.
struct BrokerLogin {
  std::string user;      // empty: no user name is sent
  std::string password;  // sent only with a user name; never shown
  std::string caFile;    // mqtts: the authority the broker's certificate must come from; empty: the system's
};

class MosquittoLink final : public RoomLink {
 public:
  /// Connects to `broker` as machine `machineId` of the room `code` and waits
  /// for the first connection (up to kFirstConnectMs). Null with `error`
  /// set to one line a person can act on: the broker cannot be reached,
  /// refused the login, or showed a certificate that is not accepted.
  static std::unique_ptr<MosquittoLink> connect(const BrokerAddress& broker, const BrokerLogin& login,
                                                const std::string& code, const std::string& machineId,
                                                std::string& error);
  /// Gives what was published a moment to reach the broker, disconnects
  /// (no last will then: a machine that leaves says so itself) and stops the
  /// network thread.
  ~MosquittoLink() override;
  MosquittoLink(const MosquittoLink&) = delete;
  MosquittoLink& operator=(const MosquittoLink&) = delete;

  bool publish(const std::string& payload) override;
  std::vector<RoomMessage> take() override;
  bool connected() const override { return connected_; }
  bool takeConnected() override { return newConnection_.exchange(false); }

  /// Bytes of payload published so far.
  std::size_t bytesSent() const { return bytesSent_; }

  /// How long the first connection may take before the broker counts as unreachable.
  static constexpr int kFirstConnectMs = 10000;
  /// A message is at most 16384 bytes; the inbox keeps one byte beyond that
  /// of a longer one, enough for the room to see it is too long and drop it.
  static constexpr std::size_t kKeptPayloadBytes = 16385;
  /// Messages the inbox holds between two polls; beyond them a flood is
  /// dropped here (the room asks again for what it misses of the log).
  static constexpr std::size_t kInboxMessages = 4096;

 private:
  MosquittoLink(const std::string& code, const std::string& machineId);
  static void onConnect(mosquitto* client, void* self, int result);
  static void onSubscribe(mosquitto* client, void* self, int mid, int count, const int* granted);
  static void onDisconnect(mosquitto* client, void* self, int result);
  static void onMessage(mosquitto* client, void* self, const mosquitto_message* message);
  static void onPublish(mosquitto* client, void* self, int mid);
  static void onLog(mosquitto* client, void* self, int level, const char* text);
  /// The first connection's outcome: "" once connected, else why not.
  std::string awaitFirstConnection(const BrokerAddress& broker, const BrokerLogin& login);

  mosquitto* client_ = nullptr;
  bool threadStarted_ = false;
  std::string code_;
  std::string topic_;
  std::string filter_;
  std::atomic<bool> connected_{false};
  std::atomic<bool> newConnection_{false};
  std::atomic<std::size_t> bytesSent_{0};
  std::mutex mutex_;  // guards what follows
  std::condition_variable changed_;
  std::vector<RoomMessage> inbox_;
  int refusal_ = -1;           // the broker's CONNACK refusal code, or -1
  std::string lastError_;      // libmosquitto's last error line (a TLS failure says why here)
  int unacknowledged_ = 0;     // QoS 1 messages the broker has not acknowledged yet
};

}  // namespace brax
