// What the command line asks of a room: the options, how they go together,
// the seats, the code or link to join, and where the broker comes from.

#include "app/rooms/room_request.h"

#include <gtest/gtest.h>

#include "app/options.h"
#include "rooms/room_codes.h"

namespace brax {
namespace {

constexpr const char* kCode = "abcde-fghij-kmnpq-rstuv";
constexpr const char* kBareCode = "abcdefghijkmnpqrstuv";

bool parsed(const std::vector<std::string>& args, Options& options, std::string& error) {
  return parseOptions(args, options, error);
}

TEST(RoomRequestTest, TheOpenerAndTheJoinerAsTheyAreAskedFor) {
  Options options;
  std::string error;
  ASSERT_TRUE(parsed({"--room-open", "--room-broker", "mqtt://127.0.0.1:18830", "--players", "3", "--computer",
                      "2:gentle"},
                     options, error))
      << error;
  EXPECT_TRUE(options.room.open);
  EXPECT_EQ(options.room.players, 3);
  EXPECT_EQ(options.room.seats, std::vector<int>{1}) << "the lowest seat the computer does not play";
  EXPECT_EQ(options.seatPlan.players, 3) << "the computer types the room's count";
  EXPECT_EQ(options.room.brokerAddress.port, 18830);

  ASSERT_TRUE(parsed({"--room-open", "--computer", "1:bold"}, options, error)) << error;
  EXPECT_EQ(options.room.players, kDefaultRoomPlayers);
  EXPECT_EQ(options.room.seats, std::vector<int>{2});

  ASSERT_TRUE(parsed({"--room-join", "ABCDE-FGHIJ-KMNPQ-RSTUV", "--room-seats", "3,2", "--room-user", "ann",
                      "--room-password-file", "pw", "--room-ca", "ca.pem", "--room-save", "game.brax"},
                     options, error))
      << error;
  EXPECT_EQ(options.room.code, kBareCode);
  EXPECT_FALSE(options.room.open);
  EXPECT_EQ(options.room.seats, (std::vector<int>{2, 3}));
  EXPECT_EQ(options.room.user, "ann");
  EXPECT_EQ(options.room.passwordFile, "pw");
  EXPECT_EQ(options.room.caFile, "ca.pem");
  EXPECT_EQ(options.room.savePath, "game.brax");
}

TEST(RoomRequestTest, AMachineMayFollowTheGameWithoutASeat) {
  for (const char* none : {"none", ""}) {
    Options options;
    std::string error;
    ASSERT_TRUE(parsed({"--room-join", kCode, "--room-seats", none}, options, error)) << error;
    EXPECT_TRUE(options.room.watching);
    EXPECT_TRUE(options.room.seats.empty());
    ASSERT_TRUE(parsed({"--room-open", "--room-seats", none, "--computer", "1:gentle"}, options, error)) << error;
    EXPECT_TRUE(options.room.seats.empty()) << "the opener is given no seat of its own";
  }
}

TEST(RoomRequestTest, BadRoomCommandLinesSayWhatIsWrongInOneLine) {
  struct Case { std::vector<std::string> args; std::string error; };
  const std::string code = kCode;
  const Case cases[] = {
      {{"--room-open", "--room-join", code}, "--room-open and --room-join do not go together (the opener is in its room already)"},
      {{"--room-broker", "mqtt://b:1"}, "--room-broker works only with --room-open or --room-join"},
      {{"--room-seats", "1"}, "--room-seats works only with --room-open or --room-join"},
      {{"--room-save", "x"}, "--room-save works only with --room-open or --room-join"},
      {{"--room-join", "abc", "--room-seats", "1"},
       "--room-join: 'abc' is no room code (20 letters and digits, as xxxxx-xxxxx-xxxxx-xxxxx) nor a link with room="},
      {{"--room-join", code}, "--room-join needs --room-seats (the seats you play here: 2, or 2,3; none to follow the game)"},
      {{"--room-join", code, "--room-seats", "0"}, "--room-seats: 0 is outside 1..6 (seats are 1 to 6, separated by commas: 1,3; or none)"},
      {{"--room-join", code, "--room-seats", "1,,2"}, "--room-seats: '' is not a whole number (seats are 1 to 6, separated by commas: 1,3; or none)"},
      {{"--room-join", code, "--room-seats", "2,2"}, "--room-seats: seat 2 is given twice"},
      {{"--room-open", "--room-seats", "3"}, "--room-seats: seat 3 is beyond the room's 2 players (--players)"},
      {{"--room-open", "--computer", "1:gentle", "--room-seats", "1"}, "--room-seats: seat 1 is the computer's (--computer)"},
      {{"--room-join", code, "--room-seats", "2", "--computer", "1:gentle"},
       "--computer goes with --room-open: the computer's seats sit at the opener's machine"},
      {{"--room-open", "--seed", "4"}, "--seed does not go with a room (the room's dice are thrown by every machine together)"},
      {{"--room-join", code, "--no-mouse"},
       "--no-mouse does not go with a room (every machine of a room plays the same game, with a mouse)"},
      {{"--room-open", "--record", "x.brax"}, "--record does not go with a room (--room-save keeps the room's game)"},
      {{"--room-open", "--replay", "x.brax"}, "--replay does not go with a room (a room plays its own game)"},
      {{"--room-open", "--room-password-file", "pw"},
       "--room-password-file needs --room-user (the broker takes a password with a user name)"},
      {{"--room-open", "--room-broker", "mqtt://b:1", "--room-ca", "ca.pem"}, "--room-ca goes with an mqtts:// broker (TLS)"},
      {{"--room-open", "--room-user", ""}, "--room-user: the user name is empty"},
      {{"--room-open", "--room-broker", "ws://b:9001"},
       "--room-broker: 'ws://b:9001' is a broker for the page (WebSockets); the window needs mqtt://HOST:PORT or mqtts://HOST:PORT"},
      {{"--script", "s", "--room-open"}, "--room-open works only in the window, not with --script"},
      {{"--players", "3"}, "--players works only with --computer (the seats the computer plays) or --room-open"},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    EXPECT_FALSE(parsed(c.args, options, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(RoomRequestTest, AJoinedLinkGivesTheCodeAndItsBrokerWhenTheWindowCanUseIt) {
  struct Case { std::string link; std::string settingsBroker; std::string problem; int port; };
  const std::string page = std::string("https://brax.example.org/#room=") + kCode;
  const Case cases[] = {
      {page + "&broker=mqtt%3A%2F%2F127.0.0.1%3A1884", "", "", 1884},
      {page + "&broker=mqtt://127.0.0.1:1885", "", "", 1885},
      {page + "&broker=ws%3A%2F%2F127.0.0.1%3A9001", "mqtt://127.0.0.1:1886", "", 1886},
      {page + "&broker=wss://b.example.org", "",
       "the link's broker 'wss://b.example.org' is a broker for the page (WebSockets); the window needs mqtt://HOST:PORT "
       "or mqtts://HOST:PORT; give the same broker's MQTT address with --room-broker", 0},
      {page, "", "--room-join needs a broker: --room-broker mqtt://HOST:PORT, or room-broker in the settings file", 0},
      {page, "mqtt://b.example.org", "", 1883},
      {page, "nonsense", "the settings file's room-broker 'nonsense' is not mqtt://HOST:PORT or mqtts://HOST:PORT", 0},
  };
  for (const Case& c : cases) {
    RoomRequest room;
    std::string why;
    ASSERT_TRUE(parseRoomJoin(c.link, room, why)) << c.link << ": " << why;
    EXPECT_EQ(room.code, kBareCode) << c.link;
    EXPECT_EQ(settleRoomBroker(room, c.settingsBroker), c.problem) << c.link;
    if (c.problem.empty()) {
      EXPECT_EQ(room.brokerAddress.port, c.port) << c.link;
    }
  }
}

TEST(RoomRequestTest, TheCommandLinesBrokerComesBeforeTheLinksAndTheSettingsFiles) {
  Options options;
  std::string error;
  ASSERT_TRUE(parsed({"--room-join", std::string("x#room=") + kCode + "&broker=mqtt://l:1", "--room-seats", "2",
                      "--room-broker", "mqtt://c:2"},
                     options, error))
      << error;
  EXPECT_EQ(settleRoomBroker(options.room, "mqtt://s:3"), "");
  EXPECT_EQ(options.room.brokerAddress.host, "c");
  options.room.broker.clear();
  EXPECT_EQ(settleRoomBroker(options.room, "mqtt://s:3"), "");
  EXPECT_EQ(options.room.brokerAddress.host, "l");
}

}  // namespace
}  // namespace brax
