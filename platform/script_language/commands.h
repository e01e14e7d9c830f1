#pragma once
// The commands of the script language, each once: its name, how it is
// written and what it does. The reader dispatches on them and builds its
// messages from them, the writer writes their names, and the README's table
// tells the same for a person.

#include <string>
#include <string_view>
#include <vector>

namespace brax {

enum class Command { key, type, move, down, up, touch, click, wait, random, shot, state, hint, seed, recording, at, after, check };

/// Where a command may stand: alone on a line, after `at P` or `after P` too
/// (input), or only after `at P` (a check).
enum class CommandPlace { alone, aloneOrTiedToPoll, tiedToAtPoll };

struct CommandSpec {
  Command command;
  std::string_view name;
  std::string_view arguments;  // as a usage shows them: "X Y [BUTTON]"
  std::string_view help;       // what the arguments may be, for a message; may be empty
  std::string_view meaning;    // what it does
  CommandPlace place;
};

/// Every command, in the order messages list them.
const std::vector<CommandSpec>& commandSpecs();
const CommandSpec& commandSpec(Command command);
/// The command of that name written alone on a line, or null (names are case-sensitive).
const CommandSpec* commandNamed(std::string_view name);
/// The command of that name after `at P` (`afterAt`) or `after P`, or null.
const CommandSpec* tiedCommandNamed(std::string_view name, bool afterAt);
std::string_view commandName(Command command);

/// "move X Y", or "key K: a printable character or a key name" with its help.
std::string usage(const CommandSpec& spec);
/// The commands that may stand alone, for a message: "key, type, ..., after".
std::string commandNameList();
/// What may follow `at P` (`afterAt`) or `after P`: "key K|move X Y|...".
std::string tiedCommandList(bool afterAt);

}  // namespace brax
