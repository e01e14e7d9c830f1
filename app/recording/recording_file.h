#pragma once
// The file a window's recording goes to. It is complete and valid after
// every input: each poll's lines are appended with one write, a write that
// falls short is cut back to the last whole line, and the data reaches the
// disk within a quarter of a second of every write, so that a crash, a kill
// or a closed window leaves a file that replays up to the last input the
// program saw.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace brax {

class RecordingFile {
 public:
  /// Appended data is synced to the disk at most this long after it was
  /// written (and when the file is closed), by a thread of its own: the
  /// program never waits for the disk at every move of the mouse, and a
  /// power cut loses at most this much of the recording.
  static constexpr std::chrono::milliseconds kSyncEvery{250};

  /// Why `path` may not take a new recording, or "" when it may: a file that
  /// already holds something is refused, so that no recording is ever
  /// replaced (by a shorter one, or by nothing when the window cannot open)
  /// without the player removing it first. A new name, an empty file, or a
  /// pipe or device (written into) may take one.
  static std::string refusal(const std::string& path);
  /// Why a recording could not be made at `path` ("PATH: why"), or "" when
  /// it seems it could: a new name needs a folder that is there and may be
  /// written. Asked before the window opens, so that nothing is made yet.
  static std::string unwritable(const std::string& path);

  /// Opens `path` once (a pipe's reader sees one writer from the start to
  /// the end), making the file when it is not there, and writes `header`.
  /// Null with `error` ("PATH: why") when the path is refused or cannot be
  /// written; a file made for it is then removed again.
  static std::unique_ptr<RecordingFile> create(const std::string& path, const std::string& header, std::string& error);
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  /// Appends whole lines in one write. On failure the file is cut back to
  /// what it held before, and `error` says why.
  bool append(const std::string& lines, std::string& error);
  const std::string& path() const { return path_; }
  /// Bytes written so far, all of them whole lines.
  long long size() const;
  /// Bytes known to be on the disk.
  long long syncedSize() const;

 private:
  RecordingFile(std::string path, int fd, long long size);
  void syncWhenDue();

  std::string path_;
  int fd_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  long long size_ = 0;    // bytes of whole lines in the file
  long long synced_ = 0;  // of those, the ones synced to the disk
  bool closing_ = false;
  std::thread syncer_;
};

}  // namespace brax
