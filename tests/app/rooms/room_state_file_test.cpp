// What the window keeps of a room: this machine's id and dice key, private
// to its owner, read back by a window started again, and nothing taken from
// a file that is not sound.

#include "app/rooms/room_state_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <gtest/gtest.h>

#include "support/binary_run.h"
#include "support/temp_folder.h"

namespace brax {
namespace {

constexpr const char* kCode = "abcdefghijkmnpqrstuv";

unsigned modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

TEST(RoomStateFileTest, AWindowStartedAgainIsTheSameMachineWithTheSameDiceKey) {
  testing::TempFolder home;
  const std::string folder = home / "brax/rooms";
  std::string warning;
  const RoomIdentity first = keptRoomIdentity(folder, kCode, warning);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(first.machineId.size(), 12u);
  EXPECT_NE(first.diceKey, (std::array<std::uint8_t, 32>{})) << "the key comes from the system's random source";
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(folder + "/" + kCode), 0600u);
  const RoomIdentity again = keptRoomIdentity(folder, kCode, warning);
  EXPECT_EQ(again.machineId, first.machineId);
  EXPECT_EQ(again.diceKey, first.diceKey);
  const RoomIdentity otherRoom = keptRoomIdentity(folder, "bcdefghijkmnpqrstuvw", warning);
  EXPECT_NE(otherRoom.machineId, first.machineId);
  EXPECT_NE(otherRoom.diceKey, first.diceKey);
}

TEST(RoomStateFileTest, AFileThatIsNotSoundGivesANewIdentity) {
  RoomIdentity identity;
  identity.machineId = "abcdefghijkm";
  identity.diceKey.fill(0xa5);
  const std::string good = formatRoomIdentity(kCode, identity);
  RoomIdentity read;
  ASSERT_TRUE(parseRoomIdentity(good, read));
  EXPECT_EQ(read.machineId, identity.machineId);
  EXPECT_EQ(read.diceKey, identity.diceKey);
  const std::string key = "dice-key = " + std::string(64, 'a') + "\n";
  const char* bad[] = {
      "",
      "machine = abcdefghijkm\n",                       // no key
      "machine = abcdefghijkl\n",                       // l is not in the alphabet
      "machine = ../../etc/x\n",
      "machine = abcdefghijk\n",                        // too short
      "machine = abcdefghijkm\ndice-key = 00\n",        // key too short
      "machine = abcdefghijkm\nsomething = else\n",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(parseRoomIdentity(text, read)) << text;
  }
  EXPECT_FALSE(parseRoomIdentity("machine = abcdefghijkm\ndice-key = " + std::string(63, 'a') + "g\n", read));
  EXPECT_TRUE(parseRoomIdentity("machine = abcdefghijkm\n" + key, read));

  testing::TempFolder home;
  const std::string folder = home / "rooms";
  std::string warning;
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  std::ofstream(folder + "/" + kCode) << "machine = abcdefghijkm\n";
  const RoomIdentity fresh = keptRoomIdentity(folder, kCode, warning);
  EXPECT_EQ(warning, "");
  EXPECT_NE(fresh.machineId, "abcdefghijkm");
  EXPECT_TRUE(parseRoomIdentity(testing::fileText(folder + "/" + kCode), read)) << "written whole again";
}

TEST(RoomStateFileTest, ALinkInThePlaceOfTheFileIsNeverFollowed) {
  testing::TempFolder home;
  const std::string folder = home / "rooms";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string elsewhere = home / "elsewhere";
  RoomIdentity planted;
  planted.machineId = "abcdefghijkm";
  std::ofstream(elsewhere) << formatRoomIdentity(kCode, planted);
  ASSERT_EQ(::symlink(elsewhere.c_str(), (folder + "/" + kCode).c_str()), 0);
  std::string warning;
  const RoomIdentity identity = keptRoomIdentity(folder, kCode, warning);
  EXPECT_NE(identity.machineId, planted.machineId) << "a planted identity was taken through a link";
  EXPECT_EQ(testing::fileText(elsewhere), formatRoomIdentity(kCode, planted)) << "written through the link";
}

TEST(RoomStateFileTest, AFolderThatCannotBeWrittenWarnsOnceAndThePlayGoesOn) {
  testing::TempFolder home;
  std::ofstream(home / "rooms") << "a file where the folder would be\n";
  std::string warning;
  const RoomIdentity identity = keptRoomIdentity(home / "rooms", kCode, warning);
  EXPECT_EQ(identity.machineId.size(), 12u);
  EXPECT_NE(warning.find("cannot be kept"), std::string::npos) << warning;
  EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
}

TEST(RoomStateFileTest, TheFolderIsBesideTheSettingsFile) {
  EXPECT_EQ(roomStateFolder("/x/config", "/home/ann"), "/x/config/brax/rooms");
  EXPECT_EQ(roomStateFolder(nullptr, "/home/ann"), "/home/ann/.config/brax/rooms");
  EXPECT_EQ(roomStateFolder(nullptr, nullptr), "");
}

}  // namespace
}  // namespace brax
