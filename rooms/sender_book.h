#pragma once
// What a machine knows of each sender's sessions, to tell a message sent
// now from one sent again (by a broker's second delivery or by someone who
// recorded the traffic). A sender's session starts with its hello; within
// it the counter k goes up with every message. A counter not above the last
// of the session, or a session that a later hello has ended, is "replayed";
// a message of a session before its hello is "out of order". A machine
// that comes into a room late has seen none of the others' hellos: the
// opener's welcome tells it every session with its last counter (learn).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace brax {

class SenderBook {
 public:
  /// Senders kept at most: room for every seat and many rejoins; a message
  /// from one more is refused rather than kept.
  static constexpr std::size_t kMaxSenders = 64;
  /// Ended sessions kept per sender (its rejoins).
  static constexpr std::size_t kMaxEndedSessions = 256;

  enum class Verdict { fresh, replayed, outOfOrder, tooManySenders };

  /// Whether to take a message of `sender` in `session` with counter `counter`;
  /// a fresh one is noted. A hello with a session not seen before starts it
  /// (ending the sender's current one).
  Verdict admit(const std::string& sender, const std::string& session, std::uint64_t counter, bool hello);

  /// Takes `session` as the sender's current one, its messages up to
  /// `counter` as seen (the opener's word in a welcome); nothing happens
  /// for a session already ended, or one already current with a higher counter.
  void learn(const std::string& sender, const std::string& session, std::uint64_t counter);

  /// The sender's current session, or "" when it has said no hello.
  std::string currentSession(const std::string& sender) const;

  struct Known {
    std::string session;
    std::uint64_t lastCounter = 0;
  };
  /// Every sender's current session and last counter, for a welcome.
  std::map<std::string, Known> known() const;

 private:
  struct Sender {
    std::string session;
    std::uint64_t lastCounter = 0;
    std::deque<std::string> ended;
  };
  /// Ends the sender's current session (kept as ended) and starts `session`.
  static void start(Sender& known, const std::string& session, std::uint64_t counter);
  std::map<std::string, Sender> senders_;
};

}  // namespace brax
