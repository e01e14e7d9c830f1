#pragma once
// The window's --speak: each line of the narrator said through
// speech-dispatcher. The connection is made beside the running program (a
// daemon being started can take half a second, which the first picture must
// not wait for); lines given meanwhile are said once it is made. Without a
// reachable speech daemon it warns once and stays silent; the game plays on
// either way.

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace brax {

class Speech {
 public:
  /// Starts connecting to speech-dispatcher; on failure the connecting
  /// thread prints one warning line on stderr.
  Speech();
  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  /// Says `line` after whatever is being said; kept until the connection is
  /// made, dropped when there is none. A failed say warns once and ends the
  /// connection.
  void say(const std::string& line);

 private:
  struct Connection;  // the client library's connection, kept out of this header

  /// Takes the connection once the connecting thread is done.
  void takeConnection();

  std::future<std::unique_ptr<Connection>> connecting_;
  std::unique_ptr<Connection> connection_;
  std::vector<std::string> waiting_;  // lines given while connecting
};

}  // namespace brax
