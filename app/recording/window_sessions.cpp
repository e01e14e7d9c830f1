/*
 * Ties recording and replay to a window's run. Both fix the seed of the machine's random source
 * first, since recorded input leads to the same game only with the same dice; a poll watch then
 * connects the recorder or the feeder. A recording is closed by finish, while a replay goes
 * through load, begin and holdLastScreen in that order.
 */
#include "app/recording/window_sessions.h"

#include <cstdio>
#include <limits>
#include <random>

#include "app/recording/recording_format.h"
#include "platform/exit_codes.h"
#include "platform/pc.h"

namespace brax {

namespace {

std::uint64_t freshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}
}  // namespace

// The file must be in place before the recorder is built: its size, so far the header alone,
// starts the recorder's byte count. The callbacks hold this session's address, so it must not
// move.
RecordSession::RecordSession(std::unique_ptr<RecordingFile> file)
    : file_(std::move(file)),
      recorder_([this](const std::string& lines) {
        std::string error;
        if (file_->append(lines, error)) return true;
        if (!warned_) std::fprintf(stderr, "brax: the recording stopped: %s; the game goes on\n", error.c_str());
        warned_ = true;
        return false;
      },
      static_cast<std::size_t>(file_->size()),
      [this] {
        std::fprintf(stderr, "brax: the recording stopped: %s reached %zu MiB, the most a replay reads; the game goes on\n",
                     file_->path().c_str(), kMaxScriptBytes / (1024 * 1024));
      }),
      watch_(recorder_) {}

std::unique_ptr<RecordSession> RecordSession::start(const std::string& path, std::optional<std::uint64_t> seed,
                                                    std::string& error) {
  // The dice must follow from a seed the file names, so one is fixed even
  // when none was asked for.
  const std::uint64_t used = seed ? *seed : freshSeed();
  std::unique_ptr<RecordingFile> file = RecordingFile::create(path, recordingHeader(used), error);
  if (!file) return nullptr;
  pc().random.fixSeed(used);
  return std::unique_ptr<RecordSession>(new RecordSession(std::move(file)));
}

void RecordSession::finish() {
  // The last check still goes through the file, so the file is closed only afterwards; nothing may
  // be recorded after that.
  recorder_.finish(pc());
  file_.reset();
}

ReplaySession::ReplaySession(Script recording) : recording_(std::move(recording)) {}

std::unique_ptr<ReplaySession> ReplaySession::load(const std::string& path, std::string& error) {
  Script recording;
  if (!readScript(path, recording, error) || !acceptRecording(recording, error) ||
      !ReplayFeeder::playable(recording, error)) {
    return nullptr;
  }
  // A plain script of poll steps, without a recording line, passes acceptRecording with no seed,
  // so it is caught here.
  if (!recording.seed) {
    error = path + ": no seed line: the dice of the recorded game are not known";
    return nullptr;
  }
  pc().random.fixSeed(*recording.seed);
  return std::unique_ptr<ReplaySession>(new ReplaySession(std::move(recording)));
}

void ReplaySession::begin(Host& host) {
  // Must come before the feeder is built: an empty recording calls finished in the feeder's
  // constructor, which has to leave this off.
  host.watchRecording(true);
  ReplayFeeder::Hooks hooks;
  hooks.pace = [&host](double playedAtMs) {
    // Input recorded at 5031 ms waits 31 ms when the clock shows 5000, and is given at once when
    // it shows 5100.
    if (host.nowMs() < playedAtMs) host.waitUntil(playedAtMs);
  };
  hooks.diverged = [this](const std::string& message) {
    diverged_ = true;
    std::fprintf(stderr, "brax: %s\n", message.c_str());
  };
  hooks.finished = [&host] { host.watchRecording(false); };
  feeder_ = std::make_unique<ReplayFeeder>(recording_, std::move(hooks));
  watch_ = std::make_unique<ScopedPollWatch>(*feeder_);
}

int ReplaySession::holdLastScreen(Host& host, int exitCode) {
  // Disconnected first, so that the wait below cannot feed leftover steps.
  watch_.reset();
  try {
    // Returns only by the window's close (or a signal), at once if that is what ended the program.
    host.waitUntil(std::numeric_limits<double>::infinity());
  } catch (const ProgramEnded& ended) {
    if (ended.exitCode != 0) exitCode = ended.exitCode;
  }
  // A replay that diverged turns only a 0 into a failure; another exit code is kept.
  return diverged_ && exitCode == 0 ? kExitFailure : exitCode;
}

}  // namespace brax
