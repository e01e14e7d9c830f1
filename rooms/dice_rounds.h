#pragma once
// Fair dice by commit and reveal. Each machine that throws in a round (a
// member) commits to a secret before the round and reveals it only when its
// game asks for the throw; the round's numbers come from every member's
// secret together, so no machine can know them before every member has
// revealed, and none can steer them after seeing the others' (its own was
// fixed by its commitment). The rules, each written once here:
//
//   secret of machine M for round n:  HMAC-SHA256(diceKey, "round n")
//   first secret after a hello of session S:  HMAC-SHA256(diceKey, "hello S")
//   commitment:  SHA256("brax commit CODE M " + hex(secret))
//   round value: SHA256("brax dice CODE n" + for each member in id order " M " + hex(secret))
//   draw j of the round: the top 53 bits of the first 8 bytes of SHA256(hex(value) + " j"), times 2^-53
//
// A member's commitment for round n is the one its membership change named
// when n is its first round, else the one it sent with its reveal of n - 1.
// The secrets come from a key the machine keeps, so a machine that reloads
// can reveal again what it committed to before.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/room_message.h"
#include "rooms/sha256.h"

namespace brax {

using DiceKey = std::array<std::uint8_t, 32>;

Digest roundSecret(const DiceKey& key, std::uint64_t round);
Digest firstSecret(const DiceKey& key, std::string_view helloSession);
Digest commitmentTo(std::string_view code, std::string_view machine, const Digest& secret);
/// The round's value from its members' secrets (in any order: they are put in id order).
Digest roundValue(std::string_view code, std::uint64_t round, std::vector<RoundReveal> reveals);
/// Draw `j` (0, 1, ...) of a round of that value: uniform in [0, 1), 53 bits.
double roundDraw(const Digest& value, std::uint64_t j);

/// Who throws in which round (from the log's membership changes), the
/// reveals received, and the rounds finished.
class DiceLedger {
 public:
  /// Rounds ahead of the lowest open one a sender's reveals are kept for,
  /// and candidates kept for one member's part of one round.
  static constexpr std::size_t kMaxPendingRounds = 64;
  static constexpr std::size_t kMaxCandidates = 4;

  explicit DiceLedger(std::string code) : code_(std::move(code)) {}

  void apply(const DiceMembershipChange& change);
  const std::vector<DiceMembershipChange>& changes() const { return changes_; }
  /// The members of round `round`, in id order.
  std::vector<std::string> membersOf(std::uint64_t round) const;
  bool isMember(const std::string& machine, std::uint64_t round) const;
  /// What `machine` committed to for `round`, when known.
  std::optional<Digest> commitmentFor(const std::string& machine, std::uint64_t round) const;
  /// The change that says whether `machine` throws in `round` (the latest
  /// in log order from that round or before), or null.
  const DiceMembershipChange* changeInForce(const std::string& machine, std::uint64_t round) const;
  /// The first round not yet finished.
  std::uint64_t nextRound() const { return nextRound_; }

  /// Whether a reveal of `machine`'s that matches its commitment for `round` has come (and the round is not finished).
  bool hasMatchingPart(const std::string& machine, std::uint64_t round) const;
  /// The latest change for `machine` in log order, whatever its round, or null.
  const DiceMembershipChange* latestChangeOf(const std::string& machine) const;

  /// A reveal as received; checked against its commitment when the round is finished.
  void offer(const std::string& machine, std::uint64_t round, const Digest& secret, const Digest& nextCommitment);

  struct Attempt {
    bool finished = false;
    int badReveals = 0;                // candidates that did not match their commitment, dropped
    std::vector<std::string> missing;  // members whose matching reveal has not come
  };
  /// Finishes round `round` (which must be nextRound()) when every member's
  /// matching reveal is in; a finished round stays finished.
  Attempt tryFinish(std::uint64_t round);
  /// A round finished elsewhere (the opener's `rounds` for a machine that
  /// rejoins), taken when it is the next and every member's part matches.
  bool takeFinished(const FinishedRound& round, int& badReveals);

  const FinishedRound* finished(std::uint64_t round) const;
  const std::map<std::uint64_t, FinishedRound>& finishedRounds() const { return finished_; }
  /// The value of a finished round.
  std::optional<Digest> valueOf(std::uint64_t round) const;

 private:
  void forgetBefore(std::uint64_t round);

  std::string code_;
  std::vector<DiceMembershipChange> changes_;  // in log order
  std::map<std::uint64_t, FinishedRound> finished_;
  std::map<std::uint64_t, std::map<std::string, std::vector<RoundReveal>>> pending_;
  std::uint64_t nextRound_ = 1;
};

}  // namespace brax
