/*
 * Turns the command line into an Options value, or into one error line that says what does not
 * fit. A single table, built on first use, holds each option's name, help, kind of run and a
 * function that stores its value; parseOptions and usageText both read it. parseOptions first
 * applies the arguments one by one, then checks the combinations: review, script or window,
 * replay, computer seats and last the room. The order matters, because the room check reads the
 * seat plan made just before it. The caller's Options is written only when everything has passed.
 */
#include "app/options.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "app/computer/seat_plan.h"
#include "platform/printable.h"
#include "platform/sdl/window_setting_table.h"
#include "platform/whole_number.h"

namespace brax {

namespace {

/// Which kind of run an option belongs to: a window option given with
/// --script is refused as --audio-out without --script is, so that neither
/// is silently ignored.
enum class RunKind { either, window, script };

// One row of the option table. The texts are views, so what they point to must live as long as the
// table, which lasts until the program ends.
struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string_view help;
  RunKind runKind;
  /// Stores the value (or sets the flag); returns false with a reason.
  std::function<bool(Options&, const std::string&, std::string&)> apply;
};

// Both bounds must be 0 or more: a negative one would become a huge unsigned number in the cast.
// highest is an int, so an accepted value fits when cast back, and out is left alone on failure.
bool intInRange(const std::string& text, int lowest, int highest, int& out, std::string& why) {
  std::uint64_t value = 0;
  if (!wholeNumber(text, static_cast<std::uint64_t>(lowest), static_cast<std::uint64_t>(highest), value, why)) {
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

// `what` carries its own verb so that the reason reads well in singular and plural: "the file name
// is empty", "the seats are empty".
bool nonEmpty(const std::string& text, std::string& why, const char* what = "the file name is") {
  if (!text.empty()) return true;
  why = std::string(what) + " empty";
  return false;
}

/// The window's settings that the command line sets, from their one table:
/// a value in the setting's own words, or a flag that gives it one.
std::vector<OptionSpec> windowOptionSpecs() {
  std::vector<OptionSpec> specs;
  for (const WindowSettingRow& row : windowSettingRows()) {
    // A setting without an option name cannot be set from the command line, so it gets no row
    // here.
    if (row.option.empty()) continue;
    // The stored function refers to the row itself and the spec's texts look into it, so the
    // settings table has to outlive the specs.
    specs.push_back({row.option, row.optionValue, row.help, RunKind::window,
                     [&row](Options& o, const std::string& v, std::string& why) {
                       // A flag arrives with an empty v, so the row's fixed flagValue is parsed in
                       // its place, by the same parser as a typed value.
                       const std::string_view value = row.optionValue.empty() ? row.flagValue : std::string_view(v);
                       if (row.parse(value, o.window, why)) return true;
                       // The parser's own reason wins; this general one, built from the row's
                       // expected words, fills in only when the parser gave none.
                       if (why.empty()) why = "'" + printable(v) + "' is not " + std::string(row.expected);
                       return false;
                     }});
  }
  return specs;
}

// Built once and never changed afterwards. Pointers to its elements therefore stay valid, and
// parseOptions relies on that when it keeps them and compares them.
const std::vector<OptionSpec>& optionSpecs() {
  static const std::vector<OptionSpec> specs = [] {
    // The functions store and report success in one expression. For a flag, `return o.speak =
    // true` yields the true it has just stored; for a value, `(o.scriptPath = v, true)` runs only
    // after nonEmpty has passed and turns the assignment into true.
    std::vector<OptionSpec> all = {
      {"--script", "FILE", "run headless with input from FILE: no window, no sound device", RunKind::script,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(v, why) && (o.scriptPath = v, true); }},
      {"--audio-out", "FILE", "with --script: write the speaker to FILE as a 16-bit mono 44100 Hz WAV",
       RunKind::script,
       [](Options& o, const std::string& v, std::string& why) {
         return nonEmpty(v, why) && (o.audioOutPath = v, true);
       }},
      {"--narrate", "FILE", "with --script: write what the narrator says to FILE, one line each with the program time",
       RunKind::script,
       [](Options& o, const std::string& v, std::string& why) {
         return nonEmpty(v, why) && (o.narratePath = v, true);
       }},
      {"--speak", "", "say what happens through speech-dispatcher", RunKind::window,
       [](Options& o, const std::string&, std::string&) { return o.speak = true; }},
      {"--record", "FILE", "write every input to FILE as it is played, a recording --replay and --script play",
       RunKind::window,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(v, why) && (o.recordPath = v, true); }},
      {"--replay", "FILE", "play the recording FILE in the window at its pace (Space: faster)", RunKind::window,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(v, why) && (o.replayPath = v, true); }},
      {"--review", "FILE",
       "review the games of the recording FILE: each decision's chance to win, the mistakes, skill, luck and the dice",
       RunKind::either,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(v, why) && (o.reviewPath = v, true); }},
      {"--review-json", "", "with --review: write the review as JSON", RunKind::either,
       [](Options& o, const std::string&, std::string&) { return o.reviewJson = true; }},
      {"--review-chart", "FILE", "with --review: the chance to win over the last game as FILE (.svg, or .png)",
       RunKind::either,
       [](Options& o, const std::string& v, std::string& why) {
         return nonEmpty(v, why) && (o.reviewChartPath = v, true);
       }},
      {"--seed", "N", "fix the random sequence (N from 0 to 18446744073709551615)", RunKind::either,
       [](Options& o, const std::string& v, std::string& why) {
         // Parsed into a local first, so a bad number leaves o.seed as it was.
         std::uint64_t seed = 0;
         if (!wholeNumber(v, 0, UINT64_MAX, seed, why)) return false;
         o.seed = seed;
         return true;
       }},
    };
    // The window's options after --seed, where --help has always listed them.
    const std::vector<OptionSpec> window = windowOptionSpecs();
    all.insert(all.end(), window.begin(), window.end());
    // The levels as the seat plan's messages name them, weakest first, from their one table.
    static const std::string computerHelp =
        "the seats the computer plays, as SEAT:LEVEL[,SEAT:LEVEL...] (seats 1 to 6 as entered at setup; levels " +
        levelList() + ")";
    // These rows hold only a view of the --computer help, which is put together at run time; that
    // is why the string above is static and not a local that would end with this function.
    const std::vector<OptionSpec> rest = {
      {"--no-mouse", "", "play as if no mouse driver were installed", RunKind::either,
       [](Options& o, const std::string&, std::string&) { return o.noMouse = true; }},
      {"--no-config", "", "neither read nor write the settings file (~/.config/brax/settings.conf)",
       RunKind::window, [](Options& o, const std::string&, std::string&) { return o.noConfig = true; }},
      {"--computer", "SEATS",
       computerHelp,
       RunKind::either,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(v, why, "the seats are") && (o.computer = v, true); }},
      {"--players", "N",
       "with --computer: the number of players (2 to 6), which the computer then types at setup; with --room-open: "
       "the room's seats (default 2)",
       RunKind::either,
       [](Options& o, const std::string& v, std::string& why) { return intInRange(v, 2, 6, o.players, why); }},
      {"--computer-pace", "MS",
       "with --computer: milliseconds between two moves of the computer, 0 to 10000 (default 700)", RunKind::either,
       [](Options& o, const std::string& v, std::string& why) {
         // The limit comes from the constant, while the help text above writes it out as 10000; a
         // change to one needs the other.
         return intInRange(v, 0, kMaxComputerPaceMs, o.computerPaceMs, why);
       }},
      {"--room-open", "", "open a live room on a broker (--room-broker) and print its code for the others to join", RunKind::window,
       [](Options& o, const std::string&, std::string&) { return o.room.open = true; }},
      {"--room-join", "CODE|LINK", "join the room of this code, or of a page's room link", RunKind::window,
       [](Options& o, const std::string& v, std::string& why) { return parseRoomJoin(v, o.room, why); }},
      {"--room-broker", "URL", "the room's MQTT broker, mqtt://HOST:PORT or mqtts://HOST:PORT (TLS, certificate checked)",
       RunKind::window,
       [](Options& o, const std::string& v, std::string& why) {
         // The text is kept beside the parsed address because a non-empty room.broker later tells
         // that a broker was given.
         return parseBrokerAddress(v, o.room.brokerAddress, why) && (o.room.broker = v, true);
       }},
      {"--room-seats", "LIST",
       "the seats played at this machine in a room, as 1 or 1,3 (the opener's default: 1), or none to follow the game",
       RunKind::window,
       [](Options& o, const std::string& v, std::string& why) { return parseRoomSeats(v, o.room, why); }},
      {"--room-user", "NAME", "the user name the broker asks for", RunKind::window,
       [](Options& o, const std::string& v, std::string& why) {
         return nonEmpty(v, why, "the user name is") && (o.room.user = v, true);
       }},
      {"--room-password-file", "FILE",
       "the broker's password, the first line of FILE (or the environment's BRAX_ROOM_PASSWORD)", RunKind::window,
       [](Options& o, const std::string& v, std::string& why) {
         return nonEmpty(v, why) && (o.room.passwordFile = v, true);
       }},
      {"--room-ca", "FILE", "with mqtts://: the certificate authority (PEM) the broker's certificate must come from",
       RunKind::window,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(v, why) && (o.room.caFile = v, true); }},
      {"--room-save", "FILE", "write the room's game to FILE as a script (brax --script FILE replays it)",
       RunKind::window,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(v, why) && (o.room.savePath = v, true); }},
      {"--help", "", "show this help and exit", RunKind::either,
       [](Options& o, const std::string&, std::string&) { return o.help = true; }},
      {"--version", "", "show the version and exit", RunKind::either,
       [](Options& o, const std::string&, std::string&) { return o.version = true; }},
    };
    // The order of the table is the order in which --help lists the options.
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  }();
  return specs;
}

// Names must match in full, with no abbreviations. The pointer leads into the lasting table; null
// means that the option is unknown.
const OptionSpec* findSpec(std::string_view name) {
  for (const OptionSpec& spec : optionSpecs()) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

/// The options of a room go with --room-open or --room-join and with
/// nothing that brings its own input or dice.
bool checkRoomOptions(Options& result, const std::vector<const OptionSpec*>& given, std::string& error) {
  RoomRequest& room = result.room;
  // A non-empty code stands for --room-join, as there is no separate flag for it.
  const bool join = !room.code.empty();
  if (room.open && join) {
    error = "--room-open and --room-join do not go together (the opener is in its room already)";
    return false;
  }
  for (const OptionSpec* spec : given) {
    // Matched by prefix, so a new option named --room-... comes under this rule without a change
    // here. --room-open and --room-join match as well, but they make the room wanted themselves.
    const bool roomOption = spec->name.rfind("--room-", 0) == 0;
    if (roomOption && !room.wanted()) {
      error = std::string(spec->name) + " works only with --room-open or --room-join";
      return false;
    }
  }
  // Without a room there is nothing more to check, and the room's player count is left unset.
  if (!room.wanted()) return true;
  // Returns false, so that a caller can set the error and leave in one statement.
  const auto refuse = [&](const std::string& what, const std::string& why) {
    error = what + " does not go with a room (" + why + ")";
    return false;
  };
  if (!result.replayPath.empty()) return refuse("--replay", "a room plays its own game");
  if (!result.recordPath.empty()) return refuse("--record", "--room-save keeps the room's game");
  if (result.seed) return refuse("--seed", "the room's dice are thrown by every machine together");
  if (result.noMouse) return refuse("--no-mouse", "every machine of a room plays the same game, with a mouse");
  if (join && !result.computer.empty()) {
    error = "--computer goes with --room-open: the computer's seats sit at the opener's machine";
    return false;
  }
  // Only this direction is an error: a user name without a password file passes.
  if (!room.passwordFile.empty() && room.user.empty()) {
    error = "--room-password-file needs --room-user (the broker takes a password with a user name)";
    return false;
  }
  // Judged only when --room-broker was given, since the address holds no typed broker otherwise.
  if (!room.caFile.empty() && !room.broker.empty() && !room.brokerAddress.tls) {
    error = "--room-ca goes with an mqtts:// broker (TLS)";
    return false;
  }
  // Copied before checkRoomSeats, which is handed the room and so sees the number of players. For
  // an opener it has already been filled in by parseOptions.
  room.players = result.players;
  std::vector<int> computerSeats;
  for (const ComputerSeat& seat : result.seatPlan.seats) computerSeats.push_back(seat.seat);
  // An empty reason means that the seats fit together.
  if (const std::string why = checkRoomSeats(room, computerSeats); !why.empty()) {
    error = why;
    return false;
  }
  return true;
}

}  // namespace

// Starts from the window settings passed in, which the command line then overrides. Returns false
// with `error` set at the first problem found, and `options` is then untouched.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error,
                  const WindowSettings& window) {
  Options result;
  result.window = window;
  std::vector<const OptionSpec*> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Options need two dashes and a name: "-x", a bare word and "--" alone are all refused.
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
      error = "unexpected argument '" + arg + "'";
      return false;
    }
    // Split at the first '=', so "--script=a=b" gives the name "--script" and the value "a=b".
    // With no '=' the position is npos and substr returns the whole word.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const OptionSpec* spec = findSpec(name);
    if (spec == nullptr) {
      error = "unknown option '" + name + "'";
      return false;
    }
    // Comparing pointers is enough, because findSpec returns the same table row for the same name.
    if (std::find(given.begin(), given.end(), spec) != given.end()) {
      // Taking the last value would let a mistake in a long command line pass unseen.
      error = name + " is given more than once";
      return false;
    }
    given.push_back(spec);
    std::string value;
    if (spec->valueName.empty()) {
      // Even "--help=" with nothing behind the sign is refused, since the sign alone announces a
      // value.
      if (equals != std::string::npos) {
        error = name + " takes no value";
        return false;
      }
    } else if (equals != std::string::npos) {
      // This may be empty, as in "--script="; the option's own function decides whether that is
      // allowed, and nonEmpty refuses it.
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // A next word that is itself an option means the value was left out
      // (write --script=--odd-name for a file named like an option).
      value = args[++i];
    } else {
      error = name + " needs a value (" + std::string(spec->valueName) + ")";
      return false;
    }
    std::string why;
    // Options are applied in the order typed, so with several bad values the leftmost is the one
    // reported.
    if (!spec->apply(result, value, why)) {
      error = name + ": " + why;
      return false;
    }
  }
  // A review replays its file alone: nothing else applies to it.
  const bool review = !result.reviewPath.empty();
  // The specs given are walked, not the stored values, so that the message can name the option
  // that does not fit. --review itself passes both tests.
  for (const OptionSpec* spec : given) {
    const bool reviewOption = spec->name == "--review-json" || spec->name == "--review-chart";
    if (review && !reviewOption && spec->name != "--review") {
      error = std::string(spec->name) + " does not go with --review";
      return false;
    }
    if (!review && reviewOption) {
      error = std::string(spec->name) + " works only with --review";
      return false;
    }
  }
  // An empty file name was refused when the option was applied, so a non-empty path is proof that
  // --script was given.
  const bool script = !result.scriptPath.empty();
  // Options marked RunKind::either match neither test and pass in both kinds of run.
  for (const OptionSpec* spec : given) {
    if (spec->runKind == RunKind::script && !script) {
      error = std::string(spec->name) + " works only with --script, in the headless run";
      return false;
    }
    if (spec->runKind == RunKind::window && script) {
      error = std::string(spec->name) + " works only in the window, not with --script";
      return false;
    }
  }
  if (!result.replayPath.empty() && !result.recordPath.empty()) {
    error = "--replay and --record do not go together (copy the file to keep a recording twice)";
    return false;
  }
  // Tells whether an option was typed at all. Its value cannot always show that: --computer-pace
  // 700 stores the same number as the default.
  const auto givenOption = [&](std::string_view name) {
    return std::any_of(given.begin(), given.end(), [&](const OptionSpec* spec) { return spec->name == name; });
  };
  // --room-join does not make --players valid: a joining machine does not choose the size of the
  // room.
  if (result.computer.empty() && !result.room.open && givenOption("--players")) {
    error = "--players works only with --computer (the seats the computer plays) or --room-open";
    return false;
  }
  if (result.computer.empty() && givenOption("--computer-pace")) {
    error = "--computer-pace works only with --computer (the seats the computer plays)";
    return false;
  }
  // A room knows its seats from the start: the computer then types their number.
  if (result.room.open && result.players == 0) result.players = kDefaultRoomPlayers;
  // Comes after the room's default number of players is set, because the plan is checked against
  // that number: with 2 players, "3:steady" is refused as a seat above the count.
  if (!result.computer.empty()) {
    std::string why;
    if (!parseSeatPlan(result.computer, result.players, result.seatPlan, why)) {
      error = "--computer: " + why;
      return false;
    }
    if (!result.replayPath.empty()) {
      error = "--computer does not go with --replay (the recording holds the computer's moves)";
      return false;
    }
  }
  // Has to follow parseSeatPlan: it passes the computer's seats to the room's seat check, and an
  // unread plan would look like no computer seats.
  if (!checkRoomOptions(result, given, error)) return false;
  // Reached without a room only, as --replay and --seed are each refused with one above, with the
  // room's own reason.
  if (!result.replayPath.empty() && result.seed) {
    error = "--seed does not go with --replay (the recording holds its seed)";
    return false;
  }
  options = std::move(result);
  return true;
}

// Builds the help from the same table that parsing uses, so an option added there is listed
// without further work.
std::string usageText() {
  std::string text =
      "Usage: brax [OPTIONS]\n"
      "BRAX, the dice game for two to six players at one PC. With no options it\n"
      "opens a window and plays.\n"
      "\n";
  for (const OptionSpec& spec : optionSpecs()) {
    std::string left = "  " + std::string(spec.name);
    if (!spec.valueName.empty()) left += " " + std::string(spec.valueName);
    // The descriptions start in one column; an option whose value reaches
    // into it has its description on the next line, in that column.
    constexpr std::size_t kHelpColumn = 22;
    // "  --seed N" is 10 characters and is padded to 22, so its help follows on the same line. "
    // --room-password-file FILE" is 27, so it gets a line of its own. A left part of exactly 22
    // also breaks, as no blank would be left before the help.
    if (left.size() >= kHelpColumn) {
      text += left + "\n";
      left.clear();
    }
    // After a break left is empty, so this makes 22 blanks and the help still starts in its
    // column.
    left.resize(kHelpColumn, ' ');
    text += left + std::string(spec.help) + "\n";
  }
  text += "\nAn option's value may follow it as the next word or after '=' (--scale=2).\n";
  return text;
}

}  // namespace brax
