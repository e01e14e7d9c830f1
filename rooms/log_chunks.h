#pragma once
// The opener's log so far cut into `log` messages for one machine that joins:
// first the membership changes, then the finished rounds, then the edges, so
// that its dice are known before its replay needs them. A poll's edges are
// never cut apart (a chunk says every poll up to its last edge's is final),
// and each chunk stays well within what a message may hold.

#include <cstdint>
#include <vector>

#include "rooms/room_message.h"

namespace brax {

/// Bytes a chunk is filled to, at most (estimated from the fields' largest sizes), below kMaxRoomMessageBytes.
constexpr std::size_t kLogChunkBytes = 12000;

/// The chunks, numbered from 1 in `sequence`; the last says `finalPoll` final. Their session,
/// counter and `to` are the sender's to set. An empty log is one empty chunk.
std::vector<DecodedMessage> logChunks(const std::vector<LoggedEdge>& edges,
                                      const std::vector<DiceMembershipChange>& changes,
                                      const std::vector<FinishedRound>& rounds, std::uint64_t finalPoll);

}  // namespace brax
