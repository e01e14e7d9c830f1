#pragma once
// The one emulated PC and the procedures the game calls on it. The game is
// written as plain procedures on global state, like the program it recreates;
// these free functions are its display, mouse, keyboard, speaker, clock and
// random operations, each forwarding to the machine's devices.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/input_edge.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/random_source.h"

namespace brax {

/// One pass of a counted pause lasts this long (a pause of 1000 takes 60 ms,
/// 30000 takes 1.8 s), close to the speed the game was tuned on.
constexpr double kPausePassMs = 0.06;
/// One refresh of the 60 Hz displays the game is shown on today.
constexpr double kRefreshMs = 1000.0 / 60.0;
/// The shortest pause that is not empty: two refreshes (33.3 ms). The screen
/// is presented before every wait, and a pause is what holds a picture still
/// for the player: the title's colour steps (150 passes, 9 ms at the pass
/// speed) would mostly end before a 60 Hz display showed them. Two whole
/// refreshes show each step for two frames when the timing is exact and at
/// least one when a frame comes late, and since every step gets the same
/// duration the flashing keeps an even pace (16 steps: a cycle of 533 ms; the
/// title looks at the mouse once a cycle, and a click released before then
/// still reads as down at that look). Every other pause of the game is 1000
/// passes or more and keeps its pass time.
constexpr double kShortestPauseMs = 2 * kRefreshMs;
/// The PC's clock ticks 18.2 times a second; tone durations are in ticks.
constexpr double kTickMs = 1000.0 / 18.2;

class Pc {
 public:
  Display display;
  MouseDriver mouse;
  Keyboard keyboard;
  RandomSource random;
  MouseRegisters mouseIn;   // what the program last passed to the driver
  MouseRegisters mouseOut;  // what the driver last returned
  double toneEndMs = 0;     // when the tone last started stops sounding

  /// Puts every device back to its power-on state; the host stays attached.
  void reset();
  Host& host() const { return *host_; }
  void attach(Host& host);

  /// Pushes one input edge into the devices (a full keyboard buffer drops a
  /// key, as the PC's does) and tells the poll watchers. Hosts deliver all
  /// their input through here.
  void deliver(const InputEdge& edge);
  /// Decides which edges reach the devices: an edge the gate refuses is
  /// dropped before any device or watcher sees it, as if it had never been
  /// given. Whatever plays a seat for the people at this machine (a computer
  /// seat) sets one to keep their input out of that seat's turn, and lets
  /// its own edges through. Without a gate (the default, or an empty one)
  /// every edge is taken.
  using InputGate = std::function<bool(const InputEdge&)>;
  /// How many edges have reached the devices since power-on (whoever gave
  /// them: a host, a replay, a computer seat), so a host on a virtual clock
  /// can tell that input came since its last poll.
  std::uint64_t edgesTaken() const { return edgesTaken_; }
  void setInputGate(InputGate gate) { gate_ = std::move(gate); }
  /// The gate set now (empty when none), so that whatever sets its own can
  /// wrap it and give it back afterwards.
  const InputGate& inputGate() const { return gate_; }
  /// How many input polls the program has made since power-on. The program
  /// is deterministic in them: the same input at the same poll gives the same
  /// run on every host, whatever the clock says.
  std::uint64_t polls() const { return polls_; }
  /// Whether the program is letting time pass (a pause or a tone wait)
  /// rather than polling: input then arrives between two polls.
  bool waiting() const { return waiting_; }
  /// Made by readKey and mouseRead, and by pause and the tone wait (below).
  void countPoll() { ++polls_; }
  void setWaiting(bool waiting) { waiting_ = waiting; }

 private:
  Host* host_ = nullptr;
  InputGate gate_;
  std::uint64_t edgesTaken_ = 0;
  std::uint64_t polls_ = 0;
  bool waiting_ = false;
};

/// The machine the program runs on.
Pc& pc();
/// Connects a host to the machine (and the machine to the host).
void attachHost(Host& host);

// ---- Display (exact rules in platform/display.h) ----
void setScreenMode(ScreenMode mode);
void setTextRows(int rows);
void setPaletteEntry(int attribute, int displayColour);
void resetPalette();
void setTextColour(int foreground);
void setTextColour(int foreground, int background);
void drawLine(int x1, int y1, int x2, int y2, int colour);
void lineTo(int x, int y, int colour);
void drawBox(int x1, int y1, int x2, int y2, int colour);
void fillBox(int x1, int y1, int x2, int y2, int colour);
void plotPoint(int x, int y, int colour);
void floodFill(int x, int y, int paint, int border);
void drawEllipse(int x, int y, double radius, int colour);
void drawEllipse(int x, int y, double radius, int colour, double aspect);
Image captureImage(int x1, int y1, int x2, int y2);
void putImage(int x, int y, const Image& image);
void setTextPosition(int row, int column);
void writeText(std::string_view text, bool lineEnd);
void writeNumber(int value, bool lineEnd);
void clearScreen();

// ---- Mouse driver calls: each sets mouseIn, calls interrupt 33h, fills mouseOut ----
void mouseReset();                  // function 0: AX = -1 when a mouse is present
void mouseShow();                   // function 1
void mouseHide();                   // function 2
void mouseRead();                   // function 3: BX buttons, CX x, DX y (an input poll)
void mouseLimitX(int min, int max); // function 7
void mouseLimitY(int min, int max); // function 8
const MouseRegisters& mouseOut();

/// -1 when bit `bit` of `state` is set, else 0 (truth values of the game).
std::int16_t isButtonDown(int state, int bit);
/// Reads the mouse until the left button is up.
void waitForButtonRelease();

// ---- Keyboard ----
/// The oldest waiting key, or "" at once when none waits (an input poll).
std::string readKey();

// ---- Speaker, clock, random ----
/// Waits until the previous tone has finished, starts this one and returns
/// at once. `ticks` > 0, fractions included.
void playTone(int frequency, double ticks);
/// Time of day in seconds since midnight.
double clockSeconds();
void seedRandom(double seed);
/// Uniform in [0, 1).
double randomUnit();
/// An empty counted loop of `passes` passes: passes x kPausePassMs, but never
/// shorter than kShortestPauseMs; no time at all for 0 passes or fewer.
void pause(int passes);
/// The program time that pause(passes) lets pass.
double pauseMs(int passes);

/// Ends the program (thrown as ProgramEnded, caught in main).
[[noreturn]] void endProgram();

}  // namespace brax
