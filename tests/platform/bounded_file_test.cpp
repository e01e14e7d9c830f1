// Reading a whole file with a limit on its size: refused when larger, and a
// device without a size read no further than one byte past the limit.

#include "platform/bounded_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace brax {
namespace {

TEST(BoundedFileTest, AFileUpToTheLimitIsReadWholeAndALargerOneIsRefused) {
  testing::TempFolder folder;
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read below.
  std::ofstream(folder / "exact.txt") << std::string(1024, 'a');
  std::ofstream(folder / "over.txt") << std::string(1025, 'a');
  const BoundedRead exact = readBoundedFile(folder / "exact.txt", 1024);
  EXPECT_EQ(exact.outcome, BoundedRead::Outcome::read);
  EXPECT_EQ(exact.text, std::string(1024, 'a'));
  // The limit itself is still allowed, so 1025 bytes is the smallest size refused; the text stays
  // empty rather than holding the first 1024.
  const BoundedRead over = readBoundedFile(folder / "over.txt", 1024);
  EXPECT_EQ(over.outcome, BoundedRead::Outcome::refused);
  EXPECT_EQ(over.why, "larger than 1 KiB");
  EXPECT_EQ(over.text, "");
}

TEST(BoundedFileTest, ADeviceWithoutASizeStopsOneBytePastTheLimit) {
  // This device never reports an end, so only the limit can stop the reading.
  const BoundedRead endless = readBoundedFile("/dev/zero", 32 * 1024 * 1024);
  EXPECT_EQ(endless.outcome, BoundedRead::Outcome::refused);
  EXPECT_EQ(endless.why, "larger than 32 MiB");
  // Here the end comes at once, and an empty result is a successful read, not a missing file.
  const BoundedRead empty = readBoundedFile("/dev/null", 10);
  EXPECT_EQ(empty.outcome, BoundedRead::Outcome::read);
  EXPECT_EQ(empty.text, "");
}

TEST(BoundedFileTest, AMissingFileAFolderAndALinkLoopAreToldApart) {
  testing::TempFolder folder;
  EXPECT_EQ(readBoundedFile(folder / "none.txt", 10).outcome, BoundedRead::Outcome::missing);
  const BoundedRead directory = readBoundedFile(folder.path(), 10);
  EXPECT_EQ(directory.outcome, BoundedRead::Outcome::refused);
  EXPECT_EQ(directory.why, "it is a folder");
  // A link's target is stored as plain text and resolved from the link's own folder, so "b" need
  // not exist yet. The second link closes the circle.
  std::filesystem::create_symlink("b", folder / "a");
  std::filesystem::create_symlink("a", folder / "b");
  const BoundedRead loop = readBoundedFile(folder / "a", 10);
  EXPECT_EQ(loop.outcome, BoundedRead::Outcome::refused);
  EXPECT_EQ(loop.why, "it is a link in a loop");
}

}  // namespace
}  // namespace brax
