/*
 * Makes dice values that no single machine picks: each member of a round reveals a secret it
 * committed to earlier, and the secrets are hashed together. The free functions derive secrets,
 * commitments, round values and draws. The ledger logs membership changes, gathers offered parts
 * by round in pending_ and finishes rounds strictly in order. A member's secret is checked against
 * the commitment in its membership change or in its reveal of the round before, so finished rounds
 * are kept for the next check to read.
 */
#include "rooms/dice_rounds.h"

#include <algorithm>

namespace brax {

namespace {
// A view of the key's own bytes, not a copy, so the key must outlive it.
std::string_view bytesOf(const DiceKey& key) {
  return std::string_view(reinterpret_cast<const char*>(key.data()), key.size());
}
}  // namespace

Digest roundSecret(const DiceKey& key, std::uint64_t round) {
  return hmacSha256(bytesOf(key), "round " + std::to_string(round));
}

// The leading word keeps these messages apart from roundSecret's: session "5" hashes "hello 5",
// round 5 hashes "round 5".
Digest firstSecret(const DiceKey& key, std::string_view helloSession) {
  return hmacSha256(bytesOf(key), "hello " + std::string(helloSession));
}

// Code and machine are part of the hash, so one secret gives different commitments for different
// machines or codes.
Digest commitmentTo(std::string_view code, std::string_view machine, const Digest& secret) {
  return sha256("brax commit " + std::string(code) + " " + std::string(machine) + " " + hexOf(secret));
}

Digest roundValue(std::string_view code, std::uint64_t round, std::vector<RoundReveal> reveals) {
  // Sorted by machine, the same reveals give the same value in whatever order they arrived.
  std::sort(reveals.begin(), reveals.end(),
            [](const RoundReveal& a, const RoundReveal& b) { return a.machine < b.machine; });
  std::string text = "brax dice " + std::string(code) + " " + std::to_string(round);
  for (const RoundReveal& reveal : reveals) text += " " + reveal.machine + " " + hexOf(reveal.secret);
  return sha256(text);
}

double roundDraw(const Digest& value, std::uint64_t j) {
  const Digest d = sha256(hexOf(value) + " " + std::to_string(j));
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | d[static_cast<std::size_t>(i)];
  // The top 53 bits fit a double exactly, so the result is at least 0 and stays below 1. A digest
  // starting with byte 0x80 and seven zero bytes gives 2^52 * 2^-53 = 0.5.
  return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

void DiceLedger::apply(const DiceMembershipChange& change) { changes_.push_back(change); }

const DiceMembershipChange* DiceLedger::changeInForce(const std::string& machine, std::uint64_t round) const {
  // The latest in log order among those from this round or before: the log
  // names rounds that only go forward for one machine, but a change logged
  // later wins over an earlier one from the same round.
  const DiceMembershipChange* latest = nullptr;
  for (const DiceMembershipChange& change : changes_) {
    if (change.machine != machine || change.fromRound > round) continue;
    // With changes logged from rounds 3, 5 and 5 again, round 4 gets the first and round 6 the
    // last; >= rather than > lets the later of two equals win.
    if (latest == nullptr || change.fromRound >= latest->fromRound) latest = &change;
  }
  return latest;
}

bool DiceLedger::isMember(const std::string& machine, std::uint64_t round) const {
  const DiceMembershipChange* change = changeInForce(machine, round);
  return change != nullptr && !change->out;
}

std::vector<std::string> DiceLedger::membersOf(std::uint64_t round) const {
  std::vector<std::string> members;
  for (const DiceMembershipChange& change : changes_) {
    if (std::find(members.begin(), members.end(), change.machine) == members.end() &&
        isMember(change.machine, round)) {
      members.push_back(change.machine);
    }
  }
  std::sort(members.begin(), members.end());
  return members;
}

std::optional<Digest> DiceLedger::commitmentFor(const std::string& machine, std::uint64_t round) const {
  const DiceMembershipChange* change = changeInForce(machine, round);
  if (change == nullptr || change->out) return std::nullopt;
  if (change->fromRound == round) return change->commitment;
  // Round 0 never gets here, as a change in force then has fromRound 0 and returned above; round -
  // 1 can't wrap.
  const FinishedRound* before = finished(round - 1);
  if (before == nullptr) return std::nullopt;
  for (const RoundReveal& reveal : before->reveals) {
    if (reveal.machine == machine) return reveal.nextCommitment;
  }
  return std::nullopt;
}

// Only looks: candidates that don't match stay, and no empty entries are made in pending_.
bool DiceLedger::hasMatchingPart(const std::string& machine, std::uint64_t round) const {
  const std::optional<Digest> commitment = commitmentFor(machine, round);
  const auto parts = pending_.find(round);
  if (!commitment || parts == pending_.end()) return false;
  const auto candidates = parts->second.find(machine);
  if (candidates == parts->second.end()) return false;
  return std::any_of(candidates->second.begin(), candidates->second.end(), [&](const RoundReveal& reveal) {
    return commitmentTo(code_, machine, reveal.secret) == *commitment;
  });
}

// Goes by log order alone, so it may return a change whose fromRound is still ahead, unlike
// changeInForce.
const DiceMembershipChange* DiceLedger::latestChangeOf(const std::string& machine) const {
  for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
    if (it->machine == machine) return &*it;
  }
  return nullptr;
}

void DiceLedger::offer(const std::string& machine, std::uint64_t round, const Digest& secret,
                       const Digest& nextCommitment) {
  if (round < nextRound_) return;  // finished: nothing more to take
  // Parts are stored unchecked, because the commitment may be unknown until the round before is
  // finished; tryFinish does the checking.
  std::vector<RoundReveal>& candidates = pending_[round][machine];
  const RoundReveal reveal{machine, secret, nextCommitment};
  if (std::find(candidates.begin(), candidates.end(), reveal) != candidates.end()) return;
  if (candidates.size() >= kMaxCandidates) return;
  candidates.push_back(reveal);
  // A sender keeps parts for at most kMaxPendingRounds rounds: the farthest go first.
  std::size_t held = 0;
  for (auto it = pending_.begin(); it != pending_.end(); ++it) held += it->second.count(machine);
  if (held <= kMaxPendingRounds) return;
  // Walks from the highest round down and drops one round's parts. That can be the part just
  // added: holding rounds 7 and 8 at the limit, an offer for 9 loses 9 again.
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    if (it->second.erase(machine) > 0) {
      if (it->second.empty()) pending_.erase(std::next(it).base());
      return;
    }
  }
}

DiceLedger::Attempt DiceLedger::tryFinish(std::uint64_t round) {
  Attempt attempt;
  if (finished(round) != nullptr) {
    attempt.finished = true;
    return attempt;
  }
  // Here missing is empty though nothing finished, so callers must go by attempt.finished.
  if (round != nextRound_) return attempt;
  FinishedRound done;
  done.round = round;
  auto& parts = pending_[round];
  for (const std::string& member : membersOf(round)) {
    const std::optional<Digest> commitment = commitmentFor(member, round);
    std::vector<RoundReveal>& candidates = parts[member];
    const RoundReveal* matching = nullptr;
    for (auto it = candidates.begin(); it != candidates.end();) {
      if (commitment && commitmentTo(code_, member, it->secret) == *commitment) {
        matching = &*it;
        break;
      }
      // Without a commitment no candidate can be judged, so all stay for a later try. With one,
      // each mismatch is counted and erased, which frees its place under kMaxCandidates.
      if (commitment) {
        ++attempt.badReveals;
        it = candidates.erase(it);
      } else {
        ++it;
      }
    }
    if (matching == nullptr) {
      attempt.missing.push_back(member);
      continue;
    }
    done.reveals.push_back(*matching);
  }
  if (!attempt.missing.empty()) return attempt;
  finished_[round] = done;
  nextRound_ = round + 1;
  // This erases the map that parts refers to, so parts must not be used afterwards; done holds its
  // own copies.
  forgetBefore(nextRound_);
  attempt.finished = true;
  return attempt;
}

bool DiceLedger::takeFinished(const FinishedRound& round, int& badReveals) {
  if (round.round != nextRound_) return false;
  // Reveals of a round finished elsewhere get no shortcut: they pass through offer and the same
  // commitment check as parts sent singly.
  for (const RoundReveal& reveal : round.reveals) offer(reveal.machine, round.round, reveal.secret, reveal.nextCommitment);
  const Attempt attempt = tryFinish(round.round);
  badReveals += attempt.badReveals;
  return attempt.finished;
}

void DiceLedger::forgetBefore(std::uint64_t round) { pending_.erase(pending_.begin(), pending_.lower_bound(round)); }

const FinishedRound* DiceLedger::finished(std::uint64_t round) const {
  const auto found = finished_.find(round);
  return found == finished_.end() ? nullptr : &found->second;
}

std::optional<Digest> DiceLedger::valueOf(std::uint64_t round) const {
  const FinishedRound* done = finished(round);
  if (done == nullptr) return std::nullopt;
  return roundValue(code_, round, done->reveals);
}

}  // namespace brax
