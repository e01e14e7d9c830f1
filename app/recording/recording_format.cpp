#include "app/recording/recording_format.h"

#include <cstdio>

#include "brax/version.h"
#include "platform/mouse.h"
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
    error = where + "recorded by brax " + header.version + "; this is brax " + kVersion +
            ", which may play it another way (replay it with brax " + header.version + ")";
    return false;
  }
  return true;
}

}  // namespace brax
