#pragma once
// What --record FILE and --replay FILE add to a run in the window.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/recording/recorder.h"
#include "app/recording/recording_file.h"
#include "app/recording/replay_feeder.h"
#include "platform/poll_watch.h"

namespace brax {

class Host;

/// --record FILE: the recording is written from the first input on.
/// RecordingFile::refusal says first whether FILE may take one.
class RecordSession {
 public:
  /// Makes the file (its header holds `seed`, or a fresh random seed that is
  /// then fixed for the run) and starts watching. Null with `error` when the
  /// file cannot be made.
  static std::unique_ptr<RecordSession> start(const std::string& path, std::optional<std::uint64_t> seed,
                                              std::string& error);
  /// The program has stopped: the last check, and the file closed.
  void finish();
  /// Whether a write failed (a full disk, a pipe's reader gone), which
  /// stopped the recording while the game went on.
  bool failed() const { return recorder_.failed(); }

 private:
  explicit RecordSession(std::unique_ptr<RecordingFile> file);

  std::unique_ptr<RecordingFile> file_;
  Recorder recorder_;
  ScopedPollWatch watch_;
  bool warned_ = false;
};

/// --replay FILE: the recording's input, at its pace, into a window that
/// ignores its own.
class ReplaySession {
 public:
  /// Reads and checks the recording and fixes its seed. Null with `error`
  /// ("FILE:LINE: ...") for a file that is no recording this program plays.
  static std::unique_ptr<ReplaySession> load(const std::string& path, std::string& error);
  /// Starts feeding the program through `host`, a window.
  void begin(Host& host);
  /// After the program stopped with `exitCode`: the window stays open on the
  /// last screen until it is closed. Returns the run's exit code (1 when the
  /// replay went another way).
  int holdLastScreen(Host& host, int exitCode);

 private:
  explicit ReplaySession(Script recording);

  Script recording_;
  std::unique_ptr<ReplayFeeder> feeder_;
  std::unique_ptr<ScopedPollWatch> watch_;
  bool diverged_ = false;
};

}  // namespace brax
