#include "platform/script_language/script_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/bounded_file.h"
#include "platform/display.h"
#include "platform/hex_text.h"
#include "platform/mouse.h"
#include "platform/printable.h"
#include "platform/script_language/commands.h"
#include "platform/script_language/key_names.h"
#include "platform/script_language/real_number.h"
#include "platform/utf8.h"
#include "platform/whole_number.h"

namespace brax {

std::uint64_t pollsWithinReach(std::uint64_t playedMs) {
  // With 2000 ms played this gives 1,000,000 + 2,000,000 = 3,000,000; from 99,000 ms on, kMaxPoll
  // is the limit. The product cannot overflow for times up to kMaxPlayedMs.
  return std::min(kMaxPoll, kPollsWithoutPlayedTime + kPollsPerPlayedMs * playedMs);
}

namespace {

bool isPrintableAscii(char c) { return c > ' ' && c < 0x7f; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

/// One character of a script line for a message: itself in quotes when it can
/// be seen, with its code point when it is not plain ASCII ("'é' (U+00E9)").
std::string described(std::string_view character) {
  const unsigned int code = utf8CodePoint(character);
  const std::string hex = "U+" + hexText(code, 4, HexLetters::upper);
  if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return hex;  // a control character would garble the message
  const std::string quoted = "'" + std::string(character) + "'";
  return code < 0x80 ? quoted : quoted + " (" + hex + ")";
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The words are views into `text`, not copies, so they live no longer than the text does. A blank
// text gives an empty list.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> result;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) result.push_back(text.substr(start, i - start));
  }
  return result;
}

/// The largest `@MS`: ten years of program time.
constexpr std::uint64_t kMaxPlayedMs = 10ULL * 365 * 24 * 3600 * 1000;
/// The highest recording format a `recording` line may name.
constexpr std::uint64_t kMaxRecordingFormat = 1'000'000;

/// Parses the words of one line into steps, by the command table. Errors are
/// the "what" of a message; the caller adds the file and line.
class LineParser {
 public:
  LineParser(std::string_view line, int lineNumber) : line_(line), lineNumber_(lineNumber) {}

  bool parse(Script& script, std::optional<double>& pendingWait, std::string& error) {
    const std::vector<std::string_view> w = words(line_);
    args_.assign(w.begin() + 1, w.end());
    const CommandSpec* spec = commandNamed(w.front());
    if (spec == nullptr) {
      error = "unknown command '" + std::string(w.front()) + "' (known: " + commandNameList() + ")";
      return false;
    }
    spec_ = spec;
    switch (spec->command) {
      case Command::seed: return parseSeed(script, error);
      case Command::recording: return parseRecording(script, error);
      case Command::at:
      case Command::after: return parseTiedToPoll(script, error);
      case Command::type: return parseType(script.steps, error);
      case Command::click: return parseClick(script.steps, error);
      case Command::wait: return parseWait(pendingWait, error);
      case Command::random: return parseRandom(script, error);
      case Command::shot: return parsePath(ScriptStep::Kind::shot, script, error);
      case Command::state: return parsePath(ScriptStep::Kind::state, script, error);
      case Command::hint: return parsePath(ScriptStep::Kind::hint, script, error);
      default: return parseInput(script.steps, error);
    }
  }

 private:
  std::string name() const { return std::string(spec_->name); }

  /// The commands that may also follow `at P` or `after P`: input, and a check.
  bool parseInput(ScriptSteps& steps, std::string& error) {
    switch (spec_->command) {
      case Command::key: return parseKey(steps, error);
      case Command::move: return parseMove(steps, error);
      case Command::down: return parseButton(ScriptStep::Kind::press, steps, error);
      case Command::up: return parseButton(ScriptStep::Kind::release, steps, error);
      case Command::touch: return parseButton(ScriptStep::Kind::touch, steps, error);
      case Command::check: return parseCheck(steps, error);
      default: return false;  // the table ties no other command to a poll
    }
  }

  bool parseSeed(Script& script, std::string& error) {
    if (!argumentCount(1, 1, error)) return false;
    if (script.seed) {
      error = name() + ": the seed was already fixed on line " + std::to_string(script.seedLine);
      return false;
    }
    std::uint64_t seed = 0;
    std::string why;
    if (!wholeNumber(args_[0], 0, UINT64_MAX, seed, why)) {
      error = name() + ": '" + std::string(args_[0]) + "' is not a whole number from 0 to 18446744073709551615";
      return false;
    }
    script.seed = seed;
    script.seedLine = lineNumber_;
    return true;
  }

  bool parseRecording(Script& script, std::string& error) {
    if (!argumentCount(2, 2, error)) return false;
    if (script.recording) {
      error = name() + ": given twice (first on line " + std::to_string(script.recording->line) + ")";
      return false;
    }
    // Looks at steps, not lines: a `seed` or a `wait` may still stand above the `recording` line.
    if (!script.steps.empty()) {
      error = name() + ": must come before the first step";
      return false;
    }
    std::uint64_t format = 0;
    if (!number(args_[0], "FORMAT", 1, kMaxRecordingFormat, format, error)) return false;
    // The cast to int loses nothing because number() has held the format to kMaxRecordingFormat. A
    // format other than kRecordingFormat is stored here, not refused.
    script.recording = RecordingHeader{static_cast<int>(format), std::string(args_[1]), lineNumber_};
    return true;
  }

  // `at P[@MS] INPUT` and `after P[@MS] INPUT`: the input of the rest of the
  // line, tied to an input poll instead of to the program settling.
  bool parseTiedToPoll(Script& script, std::string& error) {
    ScriptSteps& steps = script.steps;
    const bool atPoll = spec_->command == Command::at;
    const std::string where = name();
    const std::string usageText = where + " POLL[@MS] " + tiedCommandList(atPoll);
    if (args_.size() < 2) {
      error = where + ": missing value (" + usageText + ")";
      return false;
    }
    const std::string_view pollAndTime = args_[0];
    const std::size_t atSign = pollAndTime.find('@');
    std::uint64_t poll = 0;
    if (!number(pollAndTime.substr(0, atSign), "POLL", 0, kMaxPoll, poll, error)) return false;
    std::optional<double> playedAt;
    if (atSign != std::string_view::npos) {
      std::uint64_t ms = 0;
      if (!number(pollAndTime.substr(atSign + 1), "MS", 0, kMaxPlayedMs, ms, error)) return false;
      playedAt = static_cast<double>(ms);
    }
    const CommandSpec* tied = tiedCommandNamed(args_[1], atPoll);
    if (tied == nullptr) {
      error = where + ": '" + std::string(args_[1]) + "' cannot be tied to a poll (" + usageText + ")";
      return false;
    }
    spec_ = tied;
    args_.erase(args_.begin(), args_.begin() + 2);
    const std::size_t before = steps.size();
    // Random values tied to a poll are queued there (a room's dice at the poll of their throw).
    if (!(tied->command == Command::random ? parseRandom(script, error) : parseInput(steps, error))) return false;
    for (std::size_t i = before; i < steps.size(); ++i) {
      steps[i].atPoll = poll;
      steps[i].betweenPolls = !atPoll;
      steps[i].playedAtMs = playedAt;
    }
    return true;
  }

  bool parseCheck(ScriptSteps& steps, std::string& error) {
    if (!argumentCount(1, 1, error)) return false;
    const std::string_view text = args_[0];
    std::uint32_t value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The length test makes leading zeros compulsory: "0000ffff" is 65535, while "ffff" is
    // refused. from_chars takes no 0x prefix, so "0x00ffff" stops at the x and fails the test of
    // `end`.
    if (text.size() != 8 || status != std::errc{} || end != text.data() + text.size()) {
      error = name() + ": '" + std::string(text) + "' is not 8 hex digits";
      return false;
    }
    ScriptStep s = step(ScriptStep::Kind::check);
    s.check = value;
    steps.push_back(std::move(s));
    return true;
  }

  ScriptStep step(ScriptStep::Kind kind) const {
    ScriptStep s;
    s.kind = kind;
    s.line = lineNumber_;
    return s;
  }

  bool argumentCount(std::size_t least, std::size_t most, std::string& error) const {
    if (args_.size() < least) {
      error = name() + ": missing value (" + usage(*spec_) + ")";
      return false;
    }
    if (args_.size() > most) {
      // args_[most] is the first word too many, so the message points at the place where the line
      // goes wrong.
      error = name() + ": unexpected '" + std::string(args_[most]) + "' (" + usage(*spec_) + ")";
      return false;
    }
    return true;
  }

  /// The whole number `what` of the command, from `lowest` to `highest`.
  bool number(std::string_view text, std::string_view what, std::uint64_t lowest, std::uint64_t highest,
              std::uint64_t& value, std::string& error) const {
    std::string why;
    if (wholeNumber(text, lowest, highest, value, why)) return true;
    error = name() + ": " + std::string(what) + " " + why;
    return false;
  }

  // Reads args_[first] and args_[first + 1] unchecked, so the caller must have counted the
  // arguments first. The highest coordinates are one less than the screen's size, and x and y stay
  // as they were unless both are valid.
  bool point(std::size_t first, int& x, int& y, std::string& error) const {
    std::uint64_t vx = 0, vy = 0;
    if (!number(args_[first], "X", 0, kScreenWidth - 1, vx, error)) return false;
    if (!number(args_[first + 1], "Y", 0, kScreenHeight - 1, vy, error)) return false;
    x = static_cast<int>(vx);
    y = static_cast<int>(vy);
    return true;
  }

  bool buttonNamed(std::string_view text, std::uint8_t& button, std::string& error) const {
    const std::optional<int> named = buttonForName(text);
    if (!named) {
      error = name() + ": unknown button '" + std::string(text) + "' (" + buttonNameList() + ")";
      return false;
    }
    button = static_cast<std::uint8_t>(*named);
    return true;
  }

  bool parseKey(ScriptSteps& steps, std::string& error) {
    if (!argumentCount(1, 1, error)) return false;
    std::optional<std::string> key = keyForName(args_[0]);
    if (!key) {
      error = name() + ": unknown key '" + std::string(args_[0]) + "' (a printable character, or " + keyNameList() + ")";
      return false;
    }
    ScriptStep s = step(ScriptStep::Kind::key);
    // keyForName gives one or two bytes, so setKey cuts nothing off.
    s.setKey(*key);
    steps.push_back(std::move(s));
    return true;
  }

  /// The rest of the line after the command's name and one blank.
  std::string_view restOfLine() const {
    // Works on the raw line, not on args_, to keep the spacing: for "type", two blanks and "a b",
    // one blank goes and the other stays as part of the text. It takes spec_'s name to be the
    // first word of the line, so it does not fit a command tied to a poll, whose line starts with
    // `at` or `after`.
    std::string_view text = line_;
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    text.remove_prefix(spec_->name.size());
    if (!text.empty()) text.remove_prefix(1);
    return text;
  }

  bool parseType(ScriptSteps& steps, std::string& error) {
    // The text is the rest of the line after the command and one blank, spaces kept.
    const std::string_view text = restOfLine();
    if (text.empty()) {
      error = name() + ": missing text (" + usage(*spec_) + ")";
      return false;
    }
    for (std::string_view rest = text; !rest.empty();) {
      // The line is valid UTF-8 by now, so a character is never cut.
      const std::size_t length = utf8SequenceLength(rest);
      const std::string_view character = rest.substr(0, length);
      rest.remove_prefix(length);
      // A tab is refused as well, though it counts as a blank between words; the message shows it
      // as U+0009.
      if (length == 1 && (isPrintableAscii(character[0]) || character[0] == ' ')) continue;
      error = name() + ": cannot type " + described(character) +
              " (printable ASCII characters and spaces only; use key for the others)";
      return false;
    }
    // One key step each, so every key is handled before the next arrives and
    // a long text never overflows the 15-key buffer.
    for (char c : text) {
      ScriptStep s = step(ScriptStep::Kind::key);
      s.setKey(std::string(1, c));
      steps.push_back(std::move(s));
    }
    return true;
  }

  bool parseMove(ScriptSteps& steps, std::string& error) {
    if (!argumentCount(2, 2, error)) return false;
    ScriptStep s = step(ScriptStep::Kind::move);
    if (!point(0, s.x, s.y, error)) return false;
    steps.push_back(std::move(s));
    return true;
  }

  bool parseButton(ScriptStep::Kind kind, ScriptSteps& steps, std::string& error) {
    if (!argumentCount(0, 1, error)) return false;
    ScriptStep s = step(kind);
    s.button = kLeftButton;
    // Without an argument the left button set above stays.
    if (!args_.empty() && !buttonNamed(args_[0], s.button, error)) return false;
    steps.push_back(std::move(s));
    return true;
  }

  bool parseClick(ScriptSteps& steps, std::string& error) {
    if (!argumentCount(2, 3, error)) return false;
    // A click becomes two steps. The press carries the position and moves there first; the release
    // follows kClickHoldMs later without waiting for the program to settle. A wait before the
    // click goes to the press, so it does not replace the release's own delay.
    ScriptStep press = step(ScriptStep::Kind::press);
    press.moveFirst = true;
    press.button = kLeftButton;
    if (!point(0, press.x, press.y, error)) return false;
    if (args_.size() == 3 && !buttonNamed(args_[2], press.button, error)) return false;
    ScriptStep release = step(ScriptStep::Kind::release);
    release.button = press.button;
    release.afterMs = kClickHoldMs;
    steps.push_back(std::move(press));
    steps.push_back(std::move(release));
    return true;
  }

  // Adds no step: the time is kept in `pendingWait` until parseScript gives it to the next step or
  // makes it the script's final wait.
  bool parseWait(std::optional<double>& pendingWait, std::string& error) {
    if (!argumentCount(1, 1, error)) return false;
    std::uint64_t ms = 0;
    if (!number(args_[0], "MS", 0, static_cast<std::uint64_t>(kMaxWaitMs), ms, error)) return false;
    // Waits in a row add up; the total is still held to the limit.
    const double total = pendingWait.value_or(0.0) + static_cast<double>(ms);
    if (total > kMaxWaitMs) {
      error = name() + ": waits in a row add up to more than " + std::to_string(static_cast<long long>(kMaxWaitMs)) +
              " ms";
      return false;
    }
    pendingWait = total;
    return true;
  }

  bool parseRandom(Script& script, std::string& error) {
    if (args_.empty()) {
      error = name() + ": missing value (" + usage(*spec_) + ")";
      return false;
    }
    ScriptStep s = step(ScriptStep::Kind::random);
    std::vector<double> values;
    for (std::string_view text : args_) {
      double value = 0;
      bool whole = false;
      const std::errc status = parseReal(text, value, whole);
      // Asked first, because a number too small to hold comes back as 0 with an error status and
      // would otherwise be reported as outside the range. 1e400 has the same status but goes on to
      // the range message below.
      if (whole && status == std::errc::result_out_of_range && tooCloseToZero(text)) {
        error = name() + ": " + std::string(text) +
                " is too close to 0 to be held (the smallest value above 0 is about 4.9e-324); write 0";
        return false;
      }
      const bool infinityOrNan = status == std::errc{} && !std::isfinite(value);
      if (!whole || infinityOrNan || (status != std::errc{} && status != std::errc::result_out_of_range)) {
        error = name() + ": '" + std::string(text) + "' is not a number";
        return false;
      }
      // 0.99999999999999999 (17 nines) is read as exactly 1.0, and a plain range message would
      // puzzle whoever wrote a value below 1. Text such as "1.0" starts with neither 0 nor a point
      // and gets the range message.
      if (value == 1.0 && text.find_first_of("eE") == std::string_view::npos && (text[0] == '0' || text[0] == '.')) {
        // Written below 1, but nearer to 1 than to the largest value below it.
        error = name() + ": " + std::string(text) +
                " rounds to 1, outside 0 <= V < 1 (the largest value below 1 is 0.9999999999999999)";
        return false;
      }
      // The status is tested as well as the value, so a number that did not fit a double is never
      // stored.
      if (status != std::errc{} || !(value >= 0.0 && value < 1.0)) {
        error = name() + ": " + std::string(text) + " is outside 0 <= V < 1";
        return false;
      }
      values.push_back(value);
    }
    // The size before the push is the index of the list about to be added, which is how valuesOf
    // finds it. Nothing may be removed from or put in front of randomValues afterwards.
    s.payload = static_cast<std::uint32_t>(script.randomValues.size());
    script.randomValues.push_back(std::move(values));
    script.steps.push_back(s);
    return true;
  }

  bool parsePath(ScriptStep::Kind kind, Script& script, std::string& error) {
    // Takes the rest of the line instead of args_, so a file name may contain blanks: `shot my
    // file.png` names "my file.png". Blanks at either end are dropped.
    const std::string_view path = trim(restOfLine());
    if (path.empty()) {
      error = name() + ": missing file name (" + usage(*spec_) + ")";
      return false;
    }
    ScriptStep s = step(kind);
    // An index into script.paths, which shot, state and hint steps share.
    s.payload = static_cast<std::uint32_t>(script.paths.size());
    script.paths.emplace_back(path);
    script.steps.push_back(s);
    return true;
  }

  // A view into the script's text, which must outlive the parser; args_ points into it too.
  std::string_view line_;
  int lineNumber_;
  // The command whose arguments are being read. parse sets it before any helper uses it, and
  // parseTiedToPoll changes it to the tied command.
  const CommandSpec* spec_ = nullptr;
  std::vector<std::string_view> args_;
};

// The start of a message, such as "play.txt:12: ".
std::string at(const std::string& name, int line) { return name + ":" + std::to_string(line) + ": "; }

/// What the lines tied to polls have said so far.
struct PollTrack {
  std::optional<std::uint64_t> lastOrder;  // poll * 2, + 1 for `after`
  std::uint64_t latestPlayedMs = 0;        // the latest `@MS` so far
};

// Steps tied to polls come in the program's order: poll P's own input, then
// what came while it waited after P, then poll P + 1. A `wait` cannot time
// them. And each is a poll the recording's own play can reach by the time it
// was played (see kPollsWithoutPlayedTime): a far poll would keep every host
// that replays it busy polling towards it.
bool pollInOrderAndReach(const ScriptSteps& steps, std::size_t first,
                         const std::optional<double>& pendingWait, PollTrack& track, std::string& error) {
  // Lines that added no step, and steps not tied to a poll, pass without touching the track.
  // Looking at the first new step is enough, because parseTiedToPoll gives the same poll and time
  // to each step of a line.
  if (first == steps.size() || !steps[first].atPoll) return true;
  const ScriptStep& s = steps[first];
  const std::string command(commandName(s.betweenPolls ? Command::after : Command::at));
  // Must run while the wait is still pending; parseScript attaches it to a step and clears it just
  // after this check.
  if (pendingWait) {
    error = "a wait cannot come before a step tied to a poll (it runs at its poll)";
    return false;
  }
  // One number orders both kinds: `at 5` is 10, `after 5` is 11 and `at 6` is 12. Equal numbers
  // are allowed, so several inputs may share a poll.
  const std::uint64_t order = *s.atPoll * 2 + (s.betweenPolls ? 1 : 0);
  if (track.lastOrder && order < *track.lastOrder) {
    error = command + " " + std::to_string(*s.atPoll) + ": comes before the poll of an earlier line (polls only go forward)";
    return false;
  }
  track.lastOrder = order;
  // The line's own time counts before its poll is judged. The maximum is kept, so a line with an
  // earlier time or none does not shrink the reach.
  if (s.playedAtMs) track.latestPlayedMs = std::max(track.latestPlayedMs, static_cast<std::uint64_t>(*s.playedAtMs));
  const std::uint64_t reach = pollsWithinReach(track.latestPlayedMs);
  // With 2000 ms as the latest time, poll 3,000,000 passes and 3,000,001 is refused. Without any
  // `@MS` so far the limit is 1,000,000.
  if (*s.atPoll > reach) {
    error = command + " " + std::to_string(*s.atPoll) + ": a poll this recording cannot reach (after " +
            std::to_string(track.latestPlayedMs) + " ms of play it can be at poll " + std::to_string(reach) +
            " at most)";
    return false;
  }
  return true;
}

}  // namespace

// An empty text is a valid script without steps. On failure `script` is left untouched and `error`
// says where and why.
bool parseScript(std::string_view text, const std::string& name, Script& script, std::string& error) {
  Script result;
  result.name = printable(name);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // some editors start UTF-8 files with it
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  // A line number for about every line: room for them at once, so that a
  // large recording's are not copied while they grow.
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  // The cap keeps a file of nothing but line ends from reserving room for some 33 million numbers;
  // kMaxScriptSteps is 4,194,304.
  result.stepLines.reserve(std::min(lines, kMaxScriptSteps));
  std::optional<double> pendingWait;
  PollTrack pollTrack;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its '\n'; then the rest of the text is the line and the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Tested before the encoding, because a NUL byte is valid UTF-8 and would pass that check.
    if (line.find('\0') != std::string_view::npos) {
      error = at(result.name, lineNumber) + "NUL byte: this is not a text file";
      return false;
    }
    // Must come before parsing: parseType walks the line by sequence length and relies on no
    // character being cut.
    if (!isValidUtf8(line)) {
      error = at(result.name, lineNumber) + "not valid UTF-8";
      return false;
    }
    // Files written with CR LF: the CR is part of the line end, not of the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Measured without the CR, so a script has the same limit with either kind of line end.
    if (line.size() > kMaxScriptLineBytes) {
      error = at(result.name, lineNumber) + "line longer than " + std::to_string(kMaxScriptLineBytes) + " bytes";
      return false;
    }
    // Used to skip lines and to find the command's name. The parser gets the untrimmed line,
    // because blanks at the end of a `type` line are typed.
    const std::string_view content = trim(line);
    if (content.empty() || content.front() == '#') continue;
    const std::size_t before = result.steps.size();
    std::string what;
    // The order matters: the second check looks at the steps the parser has just added, from index
    // `before` on.
    if (!LineParser(line, lineNumber).parse(result, pendingWait, what) ||
        !pollInOrderAndReach(result.steps, before, pendingWait, pollTrack, what)) {
      // The message may quote text from the script, so it goes through printable before it is
      // shown.
      error = at(result.name, lineNumber) + printable(what);
      return false;
    }
    // Checked after the line has been added, so the count can pass the limit by no more than one
    // line's steps before reading stops.
    if (result.steps.size() > kMaxScriptSteps) {
      error = at(result.name, lineNumber) + "more than " + std::to_string(kMaxScriptSteps) +
              " steps (every character of a type line is one)";
      return false;
    }
    // Cannot be null here, since parse has already found this same first word in the table. Lines
    // with a `wait` are counted too, although they add no step.
    const CommandSpec* spec = commandNamed(content.substr(0, content.find_first_of(" \t")));
    if (spec->command != Command::seed && spec->command != Command::recording) result.stepLines.push_back(lineNumber);
    if (result.steps.size() > before && pendingWait) {
      // The wait goes to the first step of the line. After `wait 500`, `type ab` delays the a by
      // 500 ms, while the b runs once the program has settled.
      result.steps[before].afterMs = pendingWait;
      pendingWait.reset();
    }
  }
  // A wait that no step has taken up; it stays empty when the script ends with a step.
  result.finalWaitMs = pendingWait;
  script = std::move(result);
  return true;
}

bool readScript(const std::string& path, Script& script, std::string& error) {
  const BoundedRead read = readBoundedFile(path, kMaxScriptBytes);
  if (read.outcome != BoundedRead::Outcome::read) {
    // A missing file gets the system's own text for ENOENT; for other failures the reader's reason
    // is used.
    const std::string why = read.outcome == BoundedRead::Outcome::missing ? std::strerror(ENOENT) : read.why;
    error = printable(path) + ": cannot read: " + why;
    return false;
  }
  // The path also serves as the script's name, so messages about its lines start with it.
  return parseScript(read.text, path, script, error);
}

}  // namespace brax
