#pragma once
// The window's --speak: each line of the narrator said through
// speech-dispatcher. Without a reachable speech daemon it warns once and
// stays silent; the game plays on either way.

#include <memory>
#include <string>

namespace brax {

class Speech {
 public:
  /// Connects to speech-dispatcher; on failure prints one warning on stderr.
  Speech();
  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  /// Says `line` after whatever is being said; nothing when not connected.
  /// A failed say warns once and ends the connection.
  void say(const std::string& line);
  bool connected() const { return connection_ != nullptr; }

 private:
  struct Connection;  // the client library's connection, kept out of this header
  std::unique_ptr<Connection> connection_;
};

}  // namespace brax
