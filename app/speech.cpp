#include "app/speech.h"

#include <libspeechd.h>

#include <cstdio>
#include <cstdlib>

namespace brax {

struct Speech::Connection {
  explicit Connection(SPDConnection* opened) : spd(opened) {}
  ~Connection() { spd_close(spd); }
  SPDConnection* spd;
};

Speech::Speech() {
  char* error = nullptr;
  // Threaded mode: a say returns at once, the daemon speaks while the game runs.
  SPDConnection* spd = spd_open2("brax", "narrator", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
  if (spd != nullptr) {
    connection_ = std::make_unique<Connection>(spd);
  } else {
    std::fprintf(stderr, "brax: no speech (%s); playing on without it\n",
                 error != nullptr ? error : "speech-dispatcher cannot be reached");
  }
  std::free(error);
}

Speech::~Speech() = default;

void Speech::say(const std::string& line) {
  if (connection_ == nullptr) return;
  if (spd_say(connection_->spd, SPD_MESSAGE, line.c_str()) < 0) {
    std::fprintf(stderr, "brax: speech-dispatcher stopped answering; playing on without speech\n");
    connection_.reset();
  }
}

}  // namespace brax
