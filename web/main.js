// The page's one entry (index.html loads only this module): sets up the
// page, the keeper of the recording and the narrator's region, hands them to
// the program as the module's objects (Module.braxIo, Module.braxRecording,
// Module.braxAnnouncer: the names the bridges in platform/web/ call), then
// starts the program. `Module` is the only name the page puts on the window,
// since emscripten's brax.js reads it from there.
import { startPage, focusGame } from './page.js';
import { startRecording } from './recording.js';
import { Announcer } from './narrator.js';
import { registerWorker } from './offline.js';
import { Coach, coachWanted } from './coach.js';
import { roomWanted, startRoomButton, roomPanel } from './room_button.js';
// The modules the ones above import, named here too so that the browser asks
// for every file at once instead of one level of imports after another.
import './brax-io.js';
import './computer.js';
import './input_edge.js';
import './key_panel.js';
import './keys.js';
import './layout.js';
import './link_codec.js';
import './pointer.js';
import './screen_point.js';
import './screen_size.js';
import './screen_view.js';
import './speaker.js';
import './storage.js';
import './touch.js';

const page = startPage();
// A room's link opened, or a room this tab is in (read before the keeper of
// the recording takes the link from the address).
const inRoom = roomWanted();
// The program's build: with the computer, the coach and the rooms only when
// a computer seat plays, the coach has been asked for or a room is played.
const withComputer = Boolean(page.io.computer && page.io.computer.plan) || coachWanted() || inRoom;
const programName = withComputer ? 'brax-computer' : 'brax';
const announcer = new Announcer(document.getElementById('narration'), document.getElementById('recap'), page.canvas);

window.Module = {
  braxIo: page.io,
  braxAnnouncer: announcer,
  canvas: page.canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  // Emscripten's words for a wasm file it could not fetch at all.
  onAbort: (what) => (/fetching of the wasm failed/.test(String(what)) ? page.showMissing(programName + '.wasm')
    : page.showFailure(String(what))),
};
window.Module.braxRecording = startRecording({ inRoom });
registerWorker();
const coach = new Coach({
  io: page.io, button: document.getElementById('hint-button'), panel: document.getElementById('coach'),
  hasCoach: withComputer, say: (line) => announcer.add(line), showNotice: page.showNotice, focusGame,
  reviewButton: document.getElementById('review-open'), reviewRoot: document.getElementById('review'),
  recording: window.Module.braxRecording,
});

// The Room control; in a room, the panel (room.js) is loaded and asked for
// the room's bridge (Module.braxRoom) before the program starts.
const roomContext = { io: page.io, recording: window.Module.braxRecording, focusGame, hasRooms: inRoom };
startRoomButton(document.getElementById('room-button'), roomContext);
const roomReady = inRoom ? roomPanel().then((room) => { window.Module.braxRoom = room.startRoom(roomContext); })
  : Promise.resolve();

// The program, once its module object is in place (index.html has asked
// for brax.js already, so this takes it from the browser's cache); with a
// computer seat, its build with the computer (brax-computer.js); a run
// replayed to be reviewed waits for the coach's table first.
const program = document.createElement('script');
program.src = programName + '.js';
program.addEventListener('error', () => page.showMissing(programName + '.js'));
Promise.all([coach.beforeStart(), roomReady]).then(() => document.body.appendChild(program));
