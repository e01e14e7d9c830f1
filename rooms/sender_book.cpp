/*
 * Keeps each sender's current session with its highest counter, and the sessions that ended before
 * it. admit judges arriving messages and lets only a hello open a session; learn takes a session
 * as told, without a hello. Both switch sessions through start.
 */
#include "rooms/sender_book.h"

#include <algorithm>

namespace brax {

void SenderBook::start(Sender& known, const std::string& session, std::uint64_t counter) {
  if (!known.session.empty()) {
    known.ended.push_back(known.session);
    if (known.ended.size() > kMaxEndedSessions) known.ended.pop_front();
  }
  known.session = session;
  known.lastCounter = counter;
}

SenderBook::Verdict SenderBook::admit(const std::string& sender, const std::string& session, std::uint64_t counter,
                                      bool hello) {
  auto found = senders_.find(sender);
  if (found == senders_.end()) {
    if (!hello) return Verdict::outOfOrder;
    if (senders_.size() >= kMaxSenders) return Verdict::tooManySenders;
    found = senders_.emplace(sender, Sender{}).first;
  }
  Sender& known = found->second;
  if (session == known.session) {
    // Gaps are allowed: after 5, an 8 is fresh and moves the mark, and a late 7 is then replayed.
    if (counter <= known.lastCounter) return Verdict::replayed;
    known.lastCounter = counter;
    return Verdict::fresh;
  }
  // Looked up before the hello flag, so repeating the hello of a remembered ended session does not
  // revive it.
  if (std::find(known.ended.begin(), known.ended.end(), session) != known.ended.end()) return Verdict::replayed;
  if (!hello) return Verdict::outOfOrder;
  start(known, session, counter);
  return Verdict::fresh;
}

void SenderBook::learn(const std::string& sender, const std::string& session, std::uint64_t counter) {
  auto found = senders_.find(sender);
  if (found == senders_.end()) {
    if (senders_.size() >= kMaxSenders) return;
    found = senders_.emplace(sender, Sender{}).first;
  }
  Sender& known = found->second;
  if (session == known.session) {
    // The mark never goes back: at 9 and told 6 it stays 9, so 7 to 9 remain replayed.
    known.lastCounter = std::max(known.lastCounter, counter);
    return;
  }
  if (std::find(known.ended.begin(), known.ended.end(), session) != known.ended.end()) return;
  start(known, session, counter);
}

std::map<std::string, SenderBook::Known> SenderBook::known() const {
  std::map<std::string, Known> all;
  for (const auto& [id, sender] : senders_) {
    if (!sender.session.empty()) all[id] = Known{sender.session, sender.lastCounter};
  }
  return all;
}

std::string SenderBook::currentSession(const std::string& sender) const {
  const auto found = senders_.find(sender);
  return found == senders_.end() ? "" : found->second.session;
}

}  // namespace brax
