// The window's link to a room, through a real mosquitto on 127.0.0.1: what
// one machine publishes the others hear with its id, a machine that vanishes
// is said gone by its will, a broker that comes back is reconnected to, and
// every way the first connection fails is one line a person can act on.

#include "app/rooms/mosquitto_link.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

#include "support/binary_run.h"
#include "support/local_broker.h"
#include "rooms/room_topics.h"

namespace brax {
namespace {

constexpr const char* kCode = "abcdefghijkmnpqrstuv";
constexpr const char* kAnn = "aaaaaaaaaaaa";
constexpr const char* kBob = "bbbbbbbbbbbb";

BrokerAddress local(int port, bool tls = false, const std::string& host = "127.0.0.1") {
  BrokerAddress address;
  address.tls = tls;
  address.host = host;
  address.port = port;
  return address;
}

/// Waits (up to 10 s: a guard against a hang) until `done`.
template <typename Done>
bool eventually(Done done) {
  for (int tries = 0; tries < 1000; ++tries) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

/// Everything the link hears until a message from `sender` came (or 10 s passed).
std::vector<RoomMessage> heardUntilFrom(RoomLink& link, const std::string& sender) {
  std::vector<RoomMessage> heard;
  eventually([&] {
    for (RoomMessage& m : link.take()) heard.push_back(std::move(m));
    for (const RoomMessage& m : heard) {
      if (m.sender == sender) return true;
    }
    return false;
  });
  return heard;
}

std::unique_ptr<MosquittoLink> connected(int port, const char* machine, const BrokerLogin& login = {}) {
  std::string error;
  std::unique_ptr<MosquittoLink> link = MosquittoLink::connect(local(port), login, kCode, machine, error);
  EXPECT_NE(link, nullptr) << error;
  return link;
}

TEST(MosquittoLinkTest, WhatOneMachinePublishesTheOthersHearWithItsId) {
  testing::LocalBroker broker;
  std::unique_ptr<MosquittoLink> ann = connected(broker.port(), kAnn);
  std::unique_ptr<MosquittoLink> bob = connected(broker.port(), kBob);
  ASSERT_TRUE(ann && bob);
  EXPECT_TRUE(ann->connected());
  EXPECT_TRUE(ann->takeConnected()) << "the first connection is told, so the room says hello";
  EXPECT_FALSE(ann->takeConnected()) << "and only once";
  ASSERT_TRUE(ann->publish(R"({"t":"hello"})"));
  ASSERT_TRUE(ann->publish(R"({"t":"ask"})"));
  const std::vector<RoomMessage> heard = heardUntilFrom(*bob, kAnn);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0].sender, kAnn);
  EXPECT_EQ(heard[0].payload, R"({"t":"hello"})");
  const bool both = heard.size() >= 2 || !heardUntilFrom(*bob, kAnn).empty();
  EXPECT_TRUE(both) << "the second message was not heard";
  EXPECT_EQ(ann->bytesSent(), std::string(R"({"t":"hello"})").size() + std::string(R"({"t":"ask"})").size());
}

TEST(MosquittoLinkTest, AMessageLongerThanARoomTakesIsKeptOnlyFarEnoughToBeDropped) {
  testing::LocalBroker broker;
  std::unique_ptr<MosquittoLink> ann = connected(broker.port(), kAnn);
  std::unique_ptr<MosquittoLink> bob = connected(broker.port(), kBob);
  ASSERT_TRUE(ann && bob);
  ASSERT_TRUE(ann->publish(std::string(100000, 'x')));
  const std::vector<RoomMessage> heard = heardUntilFrom(*bob, kAnn);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].payload.size(), MosquittoLink::kKeptPayloadBytes);
}

TEST(MosquittoLinkTest, AMachineThatVanishesIsSaidGoneByItsWill) {
  testing::LocalBroker broker;
  std::unique_ptr<MosquittoLink> ann = connected(broker.port(), kAnn);
  ASSERT_TRUE(ann);
  const pid_t child = ::fork();
  if (child == 0) {
    // Connects and ends without a word, as a window killed or a machine unplugged.
    std::string error;
    const std::unique_ptr<MosquittoLink> bob = MosquittoLink::connect(local(broker.port()), {}, kCode, kBob, error);
    ::_exit(bob ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::vector<RoomMessage> heard = heardUntilFrom(*ann, kBob);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().payload, R"({"t":"gone"})");
}

TEST(MosquittoLinkTest, ABrokerThatComesBackIsConnectedToAgainAndTheRoomIsTold) {
  testing::LocalBroker broker;
  std::unique_ptr<MosquittoLink> ann = connected(broker.port(), kAnn);
  ASSERT_TRUE(ann);
  ASSERT_TRUE(ann->takeConnected());
  broker.stop();
  ASSERT_TRUE(eventually([&] { return !ann->connected(); }));
  EXPECT_FALSE(ann->publish("{}")) << "nothing is queued while not connected";
  broker.start();
  ASSERT_TRUE(eventually([&] { return ann->connected(); })) << "not reconnected within 10 s";
  EXPECT_TRUE(ann->takeConnected()) << "a new connection says hello again";
  std::unique_ptr<MosquittoLink> bob = connected(broker.port(), kBob);
  ASSERT_TRUE(bob && ann->publish("{}"));
  EXPECT_FALSE(heardUntilFrom(*bob, kAnn).empty()) << "subscribed again";
}

TEST(MosquittoLinkTest, ABrokerThatCannotBeReachedIsOneLine) {
  const int port = testing::freeLocalPort();
  std::string error;
  EXPECT_EQ(MosquittoLink::connect(local(port), {}, kCode, kAnn, error), nullptr);
  EXPECT_EQ(error.rfind("cannot reach the broker at mqtt://127.0.0.1:" + std::to_string(port), 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(MosquittoLink::connect(local(1883, false, "no-such-host.invalid"), {}, kCode, kAnn, error), nullptr);
  EXPECT_EQ(error, "the broker's host no-such-host.invalid is not known");
}

TEST(MosquittoLinkTest, ARefusedLoginIsOneLineWithoutThePassword) {
  testing::TempFolder passwords;
  const std::string file = passwords / "passwd";
  ASSERT_EQ(std::system(("mosquitto_passwd -c -b " + testing::shellQuoted(file) + " ann right-one").c_str()), 0);
  testing::LocalBroker broker("allow_anonymous false\npassword_file " + file + "\n");
  std::string error;
  EXPECT_EQ(MosquittoLink::connect(local(broker.port()), {"ann", "wrong-one", ""}, kCode, kAnn, error), nullptr);
  EXPECT_EQ(error.rfind("the broker at mqtt://127.0.0.1:" + std::to_string(broker.port()) + " refused the login as user 'ann'", 0), 0u) << error;
  EXPECT_EQ(error.find("wrong-one"), std::string::npos) << error;
  EXPECT_EQ(MosquittoLink::connect(local(broker.port()), {}, kCode, kAnn, error), nullptr);
  EXPECT_NE(error.find("refused the login without a user name"), std::string::npos) << error;
  EXPECT_NE(MosquittoLink::connect(local(broker.port()), {"ann", "right-one", ""}, kCode, kAnn, error), nullptr) << error;
}

/// A certificate authority and the broker's certificate for `name`, made by openssl in `folder`.
void makeCertificates(const testing::TempFolder& folder, const std::string& authority, const std::string& name) {
  const std::string f = testing::shellQuoted(folder.path());
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
  const std::string commands =
      "cd " + f + " && openssl req -x509" + ec + "-keyout " + authority + ".key -out " + authority +
      ".pem -subj /CN=" + authority + " -days 2 && openssl req" + ec + "-keyout broker.key -out broker.csr -subj /CN=" +
      name + " && printf 'subjectAltName=DNS:" + name + "\\n' >names && openssl x509 -req -in broker.csr -CA " +
      authority + ".pem -CAkey " + authority + ".key -CAcreateserial -out broker.pem -days 2 -extfile names";
  ASSERT_EQ(std::system(("{ " + commands + "; } >" + f + "/openssl.log 2>&1").c_str()), 0) << testing::fileText(folder / "openssl.log");
}

TEST(MosquittoLinkTest, TheBrokersCertificateIsCheckedAgainstItsAuthorityAndItsName) {
  testing::TempFolder certificates;
  makeCertificates(certificates, "room-ca", "localhost");
  testing::TempFolder stranger;
  makeCertificates(stranger, "other-ca", "localhost");
  testing::LocalBroker broker("allow_anonymous true\ncafile " + certificates / "room-ca.pem" + "\ncertfile " +
                              certificates / "broker.pem" + "\nkeyfile " + certificates / "broker.key" + "\n");
  std::string error;
  const BrokerLogin ours{"", "", certificates / "room-ca.pem"};
  EXPECT_NE(MosquittoLink::connect(local(broker.port(), true, "localhost"), ours, kCode, kAnn, error), nullptr) << error;
  struct Case { BrokerAddress address; BrokerLogin login; const char* what; };
  const Case cases[] = {
      {local(broker.port(), true, "localhost"), {"", "", stranger / "other-ca.pem"}, "another authority"},
      {local(broker.port(), true, "127.0.0.1"), ours, "another name"},
      {local(broker.port(), true, "localhost"), {}, "the system's authorities"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MosquittoLink::connect(c.address, c.login, kCode, kAnn, error), nullptr) << c.what;
    EXPECT_EQ(error.rfind("the broker's certificate at " + c.address.text() + " is not accepted", 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  EXPECT_EQ(MosquittoLink::connect(local(broker.port(), true, "localhost"), {"", "", certificates / "missing.pem"}, kCode,
                                   kAnn, error),
            nullptr);
  EXPECT_NE(error.find("--room-ca: "), std::string::npos) << error;
}

}  // namespace
}  // namespace brax
