#include "rooms/log_chunks.h"

namespace brax {

namespace {
// The most that one of each takes in a chunk's JSON, beside the chunk's own fields.
constexpr std::size_t kChunkFieldsBytes = 200;
constexpr std::size_t kEdgeBytes = 32;     // [100000000000,"move 639 349"],
constexpr std::size_t kChangeBytes = 340;  // {"m":ID,"from":N,"c":"64 hex","s":"8"},
constexpr std::size_t kRevealBytes = 170;  // [ID,"64 hex","64 hex"], and a round's own [n,[...]]
constexpr std::size_t kMaxChangesInChunk = 64;
}  // namespace

std::vector<DecodedMessage> logChunks(const std::vector<LoggedEdge>& edges,
                                      const std::vector<DiceMembershipChange>& changes,
                                      const std::vector<FinishedRound>& rounds, std::uint64_t finalPoll) {
  std::vector<DecodedMessage> chunks;
  std::size_t e = 0, c = 0, r = 0;
  for (;;) {
    DecodedMessage log;
    log.type = RoomMessageType::log;
    log.sequence = chunks.size() + 1;
    std::size_t bytes = kChunkFieldsBytes;
    while (c < changes.size() && log.changes.size() < kMaxChangesInChunk && bytes < kLogChunkBytes) {
      log.changes.push_back(changes[c++]);
      bytes += kChangeBytes;
    }
    while (r < rounds.size() && bytes < kLogChunkBytes) {
      bytes += kRevealBytes * (rounds[r].reveals.size() + 1);
      log.rounds.push_back(rounds[r++]);
    }
    // A poll's edges are never cut apart: the chunk says that poll is final.
    while (e < edges.size() &&
           (bytes < kLogChunkBytes || (!log.edges.empty() && edges[e].poll == log.edges.back().poll))) {
      log.edges.push_back(edges[e++]);
      bytes += kEdgeBytes;
    }
    const bool last = e == edges.size() && c == changes.size() && r == rounds.size();
    log.poll = last ? finalPoll : (log.edges.empty() ? 0 : log.edges.back().poll);
    chunks.push_back(std::move(log));
    if (last) return chunks;
  }
}

}  // namespace brax
