#pragma once
// A script as read: the steps it gives the machine, its limits, and what its
// `seed` and `recording` lines said. script_reader.h reads one from text,
// script_writer.h writes its lines, commands.h says what each command does.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace brax {

/// Limits of a script. They keep a mistaken argument (a binary file, a typo
/// of a few zeros) from hanging or exhausting the machine.
/// Far beyond any hand-written or generated test, and room for a recording
/// of hours of play with the mouse moving all the time (about 25 bytes for
/// each of its 60 moves a second).
constexpr std::size_t kMaxScriptBytes = 32 * 1024 * 1024;
constexpr std::size_t kMaxScriptLineBytes = 4096;     // room for long `type` and `random` lines
constexpr double kMaxWaitMs = 3600.0 * 1000.0;        // one hour: long soaks, but no accidental eternity
/// `click` holds the button down this long, long enough for any poll loop to see it.
constexpr double kClickHoldMs = 50.0;
/// A line tied to a poll names one the program would reach by itself: a far
/// poll would keep a host busy polling towards it (at about a million polls
/// a second, a hundred billion would take a day), so a recording is held to
/// what its own play can explain. A poll is at most kPollsWithoutPlayedTime,
/// and kPollsPerPlayedMs more for each ms of play of the latest `@MS` up to
/// its line, and never past kMaxPoll. A window or page polls far slower than
/// that: every poll that finds nothing sleeps until its next frame or event.
/// A million polls is hours of a still screen and about a second of polling
/// in the script host; a thousand per ms is a poll every microsecond, faster
/// than a host that asks the system for its events can poll even when it
/// does not sleep (a window with keys waiting unread while the program reads
/// only the mouse).
constexpr std::uint64_t kPollsWithoutPlayedTime = 1'000'000;
constexpr std::uint64_t kPollsPerPlayedMs = 1000;
/// The highest poll a line may name: days of play at the window's pace, and
/// about a minute of polling towards it in the script host.
constexpr std::uint64_t kMaxPoll = 100'000'000ULL;
/// The highest poll a line may name when the latest `@MS` up to it is `playedMs`.
std::uint64_t pollsWithinReach(std::uint64_t playedMs);
/// The recording format this program writes and reads.
constexpr int kRecordingFormat = 1;

/// The most steps a script may give: as many as a script of kMaxScriptBytes
/// has lines of the shortest input ("at 5 up"), so no recording reaches it,
/// while a file of long `type` lines (each character a step) is held to it.
/// With a step in 80 bytes a script holds at most about 340 MB.
constexpr std::size_t kMaxScriptSteps = kMaxScriptBytes / 8;

/// One thing the script does to the machine. Kept small: a recording has a
/// step for nearly every line, and a script may have millions of them; what
/// few steps carry (a file name, random values) is kept beside them in the
/// Script.
struct ScriptStep {
  enum class Kind : std::uint8_t {
    key,      // push key() into the keyboard buffer
    move,     // pointer to (x, y)
    press,    // button `button` down, first moving to (x, y) when `moveFirst`
    release,  // button `button` up
    touch,    // button `button` down from a touch screen: until the program has read it
    random,   // queue Script::valuesOf(step) for randomUnit
    shot,     // screenshot to Script::pathOf(step)
    state,    // state dump to Script::pathOf(step)
    hint,     // the coach's hint as JSON to Script::pathOf(step)
    check,    // compare machineCheck with `check`
  };
  Kind kind = Kind::key;
  std::uint8_t button = 0;  // kLeftButton, kRightButton or kMiddleButton
  bool moveFirst = false;
  bool betweenPolls = false;
  int line = 0;  // where it was written, for messages
  int x = 0;
  int y = 0;
  std::uint32_t check = 0;
  /// Which of the Script's paths or random value lists a shot, state or random step has.
  std::uint32_t payload = 0;
  /// When set, the step runs this long after the step before it, settled or
  /// not; otherwise it runs once the program has settled.
  std::optional<double> afterMs;
  /// For `at` and `after` lines: the input poll the step belongs to. It runs
  /// at that poll (or, with `betweenPolls`, while the program waits after it)
  /// instead of when the program has settled.
  std::optional<std::uint64_t> atPoll;
  /// `@MS`: program time when the input was played, for watching at its pace.
  std::optional<double> playedAtMs;

  /// What readKey returns for a key step: one character, or 0 and a scan code.
  std::string key() const { return std::string(keyBytes_, keyLength_); }
  /// Sets it (at most two bytes).
  void setKey(const std::string& key);

 private:
  char keyBytes_[2] = {0, 0};
  std::uint8_t keyLength_ = 0;
};

/// A script's steps. A deque grows without moving what it holds, so that a
/// large script is never held twice while it is read.
using ScriptSteps = std::deque<ScriptStep>;

/// What a `recording` line says.
struct RecordingHeader {
  int format = 0;
  std::string version;  // the brax version that made it
  int line = 0;
};

struct Script {
  std::string name;  // the file it came from, for messages
  ScriptSteps steps;
  /// A `wait` after the last step: the run goes on at least this long after it.
  std::optional<double> finalWaitMs;
  /// The lines that hold a step or a wait, in order: what is counted when the
  /// program ends before the script does.
  std::vector<int> stepLines;
  std::optional<std::uint64_t> seed;  // a `seed` line
  int seedLine = 0;
  std::optional<RecordingHeader> recording;
  /// The file names of the shot and state steps, and the values of the
  /// random steps, by their steps' payload.
  std::vector<std::string> paths;
  std::vector<std::vector<double>> randomValues;

  const std::string& pathOf(const ScriptStep& step) const { return paths[step.payload]; }
  const std::vector<double>& valuesOf(const ScriptStep& step) const { return randomValues[step.payload]; }
};

}  // namespace brax
