/*
 * Builds script text from two shared pieces: word(), which takes a command's spelling from the
 * command table, and pollPrefix(), which puts the poll in front. Input edges go through
 * scriptCommand whether or not they are tied to a poll, so both forms spell an edge alike. The
 * functions keep no state between calls, so the order of the lines is up to the caller.
 */
#include "platform/script_language/script_writer.h"


#include "platform/hex_text.h"
#include "platform/mouse.h"
#include "platform/script_language/commands.h"
#include "platform/script_language/key_names.h"

namespace brax {

namespace {
std::string word(Command command) { return std::string(commandName(command)); }

/// The button's word with the space before it, or nothing for an omitted left.
std::string buttonWord(int button, LeftButtonWord left) {
  // Only the left button can go unnamed; any other is written out whatever `left` says.
  if (button == kLeftButton && left == LeftButtonWord::omitted) return "";
  return " " + std::string(nameForButton(button));
}

/// `at POLL[@MS] ` or `after POLL[@MS] `.
std::string pollPrefix(std::uint64_t poll, bool betweenPolls, long long playedAtMs) {
  std::string prefix = word(betweenPolls ? Command::after : Command::at) + " " + std::to_string(poll);
  // 0 is a real time: poll 5 gives "at 5@0 " for 0 and "at 5 " for -1.
  if (playedAtMs >= 0) prefix += "@" + std::to_string(playedAtMs);
  return prefix + " ";
}
}  // namespace

std::string scriptCommand(const InputEdge& edge, LeftButtonWord left) {
  switch (edge.kind) {
    case InputEdge::Kind::key:
      return word(Command::key) + " " + nameForKey(edge.key);
    case InputEdge::Kind::move:
      return word(Command::move) + " " + std::to_string(edge.x) + " " + std::to_string(edge.y);
    case InputEdge::Kind::press:
      return word(Command::down) + buttonWord(edge.button, left);
    case InputEdge::Kind::release:
      return word(Command::up) + buttonWord(edge.button, left);
    case InputEdge::Kind::touch:
      return word(Command::touch) + buttonWord(edge.button, left);
  }
  return {};
}

std::string inputCommandLine(const InputEdge& edge, LeftButtonWord left) { return scriptCommand(edge, left) + "\n"; }

std::string commentLine(std::string_view text) { return "# " + std::string(text) + "\n"; }

std::string recordingLine(int format, std::string_view version) {
  return word(Command::recording) + " " + std::to_string(format) + " " + std::string(version) + "\n";
}

std::string seedLine(std::uint64_t seed) { return word(Command::seed) + " " + std::to_string(seed) + "\n"; }

std::string waitLine(long long ms) { return word(Command::wait) + " " + std::to_string(ms) + "\n"; }

std::string inputLine(std::uint64_t poll, bool betweenPolls, long long playedAtMs, const InputEdge& edge) {
  // A left press 340 ms in, after poll 12, gives "after 12@340 down".
  return pollPrefix(poll, betweenPolls, playedAtMs) + scriptCommand(edge, LeftButtonWord::omitted) + "\n";
}

std::string checkLine(std::uint64_t poll, std::uint32_t check) {
  // A check belongs to the poll itself, hence the `at` form; -1 leaves out the time.
  return pollPrefix(poll, false, -1) + word(Command::check) + " " + hexText(check, 8) + "\n";
}

std::string randomLine(std::uint64_t poll, const std::vector<double>& values) {
  std::string line = pollPrefix(poll, false, -1) + word(Command::random);
  for (double value : values) {
    // The longest result has 24 characters (sign, 17 digits, point, "e-308"), so it fits with its
    // NUL.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);  // 17 significant digits read back as the same double
    line += " ";
    line += text;
  }
  return line + "\n";
}

}  // namespace brax
