#pragma once
// The interface a real machine implements for the emulated PC. The devices
// call it and nothing else does: every wait of the program ends here, which
// is what lets a window idle, a script run on a virtual clock and a browser
// yield without any change to the game.

#include <functional>
#include <string>

namespace brax {

class Pc;

/// Thrown to end the program: by the closing screen after its key, and by a
/// host whose window was closed or whose run was interrupted. `main` catches it.
struct ProgramEnded {
  int exitCode = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  /// The machine whose devices this host feeds with input (set by attachHost).
  virtual void attach(Pc& pc) = 0;

  /// An input poll (every readKey and every mouse read). Presents the screen
  /// if it changed and pushes pending input into the devices as edges. When
  /// nothing is pending it may block until input arrives or until a refresh
  /// has something new to show.
  virtual void poll() = 0;

  /// Lets program time pass until `untilMs` (a counted pause or a tone wait),
  /// presenting the screen and keeping the window alive meanwhile.
  virtual void waitUntil(double untilMs) = 0;

  /// Program time in milliseconds since the host started; tones are scheduled on it.
  virtual double nowMs() = 0;

  /// Seconds since midnight: (hours * 60 + minutes) * 60 + seconds + hundredths / 100.
  virtual double timeOfDay() = 0;

  /// Sounds `frequency` Hz from `startMs` for `durationMs` of program time.
  /// Calls come in order; a tone whose start is the previous tone's end
  /// follows it without a gap.
  virtual void startTone(int frequency, double startMs, double durationMs) = 0;

  // ---- Optional calls: a host without the feature keeps these, which do nothing ----

  /// Shows `title` where the host has a title to show (the window's title bar).
  virtual void setTitle(const std::string& /*title*/) {}

  /// Makes the host a player of a recording: its own input no longer reaches
  /// the program, whose input comes from the recording alone; while
  /// `inputLeft`, polls do not sleep, so the program reaches each input's poll
  /// at once and the pace is kept by waiting there. The window adds keys to
  /// play it faster (see WindowHost). A host with no input of its own has
  /// nothing to stop.
  virtual void watchRecording(bool /*inputLeft*/) {}

  /// While `on`, the program is brought up to where it already is elsewhere
  /// (a room's log replayed after a join): polls never sleep, waits end at
  /// once, tones stay silent, and the host's own input is dropped (it would
  /// act on a screen of the past). The default does nothing, for a host that
  /// has no pace of its own.
  virtual void catchUp(bool /*on*/) {}

  /// Something that watches the polls (a computer seat) will give input at
  /// program time `atMs`. A host that sleeps while nothing happens wakes by
  /// then, and a host on a virtual clock does not count the program as
  /// settled before it. A later call replaces an earlier one. The default
  /// does nothing, for a host that never sleeps longer than a poll.
  virtual void expectInputAt(double /*atMs*/) {}

  /// What a person may ask, through keys of the host's own that the game
  /// never sees, of what plays beside the game.
  enum class Request {
    hurry,  // a computer seat's turn goes on without its pauses
    hint,   // the coach's hint for the turn shown, said beside the game
  };
  /// Calls `handler` for each request made at the host (the window: F9).
  /// The host takes those keys only while a handler is set. The default
  /// host has no such keys and never calls it.
  virtual void onRequest(std::function<void(Request)> /*handler*/) {}
};

}  // namespace brax
