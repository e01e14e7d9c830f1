/*
 * Checks that the two-player table is solved once, stored under the user's cache folder and read
 * back on the next call, and that a damaged file is replaced. Each test points XDG_CACHE_HOME at
 * its own temporary folder, so the real cache is not touched and the first call finds no table.
 * The note filled by each call tells which path was taken.
 */
#include "strategy/table_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "strategy/table_file.h"
#include "support/temp_folder.h"

namespace brax::strategy {
namespace {

constexpr int kShortGame = 600;  // solved in moments

class TableCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied at once, because the setenv below may invalidate the pointer from getenv. hadOld_
    // keeps an unset variable apart from an empty one, so TearDown can restore either.
    saved_ = old ? old : "";
    hadOld_ = old != nullptr;
    setenv("XDG_CACHE_HOME", folder_.path().c_str(), 1);
  }
  void TearDown() override {
    if (hadOld_) {
      setenv("XDG_CACHE_HOME", saved_.c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
  }
  testing::TempFolder folder_;
  std::string saved_;
  bool hadOld_ = false;
};

TEST_F(TableCacheTest, SolvedOnceThenRead) {
  EXPECT_EQ(tableCachePath(kShortGame), folder_.path() + "/brax/two-player-600.brxw");
  std::string note;
  const TwoPlayerTable solved = cachedTwoPlayerTable(2, &note, kShortGame);
  EXPECT_NE(note.find("solved"), std::string::npos) << note;
  const TwoPlayerTable read = cachedTwoPlayerTable(2, &note, kShortGame);
  EXPECT_NE(note.find("read from"), std::string::npos) << note;
  // A 32-bit quantum is about 2.3e-10 and fits this tolerance; a 16-bit one, about 1.5e-5, would
  // not.
  for (std::size_t i = 0; i < solved.values().size(); ++i) EXPECT_NEAR(read.values()[i], solved.values()[i], 1e-9);
}

TEST_F(TableCacheTest, ADamagedCacheIsSolvedAnewNeverUsed) {
  std::vector<std::uint8_t> bytes = encodeTable(solveTwoPlayer(kShortGame, 2), 32);
  bytes[bytes.size() / 2] ^= 0x01;
  ASSERT_TRUE(writeBytes(tableCachePath(kShortGame), bytes));
  std::string note;
  const TwoPlayerTable table = cachedTwoPlayerTable(2, &note, kShortGame);
  EXPECT_NE(note.find("checksum"), std::string::npos) << note;
  EXPECT_NE(note.find("now written"), std::string::npos) << note;
  const auto again = readBytes(tableCachePath(kShortGame));
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(decodeTable(*again).has_value());
  EXPECT_GT(table.chance(0, 0), 0.5);
}

}  // namespace
}  // namespace brax::strategy
