#pragma once
// The calls between the browser edition and the page's keeper of recordings
// (web/recording.js): the page keeps the game's recording in the browser's
// storage and offers it as a link and a file; the program resumes what the
// page hands it and gives it every new line.

#include <cstdint>
#include <string>

namespace brax::web {

/// The recording the page wants resumed (its saved game, a shared link's or
/// an opened file's) into `text`, with what it is called in messages into
/// `name`; false for a new game.
bool recordingToResume(std::string& text, std::string& name);
/// A seed for a new game, from the page's random source.
std::uint64_t freshSeed();
/// The recording from now on: a new game's `header`, or (`resumed`) the text
/// the page handed over, which it keeps.
void recordingStarted(const std::string& header, bool resumed);
/// Whole lines to append to the kept recording.
void recordLines(const std::string& lines);
/// While a game is brought back: the program is at input poll `poll` of the
/// `lastPoll` the recording reaches. Yields to the browser, so that the page
/// shows how far it is and can be told to stop (which reloads it).
void catchingUp(std::uint64_t poll, std::uint64_t lastPoll);
/// The resumed game is back, `inputs` input edges replayed.
void resumeDone(std::size_t inputs);
/// What the page handed over could not be resumed: one line saying why.
void resumeFailed(const std::string& message);
/// The program has ended: the game is over and need not be kept.
void recordingEnded();

}  // namespace brax::web
