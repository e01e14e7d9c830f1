// The page's keeper of the game's recording (platform/web/recording_bridge.cpp
// calls it as Module.braxRecording). The program records every input as it
// plays; the lines are kept in the browser's storage, so a reload, a tab the
// phone killed or a browser restart brings the game back (the program
// replays it at once, silently, then plays on). The same recording goes into
// a link (Share: compressed, after the #, so no server sees it) and a file
// (Download recording), and a recording file dropped on the page or chosen
// with Open recording is played up to its end and then on. The three are in
// the Game menu, so the bar keeps its room on a phone.
import { local, session } from './storage.js';
import { kMaxLinkLength, encodeLink, decodeLink } from './link_codec.js';
import { focusGame } from './page.js';

const kSavedKey = 'brax.recording';  // localStorage: the game being played
const kCarriedKey = 'brax.carried';  // sessionStorage: a file opened, or a line, across one reload

const line = document.getElementById('recording-line');
const lineText = document.getElementById('recording-text');
const afresh = document.getElementById('afresh');
const linkBox = document.getElementById('share-link');

function say(text, offerAfresh) {
  line.hidden = false;
  lineText.textContent = text;
  afresh.hidden = !offerAfresh;
}

export class Recording {
  constructor() {
    this.text = '';         // the recording of the game being played
    this.offer = null;      // what is handed to the program to resume
    this.keeping = true;    // false once storage refused the recording
    this.startMs = performance.now();
    this.resumeMs = null;   // read by the tests and the benchmark
    this.ready = this.findOffer();
  }

  async findOffer() {
    const carried = session.get(kCarriedKey);
    if (carried) session.remove(kCarriedKey);
    const hash = window.location.hash.slice(1);
    if (hash !== '') {
      // The link has done its work once read: a reload resumes the saved game.
      history.replaceState(null, '', window.location.href.replace(/#.*$/, ''));
      try {
        this.offer = { text: await decodeLink(hash), name: 'the link' };
      } catch (error) {
        say(`The link could not be read: ${error.message}. A new game starts.`, false);
      }
      return;
    }
    if (carried) {
      const what = JSON.parse(carried);
      if (what.line) say(what.line, false);
      if (what.file) this.offer = { text: what.file.text, name: what.file.name };
      return;
    }
    if (!local.available) {
      say('This browser keeps nothing for this page (its storage is off): a reload will lose the game.', false);
      return;
    }
    const saved = local.get(kSavedKey);
    if (saved) this.offer = { text: saved, name: 'the saved game' };
  }

  // ---- Called by the program ----

  toResume() {
    return this.offer;
  }
  seedWord() {
    return crypto.getRandomValues(new Uint32Array(1))[0];
  }
  started(header, resumed) {
    this.text = resumed ? this.offer.text : header;
    this.keep();
  }
  append(lines) {
    this.text += lines;
    this.keep();
  }
  resumed(inputs) {
    this.resumeMs = performance.now() - this.startMs;
    const from = this.offer.name === 'the saved game' ? 'where it was left' : `from ${this.offer.name}`;
    say(`The game was brought back ${from} (${inputs} inputs replayed).`, true);
  }
  resumeFailed(message) {
    if (this.text === '') {
      // Found out before the game began: a new one starts now.
      say(`${this.describe()} could not be played (${message}). A new game starts.`, false);
      return;
    }
    // Found out while replaying: the game is not the one saved, so it starts afresh.
    this.restart({ line: `${this.describe()} went another way when replayed (${message}). A new game started.` });
  }
  ended() {
    // The game is over: "Play again" reloads the page, which then starts a new one.
    local.remove(kSavedKey);
    this.keeping = false;
  }

  // ---- The page ----

  describe() {
    const name = this.offer ? this.offer.name : 'the recording';
    return name.charAt(0).toUpperCase() + name.slice(1);
  }
  keep() {
    if (!local.available || !this.keeping) return;
    if (local.set(kSavedKey, this.text) !== null) {
      this.keeping = false;
      local.remove(kSavedKey);  // a part of the game would bring back another one
      say('The browser\'s storage for this page is full: the game goes on, but a reload will lose it ' +
        '(Download recording keeps it).', false);
    }
  }
  // Reloads the page into a new game, carrying `what` (a line, or a file to open) across.
  restart(what) {
    local.remove(kSavedKey);
    this.keeping = false;
    if (what) session.set(kCarriedKey, JSON.stringify(what));
    window.location.replace(window.location.href.replace(/#.*$/, ''));
  }
  async share() {
    const link = window.location.href.replace(/#.*$/, '') + '#' + await encodeLink(this.text);
    if (link.length - link.indexOf('#') - 1 > kMaxLinkLength) {
      say(`This game is too long for a link (${link.length} characters); Download recording keeps it as a file.`, false);
      return;
    }
    linkBox.hidden = false;
    linkBox.value = link;
    linkBox.select();
    if (navigator.clipboard) navigator.clipboard.writeText(link).catch(() => {});
  }
  download() {
    const anchor = document.createElement('a');
    anchor.href = URL.createObjectURL(new Blob([this.text], { type: 'text/plain' }));
    anchor.download = 'brax-recording.brax';
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
    setTimeout(() => URL.revokeObjectURL(anchor.href), 1000);
  }
  open(file) {
    file.text().then((text) => this.restart({ file: { name: file.name, text } }),
      () => say(`${file.name} could not be read.`, false));
  }
}

// The keeper of the recording, with the Game menu and the drop of a file on the page.
export function startRecording() {
  const recording = new Recording();
  afresh.addEventListener('click', () => recording.restart(null));
  const menu = document.getElementById('game-menu');
  const menuToggle = document.getElementById('game-menu-toggle');
  menuToggle.addEventListener('click', () => {
    menu.hidden = !menu.hidden;
    menuToggle.setAttribute('aria-expanded', String(!menu.hidden));
  });
  document.getElementById('share').addEventListener('click', () => recording.share());
  document.getElementById('download').addEventListener('click', () => recording.download());
  const chooser = document.getElementById('open-file');
  document.getElementById('open').addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', () => {
    if (chooser.files.length > 0) recording.open(chooser.files[0]);
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length > 0) recording.open(event.dataTransfer.files[0]);
  });
  return recording;
}
