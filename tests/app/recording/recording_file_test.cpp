// The recording's file: made whole before it replaces anything, appended in
// whole lines, and cut back to them when a write falls short.

#include "app/recording/recording_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace brax {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RecordingFileTest, TheHeaderReplacesAnOldFileAndLinesAreAppended) {
  testing::TempFolder folder;
  const std::string path = folder / "game.brax";
  std::ofstream(path) << "an older recording\n";
  std::string error;
  std::unique_ptr<RecordingFile> file = RecordingFile::create(path, "recording 1 x\n", error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(contents(path), "recording 1 x\n");
  ASSERT_TRUE(file->append("at 1 key a\nat 1 key b\n", error)) << error;
  EXPECT_EQ(contents(path), "recording 1 x\nat 1 key a\nat 1 key b\n") << "readable at once, while still open";
  file.reset();
  EXPECT_EQ(folder.entryCount(), 1u) << "no temporary left beside it";
}

TEST(RecordingFileTest, AFolderThatIsNotThereIsNamed) {
  testing::TempFolder folder;
  std::string error;
  EXPECT_FALSE(RecordingFile::create(folder / "no/such/game.brax", "x\n", error));
  EXPECT_NE(error.find(folder / "no/such/game.brax"), std::string::npos) << error;
}

TEST(RecordingFileTest, AWriteThatFallsShortLeavesOnlyWholeLines) {
  testing::TempFolder folder;
  const std::string path = folder / "game.brax";
  std::string error;
  std::unique_ptr<RecordingFile> file = RecordingFile::create(path, "recording 1 x\n", error);
  ASSERT_TRUE(file) << error;
  // A file size limit stands in for a full disk: the write stops part way.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 30;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool appended = file->append("at 1 key a\nat 2 key b\nat 3 key c\n", error);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(appended);
  EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
  EXPECT_EQ(contents(path), "recording 1 x\n") << "cut back to the last whole line";
  ASSERT_TRUE(file->append("at 4 key d\n", error)) << error;
  EXPECT_EQ(contents(path), "recording 1 x\nat 4 key d\n");
}

}  // namespace
}  // namespace brax
