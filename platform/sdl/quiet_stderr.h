#pragma once
// Keeps stderr closed while SDL looks for a display or an audio device: the
// libraries below it (sound servers, Wayland) print lines of their own when
// there is none, where the program is to say it in one line.

namespace brax {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;  // the real stderr, put back at destruction (-1 when it could not be kept)
};

}  // namespace brax
