#pragma once
// The page's room (web/room.js, as Module.braxRoom): the role the page's
// panel chose (opener or follower, seats, broker), this machine's identity
// in the room (made here for a new one, brought back by the page after a
// reload), and the link to the broker, whose bytes the page carries with
// its MQTT client. The room's session (rooms/room_session.h) does the rest.

#include "platform/web/web_host.h"

namespace brax::web {

/// Whether this load plays in a room: the page has set up its room panel.
bool pageWantsRoom();

/// Waits for the role the page's panel chooses (at once for a rejoin after
/// a reload) and reads it; false when it cannot be played (the panel is told
/// why, and the program plays a game of its own).
bool awaitPageRoomRole();

/// Makes this machine's identity where the page has none yet (and hands it
/// to the page to keep), connects, and starts the room's session on the
/// program's machine for the rest of the page's life.
void startPageRoom(WebHost& host);

/// While the room's game is replayed to the present after a join or rejoin.
bool pageRoomCatchingUp();

}  // namespace brax::web
