// Output files appear whole or not at all.

#include "platform/output/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace brax {
namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file. Tests that
// expect "" therefore also accept a missing path.
std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Reports success only when fwrite takes every byte; a short count makes the callback return
// false. An empty text succeeds, since 0 equals 0. The callback's own reason parameter is unnamed
// because this writer never gives one.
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
  // The callback writes some bytes before it fails, so the old content survives only if those
  // bytes went somewhere other than the target. Its reason ends up after the "cannot write <path>:
  // " prefix in the caller's error.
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
  // The nameless temporary shows nowhere; the named one (where the file
  // system has no nameless files) is the only entry until the commit.
  for (const auto temporary : {AtomicFile::Temporary::namelessWherePossible, AtomicFile::Temporary::named}) {
    const bool named = temporary == AtomicFile::Temporary::named;
    {
      // The inner scope ends without a commit, so the destructor alone has to clear away the
      // temporary.
      AtomicFile file;
      ASSERT_TRUE(file.open(path, error, temporary)) << error;
      std::fputs("partial", file.file());
      // Nothing exists at the path yet, so this reads "" because the open fails, not because a
      // file is empty.
      EXPECT_EQ(contentOf(path), "");
      EXPECT_EQ(folder.entryCount(), named ? 1u : 0u);
    }
    EXPECT_EQ(folder.entryCount(), 0u) << "destroyed without a commit: the temporary is gone";
    AtomicFile file;
    ASSERT_TRUE(file.open(path, error, temporary));
    // The text is short enough to sit in the stdio buffer, and the file object is still alive when
    // the content is compared. The comparison holds only if commit itself gets the buffered bytes
    // out.
    std::fputs(named ? "named" : "nameless", file.file());
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_EQ(contentOf(path), named ? "named" : "nameless");
    EXPECT_EQ(folder.entryCount(), 1u);
    EXPECT_FALSE(file.commit(error)) << "a second commit has nothing to commit";
    // The second pass expects an empty folder again; a leftover file would put its entry counts
    // one too high.
    std::filesystem::remove(path);
  }
}

// The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky. If
// stat fails the test is marked failed but goes on, and the zeroed struct gives mode 0.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(AtomicFileTest, ANewFileHasTheUmasksModeAndAReplacedOneKeepsItsOwn) {
  testing::TempFolder folder;
  std::string error;
  for (const auto temporary : {AtomicFile::Temporary::namelessWherePossible, AtomicFile::Temporary::named}) {
    // One object serves three rounds of open and commit, so this also checks that it can be opened
    // again after a commit.
    AtomicFile file;
    ASSERT_TRUE(file.open(folder / "private.txt", error, temporary)) << error;
    ASSERT_TRUE(file.commit(error)) << error;
    // Under a umask of 022 a new file would get 0644, so 0640 shows that the mode came from the
    // replaced file.
    ASSERT_EQ(chmod((folder / "private.txt").c_str(), 0640), 0);
    ASSERT_TRUE(file.open(folder / "private.txt", error, temporary)) << error;
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_EQ(modeOf(folder / "private.txt"), 0640u) << "a replaced file keeps its mode";
    // The umask can be read only by setting it, so it is set to 0 and put straight back. Left at
    // 0, it would give the new file other bits than the expected value allows. A mask of 022
    // leaves 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(file.open(folder / "new.txt", error, temporary)) << error;
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_EQ(modeOf(folder / "new.txt"), 0666u & ~mask) << "a new file gets what the umask leaves";
    std::filesystem::remove(folder / "new.txt");
    std::filesystem::remove(folder / "private.txt");
  }
}

TEST(AtomicFileTest, ALinkToAFileReplacesTheFileAndStaysALink) {
  testing::TempFolder folder;
  std::filesystem::create_directory(folder / "real");
  std::ofstream(folder / "real/target.txt") << "old";
  // A relative link target is resolved from the folder that holds the link, not from the working
  // directory.
  std::filesystem::create_symlink("real/target.txt", folder / "link.txt");
  std::filesystem::create_symlink("real/gone.txt", folder / "dangling.txt");
  std::string error;
  ASSERT_TRUE(writeText(folder / "link.txt", "new", error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
  EXPECT_EQ(contentOf(folder / "real/target.txt"), "new");
  // The three entries are real, link.txt and dangling.txt.
  EXPECT_EQ(folder.entryCount(), 3u) << "no temporary beside the link";
  EXPECT_FALSE(writeText(folder / "dangling.txt", "x", error));
  EXPECT_EQ(error, "cannot write " + (folder / "dangling.txt") + ": it is a link to a missing file");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.txt"));
  // Creating a link does not need its target to exist, so loop-a can be made before loop-b closes
  // the circle.
  std::filesystem::create_symlink("loop-b.txt", folder / "loop-a.txt");
  std::filesystem::create_symlink("loop-a.txt", folder / "loop-b.txt");
  EXPECT_FALSE(writeText(folder / "loop-a.txt", "x", error));
  EXPECT_EQ(error, "cannot write " + (folder / "loop-a.txt") + ": it is a link in a loop");
}

TEST(AtomicFileTest, AReplacedFileKeepsItsOwnerWhereThatMayBeKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  testing::TempFolder folder;
  std::string error;
  std::ofstream(folder / "theirs.txt") << "old";
  constexpr uid_t kNobody = 65534;  // Debian's nobody and nogroup
  // The test runs as root, so a replacement that did not take over the old owner would belong to
  // root.
  ASSERT_EQ(::chown((folder / "theirs.txt").c_str(), kNobody, kNobody), 0);
  ASSERT_TRUE(writeText(folder / "theirs.txt", "new", error)) << error;
  struct stat info {};
  ASSERT_EQ(::stat((folder / "theirs.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNobody);
}

// A named temporary must not outlive a process that a signal ends: the
// process is a child, ended by the signal while the temporary exists.
TEST(AtomicFileTest, ASignalThatEndsTheProcessRemovesANamedTemporary) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    testing::TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      AtomicFile file;
      std::string error;
      // _exit runs no destructors or exit handlers, so the child cannot clean up by the normal
      // route or run on into the parent's checks. The codes 3, 4 and 5 show up in the parent's
      // failure message and tell which step was reached.
      if (!file.open(folder / "out.wav", error, AtomicFile::Temporary::named)) _exit(3);
      std::fputs("part", file.file());
      std::fflush(file.file());
      // Proves that the temporary exists before the signal; otherwise the parent's final count of
      // 0 would show nothing.
      if (folder.entryCount() != 1) _exit(4);
      ::raise(signal);
      _exit(5);  // not reached: the signal's default action ends the process
    }
    int status = 0;
    // The folder may be counted only after the child has ended.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << strsignal(signal) << ": exit " << WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
    }
    EXPECT_EQ(folder.entryCount(), 0u) << strsignal(signal) << ": the temporary is gone";
  }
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
  // None of the failed writes may leave a temporary, not even the one aimed at the folder itself.
  EXPECT_EQ(folder.entryCount(), 0u);
}

}  // namespace
}  // namespace brax
