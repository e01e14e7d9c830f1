#pragma once
// The command line of brax.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/computer/seat_plan.h"
#include "app/rooms/room_request.h"
#include "platform/sdl/window_settings.h"

namespace brax {

constexpr int kMinScale = 1;
constexpr int kMaxScale = 8;  // 5120x2800: beyond the largest monitors
constexpr int kDefaultComputerPaceMs = 700;  // between two moves of a computer seat: easy to follow
constexpr int kMaxComputerPaceMs = 10000;    // slower than this is no longer a game

struct Options {
  std::string scriptPath;  // --script FILE: headless run
  std::string audioOutPath;  // --audio-out FILE.wav (script mode)
  std::string narratePath;  // --narrate FILE (script mode): the narrator's lines
  bool speak = false;       // --speak (window): the narrator's lines through speech-dispatcher
  std::string recordPath;  // --record FILE (window): every input into a recording
  std::string replayPath;  // --replay FILE (window): a recording played back at its pace
  std::string reviewPath;  // --review FILE: the recording's games reviewed, headless
  bool reviewJson = false; // --review-json: the review as JSON
  std::string reviewChartPath;  // --review-chart FILE: the chart of the last game reviewed
  std::optional<std::uint64_t> seed;  // --seed N
  bool noMouse = false;  // --no-mouse: as if no mouse driver were installed
  bool noConfig = false;  // --no-config: the settings file is neither read nor written
  std::string computer;   // --computer SEAT:LEVEL,...: the seats the computer plays (checked into seatPlan)
  int players = 0;        // --players N: the number of players, typed by the computer; 0 when not given
  int computerPaceMs = kDefaultComputerPaceMs;  // --computer-pace MS
  SeatPlan seatPlan;      // the computer's seats, from --computer and --players
  RoomRequest room;       // --room-open or --room-join and the options of a room (window)
  WindowSettings window;
  bool help = false;
  bool version = false;
};

/// Parses the arguments after the program name. Returns false with `error`
/// set to one line saying what is wrong. An option given twice is refused,
/// and so is a window option with --script or --audio-out without it.
/// The window's settings start from `window` (what the settings file holds),
/// so that the options given override it and the rest keep it.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error,
                  const WindowSettings& window = {});

/// The usage text printed by --help and after a command-line error.
std::string usageText();

}  // namespace brax
