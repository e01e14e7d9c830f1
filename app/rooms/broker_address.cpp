#include "app/rooms/broker_address.h"

#include <cctype>

#include "platform/printable.h"
#include "platform/whole_number.h"

namespace brax {

namespace {

/// A DNS name's longest text form.
constexpr std::size_t kLongestHost = 253;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

/// A host name or an IPv4 address: letters, digits, dots and dashes.
bool plainHost(std::string_view host) {
  if (host.empty() || host.size() > kLongestHost) return false;
  for (const char c : host) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '-') return false;
  }
  return host.front() != '-' && host.front() != '.';
}

/// An IPv6 address's characters (its form is the resolver's to check).
bool ipv6Host(std::string_view host) {
  if (host.empty() || host.size() > 45) return false;
  for (const char c : host) {
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0 && c != ':' && c != '.') return false;
  }
  return host.find(':') != std::string_view::npos;
}

}  // namespace

std::string BrokerAddress::text() const {
  const bool bracketed = host.find(':') != std::string::npos;
  return std::string(tls ? "mqtts://" : "mqtt://") + (bracketed ? "[" + host + "]" : host) + ":" +
         std::to_string(port);
}

bool parseBrokerAddress(std::string_view text, BrokerAddress& address, std::string& why) {
  const auto refuse = [&](const std::string& reason) {
    why = "'" + printable(text.substr(0, 80)) + "' " + reason;
    return false;
  };
  BrokerAddress read;
  std::string_view rest;
  if (startsWithNoCase(text, "mqtts://")) {
    read.tls = true;
    rest = text.substr(8);
  } else if (startsWithNoCase(text, "mqtt://")) {
    rest = text.substr(7);
  } else if (startsWithNoCase(text, "ws://") || startsWithNoCase(text, "wss://")) {
    return refuse("is a broker for the page (WebSockets); the window needs mqtt://HOST:PORT or mqtts://HOST:PORT");
  } else {
    return refuse("is not mqtt://HOST:PORT or mqtts://HOST:PORT");
  }
  // A second slash would stay in rest and be refused as a path below.
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.find('@') != std::string_view::npos) {
    // Not quoted: what stands before the @ may be a password.
    why = "the address holds a user name: give it with --room-user and the password in a file (--room-password-file)";
    return false;
  }
  if (rest.find_first_of("/?#") != std::string_view::npos) return refuse("has a path: a broker is HOST:PORT alone");
  std::string_view host = rest;
  std::string_view port;
  bool portGiven = false;
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return refuse("has an IPv6 address without its closing ]");
    host = rest.substr(1, close - 1);
    const std::string_view after = rest.substr(close + 1);
    if (!after.empty() && after.front() != ':') return refuse("has something after the IPv6 address");
    portGiven = !after.empty();
    if (portGiven) port = after.substr(1);
    if (!ipv6Host(host)) return refuse("has no IPv6 address between [ and ]");
  } else {
    // An IPv6 address without brackets fails here: "::1" splits at its last colon into host ":"
    // and port "1", and plainHost takes no colon.
    const std::size_t colon = rest.rfind(':');
    portGiven = colon != std::string_view::npos;
    if (portGiven) {
      host = rest.substr(0, colon);
      port = rest.substr(colon + 1);
    }
    if (!plainHost(host)) return refuse("has no host name (letters, digits, dots and dashes)");
  }
  read.host = std::string(host);
  read.port = read.tls ? kMqttTlsPort : kMqttPort;
  // portGiven tells "host:" from "host": after a colon even an empty port goes to wholeNumber, and
  // the scheme's default stands only when there was no colon.
  if (portGiven) {
    std::uint64_t value = 0;
    std::string portWhy;
    if (!wholeNumber(port, 1, 65535, value, portWhy)) return refuse("has no port from 1 to 65535 after the ':'");
    read.port = static_cast<int>(value);
  }
  address = read;
  return true;
}

}  // namespace brax
