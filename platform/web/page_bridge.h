#pragma once
// The calls between the browser host and the page's script (web/brax-io.js).
// The page gathers input as it happens and keeps the canvas, the pointer
// sprite and the sound; the host takes the input and hands over frames and
// tones. This file's .cpp and recording_bridge.cpp are the only code that
// knows the page's names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

#include "platform/input_edge.h"

namespace brax::web {

/// Removes the oldest waiting input edge into `edge`; false when none waits.
/// The page (web/input_edge.js) makes its edges in InputEdge's own terms.
bool takeEdge(InputEdge& edge);
/// Puts a 640x350 frame of RGBA bytes on the canvas.
void present(const std::uint8_t* rgba, int width, int height);
/// Gives the page the pointer's picture: `width` x `height` RGBA bytes,
/// transparent where the screen shows through, hot spot at the top left.
void setPointerShape(const std::uint8_t* rgba, int width, int height);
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
/// The same for a poll that found nothing new while a watcher's input is
/// due in `ms` (a computer seat's move, a room's log): the page counts it as
/// an idle poll, as it counts waitForInput.
void waitForInputFor(double ms);
/// Input reached the machine from elsewhere than the page (a room's log, a
/// computer seat): the page counts it, as its own, as something new, so
/// that the program is not taken for settled until it has handled it.
void inputGiven();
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
/// The page's choice of computer seats (as --computer takes it, then a
/// space and the number of players the computer types, 0 for none) into
/// `text`; false when the page plays none.
bool computerSeatsText(std::string& text);
/// The two-player table the page fetched for a perfect seat, once it is
/// there (the page fetches it only when a seat needs it); false before.
bool strategyTable(std::vector<std::uint8_t>& bytes);
/// The oldest request made through the page's own keys and buttons (F9 or
/// the Hurry button: Host::Request::hurry; F1 or the Hint button:
/// Host::Request::hint), removed; nothing when none waits.
std::optional<Host::Request> takeRequest();

/// Shows a one-line message on the page, outside the game's screen.
void showNotice(const std::string& line);
/// Hands the page a line to announce (its live region), the text it says
/// again when asked (its recap button and key), and the document's title.
void announce(const char* line, const char* recap, const char* title);
/// Hands the page the coach's hint: its line (for the live region) and its
/// JSON (`null` when there is none), shown beside the screen.
void showHint(const std::string& line, const std::string& json);
/// Hands the page the review of the run's games as JSON (app/web/page_review.h), for its Review view.
void showReview(const std::string& json);
/// Tells the page that the program has ended, so it can offer to play again.
void programEnded(int exitCode);

}  // namespace brax::web
