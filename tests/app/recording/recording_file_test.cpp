// The recording's file: never written over a file that holds something,
// opened once (a pipe's reader sees one writer), appended in whole lines, cut
// back to them when a write falls short, and synced soon after every write.

#include "app/recording/recording_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include <filesystem>

#include "support/temp_folder.h"

namespace brax {
namespace {

// Tries RecordingFile on real files, links and a pipe, each test in a temporary folder of its own.
// create() takes a path and a header and gives back an owned object, or null with the reason in
// error; append() then adds lines and tells by its result whether they were kept. The file is read
// back through a separate stream, in places while the recording is still open, so a check sees
// what another program would see. Two tests change signal handling or the file size limit, which
// hold for the whole process, and put them back before judging the outcome.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RecordingFileTest, AFileThatHoldsSomethingIsNeverWrittenOver) {
  testing::TempFolder folder;
  const std::string path = folder / "game.brax";
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // refusal() looks: 18 characters and the newline make the 19 in its message.
  std::ofstream(path) << "an older recording\n";
  EXPECT_EQ(RecordingFile::refusal(path), path + " already holds 19 bytes; remove it first, or record to another name "
                                                 "(a recording is never written over)");
  std::string error;
  EXPECT_FALSE(RecordingFile::create(path, "recording 1 x\n", error));
  EXPECT_EQ(error, RecordingFile::refusal(path));
  EXPECT_EQ(contents(path), "an older recording\n");
}

TEST(RecordingFileTest, ANewOrEmptyFileTakesTheHeaderAndLinesAreAppended) {
  testing::TempFolder folder;
  for (const bool empty : {false, true}) {
    const std::string path = folder / (empty ? "empty.brax" : "new.brax");
    // Opening for output creates the file with nothing in it, and a file of 0 bytes counts as free
    // to use.
    if (empty) std::ofstream{path};
    EXPECT_EQ(RecordingFile::refusal(path), "");
    std::string error;
    std::unique_ptr<RecordingFile> file = RecordingFile::create(path, "recording 1 x\n", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(contents(path), "recording 1 x\n");
    ASSERT_TRUE(file->append("at 1 key a\nat 1 key b\n", error)) << error;
    EXPECT_EQ(contents(path), "recording 1 x\nat 1 key a\nat 1 key b\n") << "readable at once, while still open";
  }
  EXPECT_EQ(folder.entryCount(), 2u) << "no temporary left beside them";
}

TEST(RecordingFileTest, ALinkToNothingOrInALoopIsNamedSo) {
  testing::TempFolder folder;
  std::filesystem::create_symlink(folder / "gone.brax", folder / "dangling.brax");
  // A link's target need not exist when the link is made, so loop-a can point at loop-b first. The
  // targets are bare names because a relative target is looked up from the link's own folder.
  std::filesystem::create_symlink("loop-b", folder / "loop-a");
  std::filesystem::create_symlink("loop-a", folder / "loop-b");
  std::string error;
  EXPECT_FALSE(RecordingFile::create(folder / "dangling.brax", "x\n", error));
  EXPECT_EQ(error, folder / "dangling.brax" + ": it is a link to a missing file");
  // An ordinary creating open follows a dangling link and makes its target, so the refusal must
  // also leave gone.brax unmade.
  EXPECT_FALSE(std::filesystem::exists(folder / "gone.brax"));
  EXPECT_FALSE(RecordingFile::create(folder / "loop-a", "x\n", error));
  EXPECT_EQ(error, folder / "loop-a" + ": it is a link in a loop");
}

TEST(RecordingFileTest, APipeIsOpenedOnceSoItsReaderMayLeave) {
  testing::TempFolder folder;
  const std::string path = folder / "pipe";
  // Opening a pipe blocks until the other end is opened too, so the reader and the recording each
  // need a thread of their own.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::signal(SIGPIPE, SIG_IGN);  // as the window runs: a reader gone is a failed write
  // The reader takes the header and leaves, as `head -n 2` would.
  auto reader = std::async(std::launch::async, [&] {
    const int fd = ::open(path.c_str(), O_RDONLY);
    char buffer[64] = {};
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
  });
  auto made = std::async(std::launch::async, [&] {
    std::string error;
    std::unique_ptr<RecordingFile> file = RecordingFile::create(path, "recording 1 x\n", error);
    if (!file) return "not made: " + error;
    while (reader.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) std::this_thread::yield();
    return file->append("at 1 key a\n", error) ? std::string("appended") : error;
  });
  const bool ended = made.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!ended) {
    // A future from std::async waits for its thread when destroyed, so a writer stuck in open
    // would hang the test rather than fail it. Opening the read end without blocking returns at
    // once and gives that writer its reader; it stays open until the writer is done.
    const int unblock = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);  // lets a second open return
    made.wait();
    ::close(unblock);
  }
  // Only now is the writing thread finished; restored earlier, the signal could end the whole
  // process during its append.
  std::signal(SIGPIPE, SIG_DFL);
  ASSERT_TRUE(ended) << "the recording hung on opening the pipe a second time";
  EXPECT_EQ(reader.get(), "recording 1 x\n");
  EXPECT_EQ(made.get(), path + ": Broken pipe");
}

TEST(RecordingFileTest, EveryWriteIsSyncedSoonWithoutAnotherWrite) {
  testing::TempFolder folder;
  std::string error;
  std::unique_ptr<RecordingFile> file = RecordingFile::create(folder / "game.brax", "recording 1 x\n", error);
  ASSERT_TRUE(file) << error;
  for (const char* lines : {"at 1 key a\n", "at 2 key b\nat 2 key c\n"}) {
    ASSERT_TRUE(file->append(lines, error)) << error;
    // A guard against a hang, far above the quarter second it takes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop ends on either condition, so the sizes are compared once more below to tell a sync
    // from a timeout. Nothing is appended meanwhile, so no later write can have caused the sync.
    while (file->syncedSize() < file->size() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(file->syncedSize(), file->size()) << "the last write was never synced";
  }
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
  // The failed append is undone as a whole, even the line that fitted, and the object stays
  // usable: the next line must land at byte 14, with no gap after the header.
  ASSERT_TRUE(file->append("at 4 key d\n", error)) << error;
  EXPECT_EQ(contents(path), "recording 1 x\nat 4 key d\n");
}

}  // namespace
}  // namespace brax
