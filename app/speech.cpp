#include "app/speech.h"

#include <libspeechd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace brax {

namespace {
// Lines given while connecting that are kept to be said: the first screen's
// few; a connection that takes longer has missed the moment for the rest.
constexpr std::size_t kMostWaitingLines = 16;

// The client library's message without the line end it carries.
std::string_view trimmed(const char* text) {
  std::string_view view(text);
  while (!view.empty() && (view.back() == '\n' || view.back() == '\r' || view.back() == ' ')) view.remove_suffix(1);
  return view;
}
}  // namespace

struct Speech::Connection {
  explicit Connection(SPDConnection* opened) : spd(opened) {}
  ~Connection() { spd_close(spd); }
  SPDConnection* spd;
};

Speech::Speech() {
  connecting_ = std::async(std::launch::async, []() -> std::unique_ptr<Connection> {
    char* error = nullptr;
    // Threaded mode: a say returns at once, the daemon speaks while the game runs.
    SPDConnection* spd = spd_open2("brax", "narrator", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    std::unique_ptr<Connection> made;
    if (spd != nullptr) {
      made = std::make_unique<Connection>(spd);
    } else {
      const std::string_view why = error != nullptr ? trimmed(error) : "speech-dispatcher cannot be reached";
      std::fprintf(stderr, "brax: no speech (%.*s); playing on without it\n", static_cast<int>(why.size()), why.data());
    }
    std::free(error);
    return made;
  });
}

Speech::~Speech() = default;

void Speech::takeConnection() {
  if (!connecting_.valid() || connecting_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  connection_ = connecting_.get();
  std::vector<std::string> lines;
  lines.swap(waiting_);
  for (const std::string& line : lines) say(line);
}

void Speech::say(const std::string& line) {
  takeConnection();
  if (connecting_.valid()) {
    if (waiting_.size() < kMostWaitingLines) waiting_.push_back(line);
    return;
  }
  if (connection_ == nullptr) return;
  if (spd_say(connection_->spd, SPD_MESSAGE, line.c_str()) < 0) {
    std::fprintf(stderr, "brax: speech-dispatcher stopped answering; playing on without speech\n");
    connection_.reset();
  }
}

}  // namespace brax
