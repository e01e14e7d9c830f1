#pragma once
// The script language of the headless host, read and checked whole before
// anything runs, so that a bad line stops the run before the program starts.
//
// One command per line; blank lines and lines starting with # are skipped:
//   key K           one key: a printable character or a key name (Esc, F1, ...)
//   type TEXT       each character of the rest of the line as one key
//   move X Y        the pointer to screen pixel (X, Y)
//   down [BUTTON]   press left, right or middle (left when not named)
//   up [BUTTON]     release it
//   click X Y [BUTTON]  move, press, 50 ms of program time, release
//   wait MS         the next step runs MS ms of program time after the one before
//   random V ...    the next randomUnit calls return these values (0 <= V < 1)
//   shot FILE       the screen as an indexed PNG
//   state FILE      the machine and the game as JSON

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brax {

/// Limits of a script. They keep a mistaken argument (a binary file, a typo
/// of a few zeros) from hanging or exhausting the machine.
constexpr std::size_t kMaxScriptBytes = 1024 * 1024;  // far beyond any hand-written or generated test
constexpr std::size_t kMaxScriptLineBytes = 4096;     // room for long `type` and `random` lines
constexpr double kMaxWaitMs = 3600.0 * 1000.0;        // one hour: long soaks, but no accidental eternity
/// `click` holds the button down this long, long enough for any poll loop to see it.
constexpr double kClickHoldMs = 50.0;

/// One thing the script does to the machine.
struct ScriptStep {
  enum class Kind {
    key,      // push `key` into the keyboard buffer
    move,     // pointer to (x, y)
    press,    // button `button` down, first moving to (x, y) when `moveFirst`
    release,  // button `button` up
    random,   // queue `values` for randomUnit
    shot,     // screenshot to `path`
    state,    // state dump to `path`
  };
  Kind kind = Kind::key;
  int line = 0;  // where it was written, for messages
  /// When set, the step runs this long after the step before it, settled or
  /// not; otherwise it runs once the program has settled.
  std::optional<double> afterMs;
  std::string key;  // what readKey returns for it: one character, or 0 and a scan code
  int x = 0;
  int y = 0;
  bool moveFirst = false;
  int button = 0;  // kLeftButton, kRightButton or kMiddleButton
  std::vector<double> values;
  std::string path;
};

struct Script {
  std::string name;  // the file it came from, for messages
  std::vector<ScriptStep> steps;
  /// A `wait` after the last step: the run goes on at least this long after it.
  std::optional<double> finalWaitMs;
};

/// Parses script text. `name` is used in messages ("NAME:LINE: what").
/// Returns false with `error` set at the first bad line.
bool parseScript(std::string_view text, const std::string& name, Script& script, std::string& error);

/// Reads the file at `path` and parses it. Refuses a missing or unreadable
/// file, a directory, a file over kMaxScriptBytes, NUL bytes, invalid UTF-8
/// and lines over kMaxScriptLineBytes, with `error` naming the file (and line).
bool readScript(const std::string& path, Script& script, std::string& error);

/// What readKey returns for the key written as `name` in a script ("r",
/// "Enter", "F1"); nullopt for an unknown name. Names are case-insensitive.
std::optional<std::string> keyForName(std::string_view name);

}  // namespace brax
