#include "app/run.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/coach/hint.h"
#include "app/coach/review_command.h"
#include "app/screen_view/screen_view.h"
#include "app/computer/computer_seats.h"
#include "app/computer/seat_levels.h"
#include "strategy/table_cache.h"
#include "app/narration_log.h"
#include "app/narrator/narrator.h"
#include "app/options.h"
#include "app/output_paths.h"
#include "app/recording/recording_format.h"
#include "app/recording/window_sessions.h"
#include "app/rooms/window_room.h"
#include "app/speech.h"
#include "app/state_json.h"
#include "brax/version.h"
#include "game/main_flow.h"
#include "platform/exit_codes.h"
#include "platform/pc.h"
#include "platform/poll_watch.h"
#include "platform/script/script_host.h"
#include "platform/script_language/commands.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/settings_file.h"

namespace brax {

namespace {


/// The computer's seats the options ask for, playing on the one machine; null
/// for none. `virtualClock`: the host's program time runs only as the program
/// polls, so a perfect seat's table is made ready before the program starts
/// (a window starts at once, and that seat waits for it).
std::unique_ptr<ComputerSeats> computerSeats(const Options& options, bool virtualClock) {
  if (options.seatPlan.empty()) return nullptr;
  auto levels = std::make_shared<SeatLevels>(options.seatPlan);
  if (levels->solving()) {
    std::fprintf(stderr, "brax: the perfect level works out its table of play (once: it is then kept in %s)\n",
                 strategy::tableCachePath().c_str());
  }
  if (virtualClock) levels->waitUntilReady();
  return std::make_unique<ComputerSeats>(pc(), SeatPlayer(options.seatPlan, std::move(levels)), options.computerPaceMs);
}

/// The command of a step that writes a file.
std::optional<Command> outputCommand(ScriptStep::Kind kind) {
  switch (kind) {
    case ScriptStep::Kind::shot: return Command::shot;
    case ScriptStep::Kind::state: return Command::state;
    case ScriptStep::Kind::hint: return Command::hint;
    default: return std::nullopt;
  }
}

/// Every file a headless run may write, the one-file outputs first.
std::vector<NamedOutput> outputsOf(const Options& options, const Script& script) {
  std::vector<NamedOutput> outputs;
  if (!options.audioOutPath.empty()) outputs.push_back({options.audioOutPath, "--audio-out"});
  if (!options.narratePath.empty()) outputs.push_back({options.narratePath, "--narrate"});
  for (const ScriptStep& step : script.steps) {
    const std::optional<Command> command = outputCommand(step.kind);
    if (!command) continue;
    outputs.push_back({script.pathOf(step), script.name + ":" + std::to_string(step.line) + ": " + std::string(commandName(*command)), true});
  }
  return outputs;
}

// A script's `seed` line fixes the dice as --seed does; given both, they must agree.
bool applyScriptSeed(const Script& script, const Options& options, std::string& error) {
  if (!script.seed) return true;
  if (options.seed && *options.seed != *script.seed) {
    error = script.name + ":" + std::to_string(script.seedLine) + ": the script fixes the seed at " +
            std::to_string(*script.seed) + ", --seed " + std::to_string(*options.seed) + " disagrees";
    return false;
  }
  pc().random.fixSeed(*script.seed);
  return true;
}

/// The coach's hint for a person's turn; the computer's seats get none.
std::unique_ptr<coach::Coach> makeCoach(const Options& options) {
  return std::make_unique<coach::Coach>(strategy::gameTwoPlayerTable, [plan = options.seatPlan](const std::string& name) {
    return plan.byName(name) != nullptr;
  });
}

int runScript(const Options& options) {
  const std::unique_ptr<coach::Coach> coach = makeCoach(options);
  ScriptSettings settings;
  settings.hint = [&coach] { return coach->answerJson(readScreenView(pc().display)); };
  settings.audioOutPath = options.audioOutPath;
  settings.addGameState = addGameState;
  std::string error;
  std::unique_ptr<ScriptHost> host = loadScript(options.scriptPath, std::move(settings), error);
  if (!host || !checkOutputPaths(options.scriptPath, outputsOf(options, host->script()), error) ||
      !acceptRecording(host->script(), error) || !applyScriptSeed(host->script(), options, error)) {
    std::fprintf(stderr, "brax: %s\n", error.c_str());
    return kExitUsage;
  }
  Narrator narrator;
  NarrationLog log;
  std::unique_ptr<ComputerSeats> seats = computerSeats(options, true);
  std::unique_ptr<ScopedPollWatch> watch;
  if (!options.narratePath.empty()) {
    if (!log.open(options.narratePath, error)) {
      std::fprintf(stderr, "brax: %s\n", error.c_str());
      return kExitFailure;
    }
    const auto toLog = [&log](const std::string& line, double nowMs) { log.add(line, nowMs); };
    narrator.addListener(toLog);
    if (seats) seats->addListener(toLog);
    watch = std::make_unique<ScopedPollWatch>(narrator);
  }
  const std::unique_ptr<ScopedPollWatch> seatsWatch = seats ? std::make_unique<ScopedPollWatch>(*seats) : nullptr;
  int code = host->run([] { runProgram(); });
  watch.reset();
  if (!host->notice().empty()) std::fprintf(stderr, "brax: %s\n", host->notice().c_str());
  if (!host->failure().empty()) std::fprintf(stderr, "brax: %s\n", host->failure().c_str());
  if (!options.narratePath.empty() && !log.commit(error)) {
    std::fprintf(stderr, "brax: %s\n", error.c_str());
    if (code == 0) code = kExitFailure;
  }
  return code;
}

int runWindow(const Options& options) {
  // Before any thread starts (a room's network thread, the speaker's).
  settleWindowEnvironment(options.window);
  std::string error;
  std::unique_ptr<ReplaySession> replay;
  if (!options.replayPath.empty() && !(replay = ReplaySession::load(options.replayPath, error))) {
    std::fprintf(stderr, "brax: %s\n", error.c_str());
    return kExitUsage;
  }
  // A recording is never written over: refused before anything runs, and
  // made only once the window is there, so a window that cannot open
  // leaves the path as it was.
  if (!options.recordPath.empty()) {
    if (const std::string refusal = RecordingFile::refusal(options.recordPath); !refusal.empty()) {
      std::fprintf(stderr, "brax: cannot record: %s\n", refusal.c_str());
      return kExitUsage;
    }
    if (const std::string why = RecordingFile::unwritable(options.recordPath); !why.empty()) {
      std::fprintf(stderr, "brax: cannot record: %s\n", why.c_str());
      return kExitFailure;
    }
  }
  // A room's broker is reached before the window opens: one that cannot be
  // used says so without a window coming and going.
  std::unique_ptr<WindowRoom> room;
  if (options.room.wanted()) {
    int failure = kExitFailure;
    if (!(room = WindowRoom::connect(options, error, failure))) {
      std::fprintf(stderr, "brax: %s\n", error.c_str());
      return failure;
    }
  }
  std::unique_ptr<Host> host = openWindowHost(options.window, error);
  if (!host) {
    std::fprintf(stderr, "brax: %s; it needs a display (--script FILE runs without one)\n", error.c_str());
    return kExitFailure;
  }
  // The seats watch before a recorder, which then sees their input at the
  // poll it is given, as a replay gives it.
  std::unique_ptr<ComputerSeats> seats = computerSeats(options, false);
  const std::unique_ptr<ScopedPollWatch> seatsWatch = seats ? std::make_unique<ScopedPollWatch>(*seats) : nullptr;
  std::unique_ptr<RecordSession> record;
  if (!options.recordPath.empty()) {
    // A pipe's reader that leaves makes a write fail (the recording stops)
    // rather than end the game.
    std::signal(SIGPIPE, SIG_IGN);
    if (!(record = RecordSession::start(options.recordPath, options.seed, error))) {
      std::fprintf(stderr, "brax: cannot record: %s\n", error.c_str());
      return kExitFailure;
    }
  }
  // In a room the machine waits through a host that keeps the room's messages flowing meanwhile.
  attachHost(room ? room->machineHost(*host) : *host);
  if (replay) replay->begin(*host);
  // The narrator keeps the title on whose turn it is (beside a room's
  // status), and speaks with --speak.
  Narrator narrator;
  std::string title;
  const auto showTitle = [&] {
    const std::string now = room ? room->title(narrator.windowTitle()) : narrator.windowTitle();
    if (now != title) host->setTitle(title = now);
  };
  // The room's session watches after the computer's seats, whose edges it
  // then gives at the poll they came.
  if (room) room->start(*host, showTitle);
  std::unique_ptr<Speech> speech;
  if (options.speak) speech = std::make_unique<Speech>();
  if (seats && speech) seats->addListener([&](const std::string& line, double) { speech->say(line); });
  const std::unique_ptr<coach::Coach> coach = makeCoach(options);
  host->onRequest([&](Host::Request request) {
    if (request == Host::Request::hurry && seats) seats->hurry();
    if (request == Host::Request::hint) {
      // Beside the game, never on its screen: the title bar, speech, and the whole hint on standard output.
      const ScreenView view = readScreenView(pc().display);
      const std::string line = coach->answer(view);
      host->setTitle("BRAX hint: " + line);
      if (speech) speech->say(line);
      std::printf("%s\n", coach->answerText(view).c_str());
      std::fflush(stdout);
    }
  });
  narrator.addListener([&](const std::string& line, double) {
    if (speech) speech->say(line);
    showTitle();
  });
  const ScopedPollWatch watch(narrator);
  int code = 0;
  try {
    runProgram();
  } catch (const ProgramEnded& ended) {
    code = ended.exitCode;
  }
  if (room) {
    code = room->finish(code);
    room.reset();  // its session wraps the computer seats' gate: it goes before them
  }
  if (record) {
    record->finish();
    if (record->failed() && code == 0) code = kExitFailure;  // the game went on, its recording did not
  }
  if (replay) code = replay->holdLastScreen(*host, code);
  return code;
}

/// The window's settings as the settings file keeps them (each line it does
/// not understand warned about, never refused), with the options given on
/// the command line over them; the window keeps what the player changes there.
void useSettingsFile(const std::vector<std::string>& args, Options& options) {
  const std::string path = settingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (path.empty()) return;
  WindowSettings remembered;
  for (const std::string& warning : readSettingsFile(path, remembered)) {
    std::fprintf(stderr, "brax: %s\n", warning.c_str());
  }
  std::string unused;
  parseOptions(args, options, unused, remembered);  // the same arguments, which were parsed once already
  options.window.settingsFile = path;
  // The file's computer seats, unless --computer gives them for this run (or --replay plays its own).
  if (options.computer.empty() && !remembered.computer.empty() && options.replayPath.empty()) {
    std::string why;
    if (parseSeatPlan(remembered.computer, 0, options.seatPlan, why)) {
      options.computer = remembered.computer;
    } else {
      std::fprintf(stderr, "brax: %s: computer: %s; the people play every seat\n", path.c_str(), why.c_str());
    }
  }
}

}  // namespace

int runFromCommandLine(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Options options;
  std::string error;
  if (!parseOptions(args, options, error)) {
    std::fprintf(stderr, "brax: %s\n\n%s", error.c_str(), usageText().c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("brax %s\n", kVersion);
    return 0;
  }
  if (!options.reviewPath.empty()) return coach::runReview({options.reviewPath, options.reviewJson, options.reviewChartPath});
  if (options.seed) pc().random.fixSeed(*options.seed);
  if (options.noMouse) pc().mouse.setPresent(false);
  if (!options.scriptPath.empty()) return runScript(options);
  if (!options.noConfig) useSettingsFile(args, options);
  return runWindow(options);
}

}  // namespace brax
