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
// The program's build: with the computer and the coach only when a
// computer seat plays or the coach has been asked for.
const withComputer = Boolean(page.io.computer && page.io.computer.plan) || coachWanted();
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
window.Module.braxRecording = startRecording();
registerWorker();
const coach = new Coach({
  io: page.io, button: document.getElementById('hint-button'), panel: document.getElementById('coach'),
  hasCoach: withComputer, say: (line) => announcer.add(line), showNotice: page.showNotice, focusGame,
  reviewButton: document.getElementById('review-open'), reviewRoot: document.getElementById('review'),
  recording: window.Module.braxRecording,
});

// The program, once its module object is in place (index.html has asked
// for brax.js already, so this takes it from the browser's cache); with a
// computer seat, its build with the computer (brax-computer.js); a run
// replayed to be reviewed waits for the coach's table first.
const program = document.createElement('script');
program.src = programName + '.js';
program.addEventListener('error', () => page.showMissing(programName + '.js'));
coach.beforeStart().then(() => document.body.appendChild(program));
