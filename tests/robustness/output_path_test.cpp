// Output paths given to the real binary that cannot be written, or that are
// unusual but fine: a `shot`, `state` or --audio-out path in a missing
// folder, one that is a directory, one in a folder without write permission,
// a file that may not be written, a file name at the system's length limit, a
// named pipe, the process's own descriptors and devices (/dev/stdout,
// /dev/fd/1, /proc/self/fd/1, /dev/stderr), and runs ended by a signal. A
// failure names the path, exits non-zero and leaves no temporary and no
// half-written file; nothing in /dev or /proc is ever replaced.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/binary_run.h"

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

  /// Runs a bash command line inside the folder; its exit code, or -1.
  int bash(const std::string& commandLine) const {
    const std::string command = "cd " + shellQuoted(folder.path()) + " && exec bash -c " + shellQuoted(commandLine);
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  /// Every entry of the folder for temporaries (TMPDIR of the runs, made by
  /// the first call): it must stay empty.
  std::string temporaries() const {
    std::filesystem::create_directory(folder / "tmp");
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "tmp")) {
      names += entry.path().filename().string() + " ";
    }
    return names;
  }

  TempFolder folder;
};

/// What the shell puts before brax so that it writes into /dev and /proc
/// safely: as root, a private /dev (tests/robustness/private_dev.sh), where
/// a wrong replacement can touch nothing real and is reported with exit 99.
/// Null when that cannot be made.
std::optional<std::string> safeDevicePrefix() {
  if (geteuid() != 0) return std::string();  // replacing anything in /dev is not allowed then
  const std::string wrapper = std::string(BRAX_SOURCE_DIR) + "/tests/robustness/private_dev.sh";
  if (std::system((shellQuoted(wrapper) + " true").c_str()) != 0) return std::nullopt;
  return shellQuoted(wrapper);
}

TEST_F(OutputPathRobustnessTest, DescriptorsAndDevicesAreWrittenIntoNeverReplaced) {
  const std::optional<std::string> wrap = safeDevicePrefix();
  if (!wrap) {
    GTEST_SKIP() << "running as root without a private mount namespace (unshare -m): the real /dev is not risked";
  }
  ASSERT_EQ(temporaries(), "");
  struct Case { std::string path; bool toStderr; bool shot; };
  const Case cases[] = {
      {"/dev/stdout", false, true}, {"/dev/fd/1", false, true},     {"/proc/self/fd/1", false, true},
      {"/dev/stderr", true, true},  {"/dev/stdout", false, false},  {"/proc/self/fd/1", false, false},
      {"/dev/fd/2", true, false},
  };
  for (const Case& c : cases) {
    std::ofstream(folder / "s.script") << "key x\n" << (c.shot ? "shot " + c.path + "\n" : "");
    const std::string brax = "TMPDIR=tmp " + *wrap + " " + shellQuoted(BRAX_BINARY) + " --script s.script" +
                             (c.shot ? "" : " --audio-out " + c.path);
    const std::string magic = c.shot ? "\x89PNG" : "RIFF";
    const std::string what = c.path + (c.shot ? " (shot)" : " (--audio-out)");
    // Redirected to a file: the file gets the content.
    const int code = bash(brax + " </dev/null >out.bin 2>err.bin");
    EXPECT_EQ(code, 0) << what << ": " << fileText(folder / "err.bin");
    const std::string written = fileText(folder / (c.toStderr ? "err.bin" : "out.bin"));
    EXPECT_EQ(written.substr(0, 4), magic) << what << " > file";
    EXPECT_GT(written.size(), 44u) << what;
    if (!c.toStderr) {
      // Into a pipe whose reader stops after 10 bytes: a large WAV then ends
      // the run by SIGPIPE (141 in the shell), as any writer of a pipe.
      const int piped = bash("set -o pipefail; " + brax + " </dev/null 2>err.bin | head -c 10 >head.bin");
      EXPECT_TRUE(piped == 0 || piped == 128 + SIGPIPE) << what << " | head: exit " << piped;
      EXPECT_EQ(fileText(folder / "head.bin"), written.substr(0, 10)) << what << " | head";
    }
    EXPECT_EQ(temporaries(), "") << what;
  }
  EXPECT_EQ(folder.entryCount(), 5u) << listing();  // the script, tmp and the three captures
}

TEST_F(OutputPathRobustnessTest, WithoutAFolderForTheTemporaryTheMessageNamesIt) {
  const BinaryOutcome outcome = runBrax(folder, {"--script", script("key x\n"), "--audio-out", "/dev/null"},
                                        "TMPDIR=/nonexistent/tmp");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "brax: cannot write /dev/null: its temporary cannot be made in /nonexistent/tmp (TMPDIR): "
                         "No such file or directory\n");
}

/// Starts brax in the folder without waiting for it (TMPDIR is the folder's tmp).
pid_t startBrax(const TempFolder& folder, const std::vector<std::string>& args) {
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.path().c_str()) != 0) _exit(127);
    setenv("TMPDIR", "tmp", 1);
    const int quiet = ::open("/dev/null", O_RDWR);
    dup2(quiet, 0);
    dup2(quiet, 1);
    dup2(quiet, 2);
    std::vector<char*> argv = {const_cast<char*>(BRAX_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(BRAX_BINARY, argv.data());
    _exit(127);
  }
  return child;
}

// A run ended by a signal leaves no temporary: not beside the sound file, not
// in TMPDIR, not beside a named pipe nobody reads.
TEST_F(OutputPathRobustnessTest, ARunEndedByASignalLeavesNoTemporary) {
  // Three hours of program time: far more sound than is written before the signal.
  const std::string longRun = script("key x\nwait 3600000\nkey x\nwait 3600000\nkey x\nwait 3600000\n");
  ASSERT_EQ(temporaries(), "");
  ASSERT_EQ(mkfifo((folder / "shot.png").c_str(), 0644), 0);
  std::ofstream(folder / "fifo.script") << "key x\nshot shot.png\n";
  struct Case { int signal; std::vector<std::string> args; std::string what; };
  const Case cases[] = {
      {SIGINT, {"--script", longRun, "--audio-out", "game.wav"}, "SIGINT, sound beside"},
      {SIGTERM, {"--script", longRun, "--audio-out", "game.wav"}, "SIGTERM, sound beside"},
      {SIGHUP, {"--script", longRun, "--audio-out", "game.wav"}, "SIGHUP, sound beside"},
      {SIGTERM, {"--script", longRun, "--audio-out", "/dev/null"}, "SIGTERM, sound in TMPDIR"},
      {SIGTERM, {"--script", "fifo.script"}, "SIGTERM, a shot blocked on a pipe"},
  };
  for (const Case& c : cases) {
    const pid_t child = startBrax(folder, c.args);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << c.what << ": the run ended before the signal";
    kill(child, c.signal);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.what << ": status " << status;
    EXPECT_EQ(folder.entryCount(), 4u) << c.what << ": " << listing();  // the scripts, the pipe, tmp
    EXPECT_EQ(temporaries(), "") << c.what;
  }
  // SIGPIPE: three seconds of sound (far more than a pipe holds) into a pipe whose reader has gone.
  std::ofstream(folder / "short.script") << "key x\nwait 3000\n";
  const int piped = bash("set -o pipefail; TMPDIR=tmp " + shellQuoted(BRAX_BINARY) +
                         " --script short.script --audio-out /dev/stdout | head -c 10 >/dev/null");
  EXPECT_EQ(piped, 128 + SIGPIPE);
  EXPECT_EQ(temporaries(), "") << "SIGPIPE";
}

struct stat statOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

TEST_F(OutputPathRobustnessTest, ANewFileHasTheUmasksModeAndAReplacedOneKeepsItsOwn) {
  const std::string shot = script("shot a.png\nstate a.json\n");
  for (const auto& [mask, mode] : {std::pair{"077", 0600u}, std::pair{"022", 0644u}, std::pair{"002", 0664u}}) {
    const BinaryOutcome outcome =
        runBrax(folder, {"--script", shot, "--audio-out", "a.wav"}, std::string("umask ") + mask + " &&");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    for (const char* name : {"a.png", "a.json", "a.wav"}) {
      EXPECT_EQ(statOf(folder / name).st_mode & 07777, mode) << name << " under umask " << mask;
      std::filesystem::remove(folder / name);
    }
  }
  std::ofstream(folder / "kept.png") << "old";
  ASSERT_EQ(chmod((folder / "kept.png").c_str(), 0600), 0);
  const BinaryOutcome outcome = runBrax(folder, {"--script", script("shot kept.png\n")}, "umask 022 &&");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(statOf(folder / "kept.png").st_mode & 07777, 0600u) << "a replaced file keeps its mode";
  EXPECT_EQ(fileText(folder / "kept.png").substr(0, 4), "\x89PNG");
}

/// What runs a command as the user nobody from root, or empty when nothing can.
std::string asNobody() {
  if (std::system("command -v setpriv >/dev/null && getent passwd nobody >/dev/null") == 0) {
    return "setpriv --reuid=nobody --regid=nogroup --clear-groups";
  }
  if (std::system("command -v runuser >/dev/null && getent passwd nobody >/dev/null") == 0) {
    return "runuser -u nobody --";
  }
  return "";
}

// A file its user may not write is refused, as `echo x > file` would refuse
// it, although the folder would allow a rename over it.
TEST_F(OutputPathRobustnessTest, AFileThatMayNotBeWrittenIsRefusedAsARedirectionWould) {
  std::string user;
  if (geteuid() == 0) {
    user = asNobody();
    if (user.empty()) GTEST_SKIP() << "running as root and neither setpriv nor runuser can run as nobody";
  }
  ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
  std::ofstream(folder / "s.script") << "shot ro.png\n";
  for (const char* name : {"ro.png", "ro.wav"}) {
    std::ofstream(folder / name) << "kept";
    ASSERT_EQ(chmod((folder / name).c_str(), 0444), 0);
  }
  ASSERT_NE(bash(user + " sh -c 'echo x > ro.png' 2>/dev/null"), 0) << "the shell itself refuses it";
  struct Case { std::vector<std::string> options; std::string message; };
  const Case cases[] = {
      {{}, "brax: s.script:1: cannot write ro.png: Permission denied\n"},
      {{"--audio-out", "ro.wav"}, "brax: cannot write ro.wav: Permission denied\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--script", "s.script"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const BinaryOutcome outcome = runBrax(folder, args, user);
    EXPECT_EQ(outcome.exitCode, 1) << c.message;
    EXPECT_EQ(outcome.err, c.message);
  }
  EXPECT_EQ(fileText(folder / "ro.png"), "kept");
  EXPECT_EQ(fileText(folder / "ro.wav"), "kept");
  EXPECT_EQ(folder.entryCount(), 3u) << listing();
}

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
      EXPECT_TRUE(nlohmann::json::accept(fileText(folder / "good.json"))) << c.line;
    }
    std::filesystem::remove(folder / "good.json");
  }
}

TEST_F(OutputPathRobustnessTest, AFolderWithoutWritePermissionIsNamed) {
  std::string user;  // as root, a folder of mode 555 is still writable: the runs are nobody's then
  if (geteuid() == 0) {
    user = asNobody();
    if (user.empty()) GTEST_SKIP() << "running as root and neither setpriv nor runuser can run as nobody";
  }
  ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
  std::filesystem::create_directory(folder / "locked");
  chmod((folder / "locked").c_str(), 0555);
  for (const std::string line : {"shot locked/a.png", "state locked/a.json"}) {
    const BinaryOutcome outcome = runBrax(folder, {"--script", script(line + "\n")}, user);
    EXPECT_EQ(outcome.exitCode, 1) << line;
    EXPECT_NE(outcome.err.find("Permission denied"), std::string::npos) << outcome.err;
  }
  const BinaryOutcome audio =
      runBrax(folder, {"--script", script("key a\n"), "--audio-out", "locked/a.wav"}, user);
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
