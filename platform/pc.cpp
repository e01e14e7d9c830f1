/*
 * Puts one emulated PC behind plain functions for drawing, mouse, keyboard, sound and time.
 * Drawing calls go straight to the display, while mouse calls pass through the driver's register
 * blocks. Input travels the other way: the host hands edges to the machine, which updates the
 * keyboard or mouse, and the program sees them at its next read. Reads poll the host first, and
 * pauses and queued tones wait through it, so a host has to be attached before these are used.
 */
#include "platform/pc.h"

#include <algorithm>

#include "platform/poll_watch.h"

namespace brax {

namespace {
// Built on first use, so code that runs during static initialisation can reach it too.
Pc& machine() {
  static Pc thePc;
  return thePc;
}

// A driver call as the program makes it: the function number into AX of
// mouseIn (with CX and DX where the function takes them), the reply into mouseOut.
void mouseCall(std::uint16_t function, std::uint16_t cx, std::uint16_t dx) {
  Pc& m = machine();
  // mouseIn persists between calls and only these three registers are set, so the others go in as
  // they were left.
  m.mouseIn.ax = function;
  m.mouseIn.cx = cx;
  m.mouseIn.dx = dx;
  m.mouseOut = m.mouse.call(m.mouseIn);
}
// Passes on the CX and DX of the previous call: after mouseLimitX(0, 639), a read still goes in
// with CX 0 and DX 639.
void mouseCall(std::uint16_t function) { mouseCall(function, machine().mouseIn.cx, machine().mouseIn.dx); }
// The host's poll, then whoever watches the machine.
void hostPoll() {
  Pc& m = machine();
  Host& host = m.host();
  // Counted before the host polls, so code run by the poll or the watchers already sees this poll
  // in the count.
  m.countPoll();
  host.poll();
  notifyPollWatchers(m, host.nowMs());
}

// The host lets program time pass until `untilMs`; input it takes meanwhile
// arrives between two polls (a press released again in that time still
// reads as down at the next mouse read).
void hostWait(double untilMs) {
  Pc& m = machine();
  // Watchers are told before the waiting flag goes up; the flag covers only the host's own wait.
  notifyWaitWatchers(m);
  m.setWaiting(true);
  m.host().waitUntil(untilMs);
  m.setWaiting(false);
}
}  // namespace

void Pc::deliver(const InputEdge& edge) {
  // An edge the gate refuses is not counted, reaches no device and is not shown to watchers. With
  // no gate set, every edge passes.
  if (gate_ && !gate_(edge)) return;
  ++edgesTaken_;
  switch (edge.kind) {
    case InputEdge::Kind::key:
      keyboard.push(edge.key);
      break;
    case InputEdge::Kind::move:
      mouse.moved(edge.x, edge.y);
      break;
    case InputEdge::Kind::press:
    case InputEdge::Kind::touch:
      mouse.pressed(edge.button);
      break;
    case InputEdge::Kind::release:
      mouse.released(edge.button);
      break;
  }
  // Last, so watchers find the device already updated by this edge.
  notifyInputWatchers(*this, edge);
}

void Pc::reset() {
  // A fresh MouseDriver counts as present, so a machine set up without a mouse must have that
  // carried over.
  bool present = mouse.present();
  display = Display{};
  mouse = MouseDriver{};
  mouse.setPresent(present);
  keyboard = Keyboard{};
  random = RandomSource{};
  polls_ = 0;
  edgesTaken_ = 0;
  waiting_ = false;
  mouseIn = {};
  mouseOut = {};
  // Otherwise the first tone after a reset would wait for the end of one from before it.
  toneEndMs = 0;
}

void Pc::attach(Host& host) {
  // Set before the host is told, so the host can already reach itself through the machine.
  host_ = &host;
  host.attach(*this);
}

Pc& pc() { return machine(); }
void attachHost(Host& host) { machine().attach(host); }

// ---- Display ----
void setScreenMode(ScreenMode mode) { pc().display.setScreenMode(mode); }
void setTextRows(int rows) { pc().display.setTextRows(rows); }
void setPaletteEntry(int attribute, int displayColour) { pc().display.setPaletteEntry(attribute, displayColour); }
void resetPalette() { pc().display.resetPalette(); }
void setTextColour(int foreground) { pc().display.setTextColour(foreground); }
void setTextColour(int foreground, int background) { pc().display.setTextColour(foreground, background); }
void drawLine(int x1, int y1, int x2, int y2, int colour) { pc().display.drawLine(x1, y1, x2, y2, colour); }
void lineTo(int x, int y, int colour) { pc().display.lineTo(x, y, colour); }
void drawBox(int x1, int y1, int x2, int y2, int colour) { pc().display.drawBox(x1, y1, x2, y2, colour); }
void fillBox(int x1, int y1, int x2, int y2, int colour) { pc().display.fillBox(x1, y1, x2, y2, colour); }
void plotPoint(int x, int y, int colour) { pc().display.plotPoint(x, y, colour); }
void floodFill(int x, int y, int paint, int border) { pc().display.floodFill(x, y, paint, border); }
void drawEllipse(int x, int y, double radius, int colour) { pc().display.drawEllipse(x, y, radius, colour); }
void drawEllipse(int x, int y, double radius, int colour, double aspect) {
  pc().display.drawEllipse(x, y, radius, colour, aspect);
}
Image captureImage(int x1, int y1, int x2, int y2) { return pc().display.captureImage(x1, y1, x2, y2); }
void putImage(int x, int y, const Image& image) { pc().display.putImage(x, y, image); }
void setTextPosition(int row, int column) { pc().display.setTextPosition(row, column); }
void writeText(std::string_view text, bool lineEnd) { pc().display.writeText(text, lineEnd); }
void writeNumber(int value, bool lineEnd) { pc().display.writeNumber(value, lineEnd); }
void clearScreen() { pc().display.clearScreen(); }

// ---- Mouse ----
void mouseReset() { mouseCall(0); }
void mouseShow() { mouseCall(1); }
void mouseHide() { mouseCall(2); }
void mouseRead() {
  // Lets waiting edges in first, so function 3 reports the newest state.
  hostPoll();
  mouseCall(3);
}
void mouseLimitX(int min, int max) {
  // The registers are 16 bits wide, so a negative limit wraps: -1 goes in as 65535.
  mouseCall(7, static_cast<std::uint16_t>(min), static_cast<std::uint16_t>(max));
}
void mouseLimitY(int min, int max) {
  mouseCall(8, static_cast<std::uint16_t>(min), static_cast<std::uint16_t>(max));
}
const MouseRegisters& mouseOut() { return pc().mouseOut; }

std::int16_t isButtonDown(int state, int bit) {
  // Gives -1 for true, with all bits set, and 0 for false. With state 5, bit 2 has mask 4 and
  // yields -1, while bit 1 has mask 2 and yields 0.
  const std::int32_t mask = static_cast<std::int32_t>(1) << bit;
  return (static_cast<std::int32_t>(state) & mask) != 0 ? -1 : 0;
}

void waitForButtonRelease() {
  // Reads at least once and looks only at the left button, bit 0. A click already released still
  // reads as down once, so the loop then takes a second read to end.
  do {
    mouseRead();
  } while (isButtonDown(mouseOut().bx, 0) != 0);
}

// ---- Keyboard ----
std::string readKey() {
  hostPoll();
  return pc().keyboard.read();
}

// ---- Speaker, clock, random ----
void playTone(int frequency, double ticks) {
  Pc& m = pc();
  Host& host = m.host();
  double start = host.nowMs();
  if (m.toneEndMs > start) {
    // The previous tone still sounds: wait for it, and start exactly where it
    // ends so that queued tones follow each other without gap or overlap.
    hostWait(m.toneEndMs);
    // Taken from the planned end, not the clock, so a late return from the wait adds no drift.
    // With a tone ending at 500 ms and a new one of 100 ms asked for at 400, the new one runs from
    // 500 to 600.
    start = m.toneEndMs;
  }
  const double duration = ticks * kTickMs;
  host.startTone(frequency, start, duration);
  // The call returns while this tone sounds; only the next playTone waits for it.
  m.toneEndMs = start + duration;
}

double clockSeconds() { return pc().host().timeOfDay(); }
void seedRandom(double seed) { pc().random.seed(seed); }
double randomUnit() { return pc().random.next(); }

double pauseMs(int passes) {
  if (passes <= 0) return 0;
  // The minimum applies to positive counts only; zero or fewer passes have already returned 0.
  return std::max(passes * kPausePassMs, kShortestPauseMs);
}

void pause(int passes) {
  // Even a pause of 0 goes through the host, with the present moment as its end, so wait watchers
  // are still notified.
  hostWait(pc().host().nowMs() + pauseMs(passes));
}

// Thrown rather than exiting, so the stack unwinds and destructors run up to whoever catches it.
void endProgram() { throw ProgramEnded{0}; }

}  // namespace brax
