/*
 * Builds the opening lines of a recording and decides whether a script that has been read may be
 * replayed by this program. Writing and checking use the same format and version constants, so the
 * program accepts the headers it makes itself. The checks go from format to version to seed, and
 * the first to fail sets the error.
 */
#include "app/recording/recording_format.h"

#include "brax/version.h"
#include "platform/printable.h"
#include "platform/script_language/script.h"
#include "platform/script_language/script_writer.h"

namespace brax {

std::string recordingHeader(std::uint64_t seed) {
  return commentLine("A BRAX recording: brax --replay FILE shows it, brax --script FILE replays it headless.") +
         recordingLine(kRecordingFormat, kVersion) + seedLine(seed);
}

bool acceptRecording(const Script& script, std::string& error) {
  if (!script.recording) return true;
  const RecordingHeader& header = *script.recording;
  const std::string where = script.name + ":" + std::to_string(header.line) + ": ";
  if (header.format != kRecordingFormat) {
    error = where + "a recording in format " + std::to_string(header.format) + "; this brax reads format " +
            std::to_string(kRecordingFormat);
    return false;
  }
  // The match is exact, with no order between versions: a recording from 1.0 is refused by 1.1
  // just as the reverse is.
  if (header.version != kVersion) {
    const std::string version = printable(header.version);
    error = where + "recorded by brax " + version + "; this is brax " + kVersion +
            ", which may play it another way (replay it with brax " + version + ")";
    return false;
  }
  if (!script.seed) {
    // Without it the dice differ, and the replay would only say at its first
    // check that it went another way.
    error = where + "no seed line: the dice of the recorded game are not known (a recording names its seed "
                    "on the line after this one)";
    return false;
  }
  return true;
}

}  // namespace brax
