// Output files appear whole or not at all.

#include "platform/output/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace brax {
namespace {

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool writeText(const std::string& path, const std::string& text, std::string& error) {
  return writeFileAtomically(path, error, [&](std::FILE* out, std::string&) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
  });
}

TEST(AtomicFileTest, ACommitReplacesTheFileWhole) {
  testing::TempFolder folder;
  const std::string path = folder / "out.txt";
  std::string error;
  ASSERT_TRUE(writeText(path, "first", error)) << error;
  ASSERT_TRUE(writeText(path, "second", error)) << error;
  EXPECT_EQ(contentOf(path), "second");
  EXPECT_EQ(folder.entryCount(), 1u) << "no temporary left beside it";
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  testing::TempFolder folder;
  const std::string path = folder / "out.txt";
  std::string error;
  ASSERT_TRUE(writeText(path, "kept", error));
  EXPECT_FALSE(writeFileAtomically(path, error, [](std::FILE* out, std::string& why) {
    std::fputs("half", out);
    why = "ran out of things to say";
    return false;
  }));
  EXPECT_EQ(error, "cannot write " + path + ": ran out of things to say");
  EXPECT_EQ(contentOf(path), "kept");
  EXPECT_EQ(folder.entryCount(), 1u);
}

TEST(AtomicFileTest, AFileUntilCommittedIsOnlyATemporary) {
  testing::TempFolder folder;
  const std::string path = folder / "stream.bin";
  std::string error;
  {
    AtomicFile file;
    ASSERT_TRUE(file.open(path, error)) << error;
    std::fputs("partial", file.file());
    EXPECT_EQ(contentOf(path), "");
    EXPECT_EQ(folder.entryCount(), 1u);
  }
  EXPECT_EQ(folder.entryCount(), 0u) << "destroyed without a commit: the temporary is gone";
  AtomicFile file;
  ASSERT_TRUE(file.open(path, error));
  std::fputs("whole", file.file());
  ASSERT_TRUE(file.commit(error)) << error;
  EXPECT_EQ(contentOf(path), "whole");
  EXPECT_FALSE(file.commit(error)) << "a second commit has nothing to commit";
}

TEST(AtomicFileTest, PathsThatCannotBeWrittenAreNamed) {
  testing::TempFolder folder;
  struct Case { std::string path; std::string error; };
  const Case cases[] = {
      {folder / "missing/x.txt", "cannot write " + (folder / "missing/x.txt") + ": No such file or directory"},
      {folder.path(), "cannot write " + folder.path() + ": it is a directory"},
      {"", "cannot write : No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(writeText(c.path, "x", error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(folder.entryCount(), 0u);
}

}  // namespace
}  // namespace brax
