/*
 * Pairs up fingerprints of the same poll from this machine and the others, whichever comes first.
 * mine() settles what was waiting for its poll; theirs() compares at once or leaves the value
 * waiting.
 */
#include "rooms/fingerprint_book.h"

namespace brax {

std::optional<std::string> FingerprintBook::mine(std::uint64_t poll, std::uint32_t fingerprint) {
  mine_[poll] = fingerprint;
  while (mine_.size() > kKept) mine_.erase(mine_.begin());
  std::optional<std::string> differing;
  const auto waiting = theirs_.find(poll);
  if (waiting != theirs_.end()) {
    for (const auto& [machine, theirs] : waiting->second) {
      if (theirs != fingerprint && !differing) differing = machine;
    }
  }
  // upper_bound takes in this poll and every earlier one, so theirs_ holds only later polls
  // afterwards.
  theirs_.erase(theirs_.begin(), theirs_.upper_bound(poll));
  return differing;
}

bool FingerprintBook::theirs(const std::string& machine, std::uint64_t poll, std::uint32_t fingerprint,
                             std::uint64_t now) {
  const auto known = mine_.find(poll);
  if (known != mine_.end()) return known->second != fingerprint;
  if (poll <= now) return false;  // a point this machine passed before it could compare
  theirs_[poll][machine] = fingerprint;
  std::size_t kept = 0;
  for (const auto& [at, machines] : theirs_) kept += machines.count(machine);
  if (kept > kKept) {
    for (auto it = theirs_.rbegin(); it != theirs_.rend(); ++it) {
      if (it->second.erase(machine) > 0) {
        // The reverse iterator as the forward one erase needs; the loop ends before using it
        // again.
        if (it->second.empty()) theirs_.erase(std::next(it).base());
        break;
      }
    }
  }
  return false;
}

}  // namespace brax
