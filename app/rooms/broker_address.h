#pragma once
// The address of a room's broker as the window takes it: mqtt://HOST[:PORT]
// (plain MQTT, port 1883 when none is named) or mqtts://HOST[:PORT] (MQTT
// over TLS with the broker's certificate checked, port 8883).

#include <string>
#include <string_view>

namespace brax {

struct BrokerAddress {
  bool tls = false;
  std::string host;  // a name or an IPv4 address, or an IPv6 address without its brackets
  int port = 0;
  /// As the user would write it again: "mqtts://broker.example.org:8883".
  std::string text() const;
};

constexpr int kMqttPort = 1883;
constexpr int kMqttTlsPort = 8883;

/// Reads `text` into `address`. False with `why` saying what is wrong in a
/// few words (a page's ws:// broker is named as such: the window cannot use
/// it). The host is never looked up here.
bool parseBrokerAddress(std::string_view text, BrokerAddress& address, std::string& why);

}  // namespace brax
