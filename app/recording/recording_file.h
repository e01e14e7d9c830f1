#pragma once
// The file a window's recording goes to. It is complete and valid after
// every input: each poll's lines are appended with one write, a write that
// falls short is cut back to the last whole line, and the data is synced to
// the disk often, so that a crash, a kill or a closed window leaves a file
// that replays up to the last input the program saw.

#include <chrono>
#include <memory>
#include <string>

namespace brax {

class RecordingFile {
 public:
  /// Appended data is synced to the disk at most this often (and when the
  /// file is closed): the program never waits for the disk at every move of
  /// the mouse, and a power cut loses at most this much of the recording.
  static constexpr std::chrono::milliseconds kSyncEvery{250};

  /// Writes `header` to a new file that replaces `path` only once it is
  /// complete. Null with `error` ("PATH: why") when it cannot be made.
  static std::unique_ptr<RecordingFile> create(const std::string& path, const std::string& header, std::string& error);
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  /// Appends whole lines in one write. On failure the file is cut back to
  /// what it held before, and `error` says why.
  bool append(const std::string& lines, std::string& error);
  const std::string& path() const { return path_; }

 private:
  RecordingFile(std::string path, int fd, long long size) : path_(std::move(path)), fd_(fd), size_(size) {}

  std::string path_;
  int fd_ = -1;
  long long size_ = 0;  // bytes of whole lines in the file
  std::chrono::steady_clock::time_point lastSync_ = std::chrono::steady_clock::now();
};

}  // namespace brax
