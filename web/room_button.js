// The bar's Room control, the only part of live rooms the page loads at
// once: the room's panel (room.js), its style and its MQTT client load when
// the control is used, or when this tab is in a room (a room's link opened,
// or a room joined before a reload, kept in the tab's sessionStorage).
import { session } from './storage.js';

const kRoomKey = 'brax.room';  // sessionStorage: this tab's room (room.js)

// A room's link the page was opened with (its part from the #), read before
// the keeper of the recording takes it from the address.
const roomHashAtLoad = /^#room=/.test(window.location.hash) ? window.location.hash : '';

// Whether this load plays in a room (or sets one up): the page then runs
// the program's build with the rooms.
export function roomWanted() {
  return session.get(kRoomKey) !== null || roomHashAtLoad !== '';
}

// The panel, loaded once.
export function roomPanel() {
  return import('./room.js');
}

// `context`: what the panel uses of the page ({ io, recording, focusGame,
// hasRooms }), to which the tab's store and what this load was opened with are added.
export function startRoomButton(button, context) {
  Object.assign(context, { session, roomKey: kRoomKey, roomHashAtLoad });
  button.addEventListener('click', async () => {
    (await roomPanel()).toggleRoomPanel(context);
  });
  // A room's link pasted into the open tab.
  window.addEventListener('hashchange', async () => {
    if (/^#room=/.test(window.location.hash)) (await roomPanel()).linkPasted(context);
  });
}
