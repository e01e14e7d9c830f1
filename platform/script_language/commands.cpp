/*
 * Holds the script language's command table and answers lookups and message texts from it. The
 * table is built on first use and then stays unchanged; lookups and lists walk it from the top, so
 * its order is the order in which messages name the commands. The reader looks up a line's first
 * word with commandNamed() and, on `at` and `after` lines, the word behind the poll with
 * tiedCommandNamed(). When either gives null, the matching list function supplies the names for
 * the error.
 */
#include "platform/script_language/commands.h"

namespace brax {

const std::vector<CommandSpec>& commandSpecs() {
  using P = CommandPlace;
  // The reader keeps pointers to these entries while it parses a line, so the vector must outlive
  // every call and not change. A command that becomes aloneOrTiedToPoll also needs a case in
  // LineParser::parseInput; only `random` is handled apart from it.
  static const std::vector<CommandSpec> specs = {
      {Command::key, "key", "K", "a printable character or a key name",
       "one key press into the keyboard buffer", P::aloneOrTiedToPoll},
      {Command::type, "type", "TEXT", "", "each character of the rest of the line as one key", P::alone},
      {Command::move, "move", "X Y", "", "the pointer to screen pixel (X, Y)", P::aloneOrTiedToPoll},
      {Command::down, "down", "[BUTTON]", "left, right or middle",
       "presses the button (left when not named)", P::aloneOrTiedToPoll},
      {Command::up, "up", "[BUTTON]", "left, right or middle", "releases it", P::aloneOrTiedToPoll},
      {Command::touch, "touch", "[BUTTON]", "left, right or middle",
       "presses it as a touch screen does: down until the program has read it", P::aloneOrTiedToPoll},
      {Command::click, "click", "X Y [BUTTON]", "", "move, press, 50 ms of program time, release", P::alone},
      {Command::wait, "wait", "MS", "", "the next step runs MS ms of program time after the one before",
       P::alone},
      {Command::random, "random", "V V ...", "each 0 <= V < 1",
       "the next randomUnit calls return these values (after `at POLL`: queued at that poll)", P::aloneOrTiedToPoll},
      {Command::shot, "shot", "FILE", "", "the screen as an indexed PNG", P::alone},
      {Command::state, "state", "FILE", "", "the machine and the game as JSON", P::alone},
      {Command::hint, "hint", "FILE", "",
       "the coach's hint for the turn shown as JSON (null when no turn waits for a decision)", P::alone},
      {Command::seed, "seed", "N", "", "the random sequence fixed at N, as --seed N does", P::alone},
      {Command::recording, "recording", "FORMAT VERSION", "",
       "this is a recording in that format made by brax VERSION; before any step", P::alone},
      {Command::at, "at", "POLL[@MS] INPUT", "",
       "INPUT given at input poll POLL (played at MS ms of program time, for watching at pace)", P::alone},
      {Command::after, "after", "POLL[@MS] INPUT", "",
       "INPUT given while the program lets time pass after poll POLL", P::alone},
      {Command::check, "check", "HASH", "8 hex digits",
       "after `at POLL`: the machine's fingerprint (machine_check.h) at that poll must be HASH", P::tiedToAtPoll},
  };
  return specs;
}

const CommandSpec& commandSpec(Command command) {
  for (const CommandSpec& spec : commandSpecs()) {
    if (spec.command == command) return spec;
  }
  return commandSpecs().front();  // every Command has its entry (a test checks)
}

std::string_view commandName(Command command) { return commandSpec(command).name; }

const CommandSpec* commandNamed(std::string_view name) {
  for (const CommandSpec& spec : commandSpecs()) {
    // A `check` alone on a line gives null and is reported as an unknown command;
    // commandNameList() leaves it out to match.
    if (spec.name == name && spec.place != CommandPlace::tiedToAtPoll) return &spec;
  }
  return nullptr;
}

const CommandSpec* tiedCommandNamed(std::string_view name, bool afterAt) {
  for (const CommandSpec& spec : commandSpecs()) {
    if (spec.name != name) continue;
    // `key` is accepted after both words, `click` after neither, and `check` only with afterAt
    // set.
    if (spec.place == CommandPlace::aloneOrTiedToPoll || (afterAt && spec.place == CommandPlace::tiedToAtPoll)) {
      return &spec;
    }
  }
  return nullptr;
}

std::string usage(const CommandSpec& spec) {
  std::string text = std::string(spec.name) + " " + std::string(spec.arguments);
  // `move` has no help, so its usage stays "move X Y"; `down` gives "down [BUTTON]: left, right or
  // middle".
  if (!spec.help.empty()) text += ": " + std::string(spec.help);
  return text;
}

std::string commandNameList() {
  std::string list;
  for (const CommandSpec& spec : commandSpecs()) {
    if (spec.place == CommandPlace::tiedToAtPoll) continue;
    list += (list.empty() ? "" : ", ") + std::string(spec.name);
  }
  return list;
}

std::string tiedCommandList(bool afterAt) {
  std::string list;
  for (const CommandSpec& spec : commandSpecs()) {
    // Must skip just what tiedCommandNamed() refuses, or a message would offer a command the
    // reader rejects. With afterAt the list ends in "|check HASH".
    if (spec.place == CommandPlace::alone || (!afterAt && spec.place == CommandPlace::tiedToAtPoll)) continue;
    list += (list.empty() ? "" : "|") + std::string(spec.name) + " " + std::string(spec.arguments);
  }
  return list;
}

}  // namespace brax
