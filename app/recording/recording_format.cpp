#include "app/recording/recording_format.h"

#include <cstdio>

#include "brax/version.h"
#include "platform/mouse.h"
#include "platform/printable.h"
#include "platform/script/script_reader.h"
#include "platform/script/script_writer.h"

namespace brax {

std::string recordingHeader(std::uint64_t seed) {
  return "# A BRAX recording: brax --replay FILE shows it, brax --script FILE replays it headless.\n"
         "recording " + std::to_string(kRecordingFormat) + " " + kVersion + "\n" +
         "seed " + std::to_string(seed) + "\n";
}

std::string inputLine(std::uint64_t poll, bool betweenPolls, long long playedAtMs, const InputEdge& edge) {
  std::string line = betweenPolls ? "after " : "at ";
  line += std::to_string(poll);
  if (playedAtMs >= 0) line += "@" + std::to_string(playedAtMs);
  return line + " " + scriptCommand(edge, LeftButtonWord::omitted) + "\n";
}

std::string checkLine(std::uint64_t poll, std::uint32_t check) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", check);
  return "at " + std::to_string(poll) + " check " + hex + "\n";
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
