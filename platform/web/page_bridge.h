#pragma once
// The calls between the browser host and the page's script (web/brax-io.js).
// The page gathers input as it happens and keeps the canvas, the pointer
// sprite and the sound; the host takes the input and hands over frames and
// tones. Only this file's .cpp knows the page's names.

#include <cstdint>
#include <string>

namespace brax::web {

enum class EventKind { none = 0, key = 1, moved = 2, pressed = 3, released = 4 };

/// The `b` of a press made by a finger on a touch screen (a mouse's press has 0).
constexpr int kTouchPress = 1;

/// One input edge as the page saw it. A key carries its character code in
/// `a` and, for a key without one (a = 0), the scan code in `b` (else -1).
/// A move carries screen pixel x and y; a press or release the button bit
/// (1 left, 2 right, 4 middle) in `a`, and a press kTouchPress or 0 in `b`.
struct InputEvent {
  EventKind kind = EventKind::none;
  int a = 0;
  int b = 0;
};

/// Removes the oldest waiting input edge into `event`; false when none waits.
bool takeEvent(InputEvent& event);
/// Puts a 640x350 frame of RGBA bytes on the canvas.
void present(const std::uint8_t* rgba, int width, int height);
/// Shows the pointer sprite with its hot spot on screen pixel (x, y), or hides it.
void showPointer(bool shown, int x, int y);
/// Yields to the browser until the next animation frame or the next input
/// edge, whichever comes first. Made by a poll that found nothing new while
/// the screen is changing, so that drawing loops run at the display's pace.
void waitForFrameOrInput();
/// Yields to the browser until the next input edge, or at the latest after a
/// quarter of a second. Made by a poll that found nothing new on a still
/// screen: the tab then does no work at all until something happens.
void waitForInput();
/// Yields to the browser for `ms`, or until the next input edge if that
/// comes first: a pause of the program, woken by the mouse so that the
/// pointer follows it.
void sleepOrInput(double ms);
/// Where the page's audio clock puts a tone: its length in samples at the
/// audio's sample rate, and whether it starts at the sample where the last
/// tone placed ends, so that its wave runs on.
struct TonePlace {
  int sampleRate = 0;
  int samples = 0;
  bool follows = false;
};
/// Places a tone of program time [startMs, startMs + durationMs) on the
/// page's audio clock; false while the page has no sound (no key or click
/// yet, or no WebAudio), when the tone is not heard.
bool placeTone(double startMs, double durationMs, TonePlace& place);
/// Plays the samples (-1 to 1) of the tone just placed, then `tail`, the
/// silence in which its wave dies away, unless the next tone placed follows it.
void playTone(const float* samples, int count, const float* tail, int tailCount);
/// Seconds since local midnight, with hundredths, from the page's Date.
double timeOfDay();
/// The text of the page's ?seed= into `text`; false when the page gave none.
bool seedText(std::string& text);
/// Shows a one-line message on the page, outside the game's screen.
void showNotice(const std::string& line);
/// Hands the page a line to announce (its live region), the text it says
/// again when asked (its recap button and key), and the document's title.
void announce(const char* line, const char* recap, const char* title);
/// Tells the page that the program has ended, so it can offer to play again.
void programEnded(int exitCode);

}  // namespace brax::web
