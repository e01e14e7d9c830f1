// The real brax binary asked for a room whose broker it cannot use: one line
// a person can act on and the exit code, before any window opens (these run
// without a display), and nothing of the password in what it says.

#include <gtest/gtest.h>

#include <fstream>

#include "support/binary_run.h"
#include "support/local_broker.h"

namespace brax::testing {
namespace {

constexpr const char* kCode = "abcde-fghij-kmnpq-rstuv";

TEST(WindowRoomTest, ABrokerThatCannotBeUsedIsOneLineBeforeAnyWindow) {
  TempFolder folder;
  const std::string unreachable = "mqtt://127.0.0.1:" + std::to_string(freeLocalPort());
  std::ofstream(folder / "pw") << "hunter2-secret\n";
  TempFolder passwords;
  ASSERT_EQ(std::system(("mosquitto_passwd -c -b " + shellQuoted(passwords / "passwd") + " ann right-one").c_str()), 0);
  LocalBroker guarded("allow_anonymous false\npassword_file " + passwords / "passwd" + "\n");
  const std::string guardedUrl = "mqtt://127.0.0.1:" + std::to_string(guarded.port());
  struct Case { std::vector<std::string> args; std::string environment; int exitCode; std::string start; };
  const Case cases[] = {
      {{"--room-open", "--room-broker", unreachable}, "", 1, "brax: cannot reach the broker at " + unreachable},
      {{"--room-join", kCode, "--room-seats", "2", "--room-broker", unreachable}, "", 1,
       "brax: cannot reach the broker at " + unreachable},
      {{"--room-open", "--room-broker", guardedUrl, "--room-user", "ann", "--room-password-file", folder / "pw"}, "", 1,
       "brax: the broker at " + guardedUrl + " refused the login as user 'ann'"},
      {{"--room-open", "--room-broker", guardedUrl, "--room-user", "ann"}, "BRAX_ROOM_PASSWORD=hunter2-secret", 1,
       "brax: the broker at " + guardedUrl + " refused the login as user 'ann'"},
      {{"--room-open"}, "", 2, "brax: --room-open needs a broker: --room-broker mqtt://HOST:PORT"},
      {{"--room-join", std::string("https://brax.example.org/#room=") + kCode + "&broker=ws://127.0.0.1:9001",
        "--room-seats", "2"},
       "", 2, "brax: the link's broker 'ws://127.0.0.1:9001' is a broker for the page"},
      {{"--room-open", "--room-broker", unreachable, "--room-user", "ann", "--room-password-file", folder / "nothing"},
       "", 2, "brax: --room-password-file: "},
  };
  for (const Case& c : cases) {
    const BinaryOutcome run = runBrax(folder, c.args, c.environment + " DISPLAY=");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.start << ": " << run.err;
    EXPECT_EQ(run.err.rfind(c.start, 0), 0u) << run.err;
    EXPECT_EQ(lineCount(run.err), 1u) << run.err;
    EXPECT_EQ(run.err.find("hunter2"), std::string::npos) << run.err;
  }
}

TEST(WindowRoomTest, TheSettingsFilesBrokerIsTheRoomsWhenTheCommandLineNamesNone) {
  TempFolder folder;
  const std::string unreachable = "mqtt://127.0.0.1:" + std::to_string(freeLocalPort());
  std::filesystem::create_directories(folder / "config/brax");
  std::ofstream(folder / "config/brax/settings.conf") << "room-broker = " << unreachable << "\n";
  const BinaryOutcome run = runBrax(folder, {"--room-open"}, "DISPLAY=");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.err.rfind("brax: cannot reach the broker at " + unreachable, 0), 0u) << run.err;
  std::ofstream(folder / "config/brax/settings.conf", std::ios::trunc) << "room-broker = ws://x:1\n";
  const BinaryOutcome bad = runBrax(folder, {"--room-open"}, "DISPLAY=");
  EXPECT_EQ(bad.exitCode, 2) << bad.err;
  EXPECT_EQ(bad.err.rfind("brax: the settings file's room-broker 'ws://x:1' is a broker for the page", 0), 0u) << bad.err;
}

}  // namespace
}  // namespace brax::testing
