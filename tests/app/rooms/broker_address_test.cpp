// The broker's address as the window takes it, and every way to get it wrong.

#include "app/rooms/broker_address.h"

#include <gtest/gtest.h>

namespace brax {
namespace {

TEST(BrokerAddressTest, ReadsTheHostThePortAndWhetherItIsTls) {
  struct Case { const char* text; bool tls; const char* host; int port; const char* again; };
  const Case cases[] = {
      {"mqtt://127.0.0.1:18830", false, "127.0.0.1", 18830, "mqtt://127.0.0.1:18830"},
      {"mqtt://broker.example.org", false, "broker.example.org", 1883, "mqtt://broker.example.org:1883"},
      {"MQTTS://broker.example.org", true, "broker.example.org", 8883, "mqtts://broker.example.org:8883"},
      {"mqtts://b-1.example.org:443/", true, "b-1.example.org", 443, "mqtts://b-1.example.org:443"},
      {"mqtt://[::1]:1884", false, "::1", 1884, "mqtt://[::1]:1884"},
      {"mqtt://[fe80::1]", false, "fe80::1", 1883, "mqtt://[fe80::1]:1883"},
      {"mqtt://localhost:065535", false, "localhost", 65535, "mqtt://localhost:65535"},
  };
  for (const Case& c : cases) {
    BrokerAddress address;
    std::string why;
    ASSERT_TRUE(parseBrokerAddress(c.text, address, why)) << c.text << ": " << why;
    EXPECT_EQ(address.tls, c.tls) << c.text;
    EXPECT_EQ(address.host, c.host) << c.text;
    EXPECT_EQ(address.port, c.port) << c.text;
    EXPECT_EQ(address.text(), c.again) << c.text;
  }
}

TEST(BrokerAddressTest, RefusesWhatIsNoBrokerOfTheWindowsInOneLine) {
  struct Case { const char* text; const char* why; };
  const Case cases[] = {
      {"ws://127.0.0.1:9001", "is a broker for the page (WebSockets)"},
      {"wss://b.example.org", "is a broker for the page (WebSockets)"},
      {"http://b.example.org", "is not mqtt://HOST:PORT or mqtts://HOST:PORT"},
      {"b.example.org:1883", "is not mqtt://HOST:PORT or mqtts://HOST:PORT"},
      {"", "is not mqtt://HOST:PORT or mqtts://HOST:PORT"},
      {"mqtt://", "has no host name"},
      {"mqtt://:1883", "has no host name"},
      {"mqtt://ann:secret@b.example.org", "holds a user name"},
      {"mqtt://b.example.org/room", "has a path"},
      {"mqtt://b.example.org?x=1", "has a path"},
      {"mqtt://b.example.org:0", "has no port from 1 to 65535"},
      {"mqtt://b.example.org:65536", "has no port from 1 to 65535"},
      {"mqtt://b.example.org:", "has no port from 1 to 65535"},
      {"mqtt://b.example.org:x", "has no port from 1 to 65535"},
      {"mqtt://b ex.org", "has no host name"},
      {"mqtt://-b.org", "has no host name"},
      {"mqtt://[::1", "without its closing ]"},
      {"mqtt://[::1]x", "has something after the IPv6 address"},
      {"mqtt://[nothost]:1", "has no IPv6 address"},
      {"mqtt://\x1b]0;x\x07", "has no host name"},
  };
  for (const Case& c : cases) {
    BrokerAddress address;
    std::string why;
    EXPECT_FALSE(parseBrokerAddress(c.text, address, why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
    EXPECT_EQ(why.find('\x1b'), std::string::npos) << "a control character reached the message: " << why;
    EXPECT_EQ(why.find("secret"), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace brax
