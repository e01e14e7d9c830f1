#pragma once
// Keeps stderr closed while SDL looks for a display: the libraries below it
// (Wayland's client library) print lines of their own when there is none,
// where the program is to say it in one line. Only for the start, while no
// other thread can write to stderr.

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
