// The log cut into chunks for a machine that joins: every chunk reads back
// within a message's size, together they hold the whole log in its order,
// and no poll's edges are cut apart.

#include "rooms/log_chunks.h"

#include <gtest/gtest.h>

#include "platform/mouse.h"

namespace brax {
namespace {

const std::string kAnn = "aaaaaaaaaaaa";
const std::string kBob = "bbbbbbbbbbbb";
const std::string kCyd = "cccccccccccc";

struct Log {
  std::vector<LoggedEdge> edges;
  std::vector<DiceMembershipChange> changes;
  std::vector<FinishedRound> rounds;
};

/// A long game's log: many polls with several edges each (the longest lines there are), three throwing.
Log longLog() {
  Log log;
  for (std::uint64_t poll = 100000000; poll < 100000000 + 3000; poll += 3) {
    for (int i = 0; i < 1 + static_cast<int>(poll % 4); ++i) log.edges.push_back({poll, InputEdge::moveTo(639, 349)});
    if (poll % 5 == 0) log.edges.push_back({poll, InputEdge::press(kRightButton)});
  }
  for (const std::string& id : {kAnn, kBob, kCyd}) log.changes.push_back({id, 1, false, sha256(id), "sesameaa"});
  for (std::uint64_t n = 1; n <= 300; ++n) {
    log.rounds.push_back({n, {{kAnn, sha256("a"), sha256("b")}, {kBob, sha256("c"), sha256("d")}, {kCyd, sha256("e"), sha256("f")}}});
  }
  return log;
}

TEST(LogChunksTest, ChunksHoldTheWholeLogWithinAMessageAndNeverCutAPollApart) {
  const Log log = longLog();
  const std::uint64_t finalPoll = log.edges.back().poll + 10;
  const std::vector<DecodedMessage> chunks = logChunks(log.edges, log.changes, log.rounds, finalPoll);
  ASSERT_GT(chunks.size(), 5u);
  Log joined;
  std::uint64_t finalSoFar = 0;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    DecodedMessage chunk = chunks[i];
    EXPECT_EQ(chunk.sequence, i + 1);
    chunk.session = "sesamebb";
    chunk.counter = 900000000 + i;
    chunk.to = kCyd;
    const std::string payload = writeRoomMessage(chunk);
    DecodedMessage read;
    ASSERT_EQ(readRoomMessage(payload, read), MessageReading::read) << "chunk " << i << ", " << payload.size() << " bytes";
    for (const LoggedEdge& edge : read.edges) {
      EXPECT_GT(edge.poll, finalSoFar) << "chunk " << i << " gives an edge at a poll already final";
      joined.edges.push_back(edge);
    }
    finalSoFar = std::max(finalSoFar, read.poll);
    joined.changes.insert(joined.changes.end(), read.changes.begin(), read.changes.end());
    joined.rounds.insert(joined.rounds.end(), read.rounds.begin(), read.rounds.end());
  }
  EXPECT_EQ(joined.edges, log.edges);
  EXPECT_EQ(joined.changes, log.changes);
  EXPECT_EQ(joined.rounds, log.rounds);
  EXPECT_EQ(chunks.back().poll, finalPoll);
}

TEST(LogChunksTest, AnEmptyLogIsOneChunkThatSaysWhereThePollsAre) {
  const std::vector<DecodedMessage> chunks = logChunks({}, {}, {}, 42);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0].sequence, 1u);
  EXPECT_EQ(chunks[0].poll, 42u);
}

}  // namespace
}  // namespace brax
