// Commit and reveal: a round's numbers come from every member's secret, no
// member's data short of all the reveals fixes them, and a reveal that does
// not match its commitment is refused.

#include "rooms/dice_rounds.h"

#include <gtest/gtest.h>

#include <set>

namespace brax {
namespace {

const std::string kCode = "abcdefghijkmnpqrstuv";
const std::string kAnn = "aaaaaaaaaaaa";
const std::string kBob = "bbbbbbbbbbbb";
const std::string kCyd = "cccccccccccc";

DiceKey keyOf(std::uint8_t seed) {
  DiceKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed * 31 + i);
  return key;
}

/// A machine that throws: its key, and its parts of rounds as the session sends them.
struct Member {
  std::string id;
  DiceKey key;
  std::string helloSession = "sesameaa";
  std::uint64_t firstRound = 1;

  Digest secret(std::uint64_t round) const {
    return round == firstRound ? firstSecret(key, helloSession) : roundSecret(key, round);
  }
  DiceMembershipChange join() const {
    return {id, firstRound, false, commitmentTo(kCode, id, secret(firstRound)), helloSession};
  }
  void reveal(DiceLedger& ledger, std::uint64_t round) const {
    ledger.offer(id, round, secret(round), commitmentTo(kCode, id, secret(round + 1)));
  }
};

TEST(DiceRoundsTest, ARoundFinishesOnlyWithEveryMembersMatchingReveal) {
  const Member ann{kAnn, keyOf(1)}, bob{kBob, keyOf(2)};
  DiceLedger ledger(kCode);
  ledger.apply(ann.join());
  ledger.apply(bob.join());
  EXPECT_EQ(ledger.membersOf(1), (std::vector<std::string>{kAnn, kBob}));
  ann.reveal(ledger, 1);
  DiceLedger::Attempt attempt = ledger.tryFinish(1);
  EXPECT_FALSE(attempt.finished);
  EXPECT_EQ(attempt.missing, std::vector<std::string>{kBob});
  EXPECT_FALSE(ledger.valueOf(1)) << "no value before every member has revealed";
  // Bob's part for the wrong round's secret: it does not match his commitment.
  ledger.offer(kBob, 1, roundSecret(bob.key, 1), sha256("anything"));
  attempt = ledger.tryFinish(1);
  EXPECT_FALSE(attempt.finished);
  EXPECT_EQ(attempt.badReveals, 1);
  bob.reveal(ledger, 1);
  attempt = ledger.tryFinish(1);
  ASSERT_TRUE(attempt.finished);
  EXPECT_EQ(attempt.badReveals, 0) << "the bad one was dropped when it was counted";
  EXPECT_EQ(ledger.valueOf(1), roundValue(kCode, 1, {{kBob, bob.secret(1), {}}, {kAnn, ann.secret(1), {}}}))
      << "the members' secrets in id order, whatever order they came in";
  EXPECT_EQ(ledger.nextRound(), 2u);
  // Round 2: commitments are the ones sent with the reveals of round 1.
  ann.reveal(ledger, 2);
  ledger.offer(kBob, 2, roundSecret(keyOf(9), 2), sha256("x"));  // not what Bob committed to
  attempt = ledger.tryFinish(2);
  EXPECT_FALSE(attempt.finished);
  EXPECT_EQ(attempt.badReveals, 1);
  bob.reveal(ledger, 2);
  EXPECT_TRUE(ledger.tryFinish(2).finished);
}

TEST(DiceRoundsTest, EveryMembersSecretChangesTheNumbers) {
  const std::vector<RoundReveal> reveals = {{kAnn, sha256("a"), {}}, {kBob, sha256("b"), {}}, {kCyd, sha256("c"), {}}};
  const Digest value = roundValue(kCode, 5, reveals);
  std::set<double> draws;
  for (std::uint64_t j = 0; j < 6; ++j) {
    const double draw = roundDraw(value, j);
    EXPECT_GE(draw, 0.0);
    EXPECT_LT(draw, 1.0);
    draws.insert(draw);
  }
  EXPECT_EQ(draws.size(), 6u) << "each draw of a round is its own number";
  // Knowing all but one secret leaves the numbers open: change any one and they change.
  for (std::size_t i = 0; i < reveals.size(); ++i) {
    std::vector<RoundReveal> changed = reveals;
    changed[i].secret[0] ^= 1;
    const Digest other = roundValue(kCode, 5, changed);
    EXPECT_NE(other, value) << "member " << i;
    EXPECT_NE(roundDraw(other, 0), roundDraw(value, 0)) << "member " << i;
  }
  EXPECT_NE(roundValue(kCode, 6, reveals), value) << "the round's number is part of it";
  EXPECT_NE(roundValue("bbbbbbbbbbbbbbbbbbbb", 5, reveals), value) << "and the room's code";
  std::vector<RoundReveal> fewer(reveals.begin(), reveals.end() - 1);
  EXPECT_NE(roundValue(kCode, 5, fewer), value) << "a member left out changes it too";
}

TEST(DiceRoundsTest, MembersJoinAndLeaveFromTheRoundsTheLogNames) {
  const Member ann{kAnn, keyOf(1)};
  Member bob{kBob, keyOf(2)};
  bob.firstRound = 3;
  DiceLedger ledger(kCode);
  ledger.apply(ann.join());
  ledger.apply(bob.join());
  EXPECT_EQ(ledger.membersOf(2), std::vector<std::string>{kAnn});
  EXPECT_EQ(ledger.membersOf(3), (std::vector<std::string>{kAnn, kBob}));
  for (std::uint64_t round = 1; round <= 3; ++round) {
    ann.reveal(ledger, round);
    if (round == 3) bob.reveal(ledger, round);
    ASSERT_TRUE(ledger.tryFinish(round).finished) << round;
  }
  // Bob stops revealing; the opener logs him out from round 4.
  ledger.apply({kBob, 4, true, {}, ""});
  ann.reveal(ledger, 4);
  EXPECT_TRUE(ledger.tryFinish(4).finished);
  EXPECT_EQ(ledger.finished(4)->reveals.size(), 1u);
  EXPECT_FALSE(ledger.commitmentFor(kBob, 5));
  // He comes back by a hello of a new session, from round 6.
  Member back{kBob, keyOf(2), "sesamebb", 6};
  ledger.apply(back.join());
  EXPECT_FALSE(ledger.isMember(kBob, 5));
  EXPECT_TRUE(ledger.isMember(kBob, 6));
  EXPECT_EQ(ledger.commitmentFor(kBob, 6), back.join().commitment);
}

TEST(DiceRoundsTest, FinishedRoundsFromTheOpenerAreCheckedAsTheyAreTaken) {
  const Member ann{kAnn, keyOf(1)};
  DiceLedger source(kCode), copy(kCode);
  source.apply(ann.join());
  copy.apply(ann.join());
  for (std::uint64_t round = 1; round <= 2; ++round) {
    ann.reveal(source, round);
    ASSERT_TRUE(source.tryFinish(round).finished);
  }
  FinishedRound forged = *source.finished(1);
  forged.reveals[0].secret[5] ^= 0x40;
  int bad = 0;
  EXPECT_FALSE(copy.takeFinished(forged, bad));
  EXPECT_EQ(bad, 1);
  EXPECT_FALSE(copy.takeFinished(*source.finished(2), bad)) << "only the next round";
  EXPECT_TRUE(copy.takeFinished(*source.finished(1), bad));
  EXPECT_TRUE(copy.takeFinished(*source.finished(2), bad));
  EXPECT_EQ(copy.valueOf(2), source.valueOf(2));
}

TEST(DiceRoundsTest, ASendersPartsForFarRoundsAreBounded) {
  const Member ann{kAnn, keyOf(1)};
  DiceLedger ledger(kCode);
  ledger.apply(ann.join());
  // Junk for far rounds first, then the real part for round 1: the farthest go.
  for (std::uint64_t round = 1000; round < 1000 + DiceLedger::kMaxPendingRounds; ++round) {
    ledger.offer(kAnn, round, sha256("junk"), sha256("junk"));
  }
  ann.reveal(ledger, 1);
  EXPECT_TRUE(ledger.tryFinish(1).finished);
}

}  // namespace
}  // namespace brax
