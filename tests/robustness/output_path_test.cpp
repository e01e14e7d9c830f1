// Output paths given to the real binary that cannot be written, or that are
// unusual but fine: a `shot`, `state` or --audio-out path in a missing
// folder, one that is a directory, one in a folder without write permission,
// a file name at the system's length limit, and a named pipe. A failure names
// the path, exits non-zero and leaves no temporary and no half-written file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "robustness/binary_run.h"

namespace brax::testing {
namespace {

/// The longest file name most file systems take (NAME_MAX).
constexpr std::size_t kLongestName = 255;

class OutputPathRobustnessTest : public ::testing::Test {
 protected:
  std::string script(const std::string& text) {
    std::ofstream(folder / "s.script") << text;
    return "s.script";
  }
  /// Every entry of the folder by name, so a leftover temporary shows in a failure.
  std::string listing() const {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names += entry.path().filename().string() + " ";
    }
    return names;
  }

  TempFolder folder;
};

TEST_F(OutputPathRobustnessTest, AnUnwritablePathIsNamedAndLeavesNothingBehind) {
  std::filesystem::create_directory(folder / "taken.json");
  struct Case { std::string line; std::vector<std::string> options; std::string path; std::string why; };
  const Case cases[] = {
      {"state missing/a.json", {}, "missing/a.json", "No such file or directory"},
      {"state taken.json", {}, "taken.json", "it is a directory"},
      {"shot taken.json", {}, "taken.json", "it is a directory"},
      {"key a", {"--audio-out", "missing/a.wav"}, "missing/a.wav", "No such file or directory"},
      {"key a", {"--audio-out", "taken.json"}, "taken.json", "it is a directory"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--script", script("state good.json\n" + c.line + "\nstate never.json\n")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const BinaryOutcome outcome = runBrax(folder, args);
    EXPECT_EQ(outcome.exitCode, 1) << c.line;
    EXPECT_EQ(lineCount(outcome.err), 1u) << outcome.err;
    EXPECT_NE(outcome.err.find("cannot write " + c.path + ": " + c.why), std::string::npos) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "never.json")) << c.line << ": the run stopped at the failure";
    // Only the script, the directory and (when the run got that far) a whole first state.
    const bool ranFirstStep = c.options.empty();
    EXPECT_EQ(folder.entryCount(), ranFirstStep ? 3u : 2u) << c.line << ": " << listing();
    if (ranFirstStep) {
      EXPECT_NO_THROW((void)nlohmann::json::parse(fileText(folder / "good.json"))) << c.line;
    }
    std::filesystem::remove(folder / "good.json");
  }
}

TEST_F(OutputPathRobustnessTest, AFolderWithoutWritePermissionIsNamed) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root: a folder of mode 555 is still writable";
  std::filesystem::create_directory(folder / "locked");
  chmod((folder / "locked").c_str(), 0555);
  for (const std::string& line : {"shot locked/a.png", "state locked/a.json"}) {
    const BinaryOutcome outcome = runBrax(folder, {"--script", script(line + "\n")});
    EXPECT_EQ(outcome.exitCode, 1) << line;
    EXPECT_NE(outcome.err.find("Permission denied"), std::string::npos) << outcome.err;
  }
  const BinaryOutcome audio = runBrax(folder, {"--script", script("key a\n"), "--audio-out", "locked/a.wav"});
  EXPECT_EQ(audio.exitCode, 1);
  EXPECT_NE(audio.err.find("cannot write locked/a.wav: Permission denied"), std::string::npos) << audio.err;
  EXPECT_TRUE(std::filesystem::is_empty(folder / "locked"));
}

TEST_F(OutputPathRobustnessTest, ASoundFileOfAFailedRunIsWholeAndValid) {
  const BinaryOutcome outcome =
      runBrax(folder, {"--script", script("type 2\nwait 300\nshot missing/a.png\n"), "--audio-out", "a.wav"});
  EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
  const std::string wav = fileText(folder / "a.wav");
  ASSERT_GE(wav.size(), 44u) << listing();
  const auto word = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(wav[at + static_cast<std::size_t>(i)]);
    return v;
  };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(word(4), wav.size() - 8) << "the RIFF size covers the whole file";
  EXPECT_EQ(word(40), wav.size() - 44) << "the data size covers every sample";
  EXPECT_EQ(folder.entryCount(), 2u) << listing();
}

// A file name of 254 characters is a good name, but the temporary beside it
// (the name with six more characters) is too long for the file system.
TEST_F(OutputPathRobustnessTest, AFileNameAtTheLengthLimitIsWritten) {
  const std::string shot = std::string(kLongestName - 4, 'a') + ".png";
  const std::string state = std::string(kLongestName - 5, 'b') + ".json";
  const BinaryOutcome outcome = runBrax(folder, {"--script", script("shot " + shot + "\nstate " + state + "\n")});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / shot)) << listing();
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / state)) << listing();
}

/// Reads a named pipe without blocking until the writer is gone and `done` is set.
std::string drainPipe(const std::string& path, const std::atomic<bool>& done) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return {};
  std::string got;
  char buffer[65536];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 50);
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      got.append(buffer, static_cast<std::size_t>(n));
    } else if (done) {
      break;
    }
  }
  ::close(fd);
  return got;
}

// A named pipe (or a device such as /dev/null) is written into; renaming a
// temporary over it would replace it with an ordinary file, and as root
// would replace /dev/null itself.
TEST_F(OutputPathRobustnessTest, ANamedPipeIsWrittenIntoNotReplaced) {
  const std::string pipe = folder / "sound.wav";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  std::atomic<bool> done{false};
  std::string received;
  std::thread reader([&] { received = drainPipe(pipe, done); });
  const BinaryOutcome outcome = runBrax(folder, {"--script", script("type 2\n"), "--audio-out", "sound.wav"});
  done = true;
  reader.join();
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  struct stat info {};
  ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced by an ordinary file";
  EXPECT_EQ(received.substr(0, 4), "RIFF") << "the sound went through the pipe";
}

}  // namespace
}  // namespace brax::testing
