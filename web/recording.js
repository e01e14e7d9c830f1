// The page's keeper of the game's recording (platform/web/recording_bridge.cpp
// calls it as Module.braxRecording). The program records every input as it
// plays; the lines are kept in the browser's storage, so a reload, a tab the
// phone killed or a browser restart brings the game back (the program
// replays it at once, silently, then plays on). The same recording goes into
// a link (Share: compressed, after the #, so no server sees it) and a file
// (Download recording), and a recording file dropped on the page or chosen
// with Open recording is played up to its end and then on. The three are in
// the Game menu, so the bar keeps its room on a phone.
//
// Nothing a person did not choose ends a game. Each tab keeps its own game
// (under an id kept in the tab's sessionStorage), so two tabs play two
// games. A link pasted into the open tab is read as a load would read it. A
// link, file or earlier game that would replace a game in progress asks
// first, and the game left is kept among the last few Earlier games (Game
// menu), from which it can be brought back. What replaces a game is stored
// only once it has been replayed: until then the game before it stays as it
// was, and a replay that never ends (the tab closed while it ran) is not
// tried again on the next visit. A failed write to storage keeps what was
// stored before.
import { local, session } from './storage.js';
import { kMaxLinkLength, encodeLink, decodeLink, isGameHash } from './link_codec.js';
import { focusGame } from './page.js';

const kGamePrefix = 'brax.game.';            // localStorage: each tab's game, by the tab's id
const kTimePrefix = 'brax.time.';            // localStorage: when each tab's game was last kept
const kReplayingPrefix = 'brax.replaying.';  // localStorage: set while a tab brings its game back
const kLeftPrefix = 'brax.left.';            // localStorage: games left for another, by time
const kLegacyKey = 'brax.recording';         // the one saved game of the page before tabs had their own
const kTabKey = 'brax.tab';                  // sessionStorage: this tab's id
const kCarriedKey = 'brax.carried';          // sessionStorage: what a reload carries (a line, a game to open)
const kJunkKey = 'brax.carried.junk';        // localStorage: a carried entry that could not be read, kept aside
const kTabLockPrefix = 'brax.tab.';          // a Web Lock each open tab holds, so its game is not taken
// Earlier games kept: enough to undo a mistake or two, few enough that
// storage (about 5 MB for the page) keeps room for the game being played.
const kEarlierKept = 3;
// Bringing a game back takes well under a second for an evening's game; one
// that runs this long is stopped and kept aside.
const kMaxCatchUpMs = 60000;
// What keeps a game that storage cannot: named where every device shows it
// (the bar's Share on a phone, the Game menu everywhere).
const kKeptBy = 'Share, or Download recording in the Game menu,';
// Progress is shown only for a replay that takes long enough to be seen.
const kShowProgressAfterMs = 300;
// A game of the page's own carries the seed of its dice (a room's game does
// not: its dice come from every machine as they are thrown); the saved game
// and the Share link say so where a person reads them.
const kSeedWords = 'It holds the seed of its dice: whoever has it can foresee every throw.';

const line = document.getElementById('recording-line');
const lineText = document.getElementById('recording-text');
const buttons = {
  afresh: document.getElementById('afresh'),
  open: document.getElementById('replace-open'),
  keep: document.getElementById('replace-keep'),
  stop: document.getElementById('stop-replay'),
};
const linkBox = document.getElementById('share-link');
const earlierList = document.getElementById('earlier');
const bringBack = document.getElementById('bring-back');

// One line about the game, with the buttons named in `shown`.
function say(text, ...shown) {
  line.hidden = false;
  lineText.textContent = text;
  for (const [name, button] of Object.entries(buttons)) button.hidden = !shown.includes(name);
}

// Whether a recording holds any input: a game in progress, worth a question before it is replaced.
const hasInputs = (text) => typeof text === 'string' && /^(at|after) \d/m.test(text);
// Whether text can be a recording at all: the reader says why one is bad,
// but a photo or a document is refused here, before anything is replaced.
const looksLikeRecording = (text) => /^\s*(#[^\n]*\n\s*)*recording \d/.test(text);

function newId() {
  return Date.now().toString(36) + '-' + crypto.getRandomValues(new Uint32Array(1))[0].toString(36);
}

// Keeps `text` among the earlier games; false when storage refused it.
function leave(text) {
  if (!hasInputs(text)) return true;
  if (local.set(kLeftPrefix + newId(), text) !== null) return false;
  for (const key of local.keys(kLeftPrefix).sort().reverse().slice(kEarlierKept)) local.remove(key);
  return true;
}

function describeLeft(key) {
  const when = new Date(parseInt(key.slice(kLeftPrefix.length), 36));
  return 'Game left ' + when.toLocaleString([], { dateStyle: 'medium', timeStyle: 'short' });
}

// The sessionStorage entry a reload carries; junk in it is kept aside and said.
function takeCarried() {
  const carried = session.get(kCarriedKey);
  if (carried === null) return {};
  session.remove(kCarriedKey);
  try {
    const what = JSON.parse(carried);
    if (what !== null && typeof what === 'object' && !Array.isArray(what)) return what;
  } catch {
    // Junk: said below.
  }
  local.set(kJunkKey, carried);
  return { line: 'What this tab carried across its last reload could not be read (it is kept aside in the ' +
    'browser\'s storage as ' + kJunkKey + '). A new game starts.' };
}

export class Recording {
  // `inRoom`: this load plays a room's game, which the room brings back itself (room.js): the tab's own game is
  // neither brought back nor replaced meanwhile.
  constructor({ inRoom = false } = {}) {
    this.inRoom = inRoom;
    this.text = '';          // the recording of the game being played
    this.offer = null;       // what is handed to the program to resume: { text, name, source, key }
    this.keeping = true;     // false once the game is no longer to be stored
    this.stored = false;     // this game has been written under the tab's id
    this.caughtUp = false;
    this.startMs = performance.now();
    this.resumeMs = null;    // read by the tests and the benchmark
    this.question = null;    // the answer awaited to "replace the game in progress?"
    this.stopping = false;   // bringing the game back is being stopped
    this.catchUpStartMs = 0;
    this.carriedLine = '';   // a line from before the reload, said again with the game's return
    this.legacyGame = null;  // the page's old saved game, where storage had no room to move it
    this.tab = session.get(kTabKey);
    if (this.tab === null) {
      this.tab = newId();
      session.set(kTabKey, this.tab);
    }
    if (navigator.locks) navigator.locks.request(kTabLockPrefix + this.tab, () => new Promise(() => {})).catch(() => {});
    this.ready = this.findOffer().catch((error) => {
      say(`The saved games could not be read (${error.message}). A new game starts.`, 'afresh');
      this.offer = null;
    });
  }

  get gameKey() {
    return kGamePrefix + this.tab;
  }

  // The tab's own saved game, or null.
  ownGame() {
    const own = local.get(this.gameKey);
    return own !== null ? own : this.legacyGame;
  }

  async findOffer() {
    const carried = takeCarried();
    if (typeof carried.line === 'string') {
      this.carriedLine = carried.line + ' ';
      say(carried.line);
    }
    if (!local.available) {
      say('This browser keeps nothing for this page (its storage is off): a reload will lose the game.');
      this.keeping = false;
    }
    this.adoptLegacy();
    const hash = window.location.hash.slice(1);
    if (hash !== '') {
      // The link has done its work once read: a reload resumes the tab's game.
      history.replaceState(null, '', window.location.href.replace(/#.*$/, ''));
    }
    if (this.inRoom) {
      this.keeping = false;
      return;
    }
    if (carried.fresh) {
      if (!leave(this.ownGame())) return this.storageFullBeforeReplacing();
      local.remove(this.gameKey);
      return;
    }
    if (carried.file && typeof carried.file.text === 'string') {
      this.offer = { text: carried.file.text, name: String(carried.file.name), source: 'file' };
      return;
    }
    if (typeof carried.left === 'string' && local.get(carried.left) !== null) {
      this.offer = { text: local.get(carried.left), name: 'the earlier game', source: 'left', key: carried.left };
      return;
    }
    const link = typeof carried.link === 'string' ? carried.link : hash;
    if (link !== '') {
      const text = await this.readLink(link);
      if (text !== null && (typeof carried.link === 'string' || await this.mayReplace('the link'))) {
        this.offer = { text, name: 'the link', source: 'link' };
        return;
      }
    }
    this.offerOwn();
    if (!this.offer) await this.adoptOrphan();
  }

  // The text in a link, or null when it cannot be read (said on the page).
  async readLink(hash) {
    try {
      return await decodeLink(hash);
    } catch (error) {
      const game = hasInputs(this.ownGame()) ? 'Your game goes on.' : 'A new game starts.';
      say(`The link could not be read: ${error.message}. ${game}`);
      return null;
    }
  }

  // The tab's own game, unless bringing it back never ended last time.
  offerOwn() {
    const own = this.ownGame();
    if (own === null) return;
    if (local.get(kReplayingPrefix + this.tab) === 'own') {
      local.remove(kReplayingPrefix + this.tab);
      this.setAside(own, this.gameKey, 'The game of this tab was still being brought back when the page closed');
      return;
    }
    this.offer = { text: own, name: 'the saved game', source: 'own' };
  }

  // A game whose replay never ended: kept among the earlier games, not tried again.
  setAside(text, key, why) {
    if (leave(text)) {
      local.remove(key);
      say(`${why}; it is kept among the Earlier games in the Game menu. A new game starts.`);
    } else {
      this.keeping = false;
      say(`${why}, and the browser's storage is full: it is kept as it was, and this new game is not kept ` +
        `(${kKeptBy} keeps it).`);
    }
    this.showEarlier();
  }

  // The page's saved game from before each tab had its own: this tab's, if it has none.
  adoptLegacy() {
    const legacy = local.get(kLegacyKey);
    if (legacy === null || this.ownGame() !== null) return;
    if (local.set(this.gameKey, legacy) === null) local.remove(kLegacyKey);
    else this.legacyGame = legacy;  // storage is full: read where it is
  }

  // A new tab (a browser restarted, a tab closed and opened again) brings
  // back the newest game no open tab holds.
  async adoptOrphan() {
    let held = new Set();
    if (navigator.locks && navigator.locks.query) {
      const state = await navigator.locks.query();
      held = new Set([...state.held, ...state.pending].map((lock) => lock.name));
    }
    const orphans = local.keys(kGamePrefix).map((key) => key.slice(kGamePrefix.length))
      .filter((id) => id !== this.tab && !held.has(kTabLockPrefix + id))
      .sort((a, b) => Number(local.get(kTimePrefix + b) || 0) - Number(local.get(kTimePrefix + a) || 0));
    for (const id of orphans) {
      const text = local.get(kGamePrefix + id);
      if (text === null) continue;
      const replaying = local.get(kReplayingPrefix + id) !== null;
      // Moved to this tab before anything else, so no other tab takes it too.
      if (local.set(this.gameKey, text) !== null) return;
      local.remove(kGamePrefix + id);
      local.remove(kTimePrefix + id);
      local.remove(kReplayingPrefix + id);
      if (replaying) {
        this.setAside(text, this.gameKey, 'The last game was still being brought back when its page closed');
        return;
      }
      this.offer = { text, name: 'the saved game', source: 'own' };
      return;
    }
  }

  // Asks whether `what` may replace the game in progress; true at once when there is none.
  mayReplace(what) {
    if (!hasInputs(this.ownGame()) && !hasInputs(this.text)) return Promise.resolve(true);
    const before = [line.hidden, lineText.textContent, Object.values(buttons).map((b) => b.hidden)];
    say(`Open the game in ${what}? The game you are playing is kept among the Earlier games in the Game menu.`,
      'open', 'keep');
    buttons.open.focus();
    return new Promise((resolve) => {
      this.question = (answer) => {
        this.question = null;
        [line.hidden, lineText.textContent] = before;
        Object.values(buttons).forEach((b, i) => { b.hidden = before[2][i]; });
        focusGame();
        resolve(answer);
      };
    });
  }

  answer(yes) {
    if (this.question) this.question(yes);
  }

  // ---- Called by the program ----

  toResume() {
    if (this.offer) local.set(kReplayingPrefix + this.tab, this.offer.source);
    return this.offer;
  }
  seedWord() {
    return crypto.getRandomValues(new Uint32Array(1))[0];
  }
  started(header, resumed) {
    this.text = resumed ? this.offer.text : header + (header ? `# ${kSeedWords}\n` : '');
    this.catchUpStartMs = performance.now();
    // A game brought back is stored once it has been replayed.
    if (!resumed) this.keep();
  }
  append(lines) {
    this.text += lines;
    this.keep();
  }
  // Yields to the browser while a game is brought back; shows how far it is.
  catchingUp(poll, lastPoll) {
    if (this.inRoom) return new Promise((resolve) => setTimeout(resolve, 0));  // a room's game, caught up by the room
    const elapsedMs = performance.now() - this.catchUpStartMs;
    if (elapsedMs > kMaxCatchUpMs) {
      this.stopReplay(`Bringing ${this.offer.name} back took over ${kMaxCatchUpMs / 1000} seconds, so it was stopped`);
    } else if (elapsedMs > kShowProgressAfterMs && !this.stopping) {
      const percent = lastPoll > 0 ? Math.min(99, Math.floor(100 * poll / lastPoll)) : 0;
      say(`Bringing ${this.offer.name} back: ${percent} %.`, 'stop');
    }
    return new Promise((resolve) => setTimeout(resolve, 0));
  }
  resumed(inputs) {
    this.resumeMs = performance.now() - this.startMs;
    this.caughtUp = true;
    local.remove(kReplayingPrefix + this.tab);
    const offer = this.offer;
    if (!this.keep()) return;  // said: storage is full
    if (offer.source === 'left') local.remove(offer.key);
    const from = offer.source === 'own' ? 'where it was left' : `from ${offer.name}`;
    const played = inputs > 0 ? `${inputs} inputs replayed` : 'nothing had been played in it yet';
    say(`${this.carriedLine}The game was brought back ${from} (${played}).`, 'afresh');
    this.showEarlier();
  }
  resumeFailed(message) {
    local.remove(kReplayingPrefix + this.tab);
    const offer = this.offer;
    const own = offer && offer.source === 'own';
    if (!own && hasInputs(this.ownGame())) {
      // The tab's own game is untouched: it comes back.
      this.restart({ line: `${this.describe()} could not be played (${message}). Your game goes on.` });
      return;
    }
    if (own) {
      // The saved game cannot be played as it is: kept aside, and a new game starts.
      leave(this.ownGame());
      local.remove(this.gameKey);
      this.showEarlier();
    }
    if (this.text === '') {
      // Found out before the game began: a new one starts now.
      say(`${this.describe()} could not be played (${message}). A new game starts.`);
      return;
    }
    // Found out while replaying: the game is not the one saved, so it starts afresh.
    this.restart({ line: `${this.describe()} went another way when replayed (${message}). A new game started.` });
  }
  ended() {
    // The game is over: "Play again" reloads the page, which then starts a new one.
    local.remove(this.gameKey);
    local.remove(kTimePrefix + this.tab);
    this.keeping = false;
  }

  // ---- The page ----

  // What the page replays, at the start of a sentence: its own words
  // capitalised ("The saved game"), a file's name as it is ("empty.brax").
  describe() {
    const name = this.offer ? this.offer.name : 'the recording';
    if (this.offer && this.offer.source === 'file') return name;
    return name.charAt(0).toUpperCase() + name.slice(1);
  }
  // Stores the game under the tab's id; false (and said) when storage refused it.
  keep() {
    if (!local.available || !this.keeping) return false;
    if (!this.stored) {
      // The game this one replaces is kept first; where it cannot be, it stays as it was.
      const before = this.ownGame();
      const same = this.offer && this.offer.source === 'own';
      if (!same && before !== null && !this.text.startsWith(before) && !leave(before)) {
        return this.storageFullBeforeReplacing();
      }
    }
    if (local.set(this.gameKey, this.text) !== null) {
      this.keeping = false;
      // What was stored before stays: the same game, as far as it was kept.
      say('The browser\'s storage for this page is full: the game goes on, but a reload brings it back only ' +
        `as far as it was kept (${kKeptBy} keeps all of it).`);
      return false;
    }
    local.set(kTimePrefix + this.tab, String(Date.now()));
    this.stored = true;
    return true;
  }
  storageFullBeforeReplacing() {
    this.keeping = false;
    say('The browser\'s storage for this page is full: the game before this one is kept as it was, so this ' +
      `one is not kept across a reload (${kKeptBy} keeps it).`);
    return false;
  }
  // Stops bringing a game back: the tab's own is kept aside, anything else is dropped and the tab's game goes on.
  stopReplay(why) {
    if (this.stopping) return;
    this.stopping = true;
    local.remove(kReplayingPrefix + this.tab);
    if (this.offer.source === 'own') {
      const kept = leave(this.ownGame());
      if (kept) local.remove(this.gameKey);
      this.restart({ line: `${why}; ${kept ? 'it is kept among the Earlier games in the Game menu' :
        'it is kept as it was'}. A new game starts.`, fresh: kept });
      return;
    }
    if (this.offer.source === 'left') {
      this.restart({ line: `${why}; it stays among the Earlier games.` });
      return;
    }
    this.restart({ line: `${why}. ${hasInputs(this.ownGame()) ? 'Your game goes on.' : 'A new game starts.'}` });
  }
  // Reloads the page, carrying `what` across (a line, a game to open, or `fresh` for a new game).
  // Nothing is stored from here on: the page that loads decides.
  restart(what) {
    this.keeping = false;
    if (what && session.set(kCarriedKey, JSON.stringify(what)) !== null) {
      if (what.file) {
        say(`${what.file.name} is too large to open here (the browser keeps about 5 MB for a tab): ` +
          '"brax --replay" plays it. The game goes on.');
        this.keeping = true;
        return;
      }
      // A line that cannot be carried is lost; the game to come is not.
    }
    window.location.replace(window.location.href.replace(/#.*$/, ''));
  }
  // A new game, the one in progress kept among the earlier games.
  startAfresh() {
    this.restart({ fresh: true });
  }
  async share() {
    if (this.inRoom) {
      say('This game is the room\'s: its link is in the Room panel.');
      return;
    }
    const link = window.location.href.replace(/#.*$/, '') + '#' + await encodeLink(this.text);
    if (link.length - link.indexOf('#') - 1 > kMaxLinkLength) {
      say(`This game is too long for a link (${link.length} characters); Download recording in the Game menu ` +
        'keeps it as a file.');
      return;
    }
    linkBox.value = link;
    // The phone's share sheet where the browser has one; else the clipboard,
    // and the link in its box to copy by hand where that is refused too.
    if (navigator.share) {
      try {
        await navigator.share({ title: 'BRAX', text: `A game of BRAX. ${kSeedWords}`, url: link });
        say(`Link shared. ${kSeedWords}`);
        return;
      } catch (error) {
        if (error && error.name === 'AbortError') return;  // the person closed the sheet
      }
    }
    linkBox.hidden = false;
    try {
      await navigator.clipboard.writeText(link);
      say(`Link copied: paste it to pass this game on. ${kSeedWords}`);
    } catch {
      document.getElementById('game-menu').hidden = false;
      say(`The link to this game is in the box of the Game menu: copy it from there to pass this game on. ${kSeedWords}`);
    }
    linkBox.select();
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
  async open(file) {
    let text;
    try {
      text = await file.text();
    } catch {
      say(`${file.name} could not be read. The game goes on.`);
      return;
    }
    if (!looksLikeRecording(text)) {
      say(`${file.name} is not a BRAX recording (a recording starts with a line "recording 1 ..."). ` +
        'The game goes on.');
      return;
    }
    if (await this.mayReplace(file.name)) this.restart({ file: { name: file.name, text } });
  }
  // A link pasted into this tab's address bar: only the # changed.
  async linkPasted() {
    const hash = window.location.hash.slice(1);
    if (hash === '' || hash.startsWith('room=') || this.question) return;  // a room's link is the Room control's
    history.replaceState(null, '', window.location.href.replace(/#.*$/, ''));
    if (!isGameHash(hash)) {
      say('The link could not be read: what follows the # is not a game of this page. The game goes on.');
      return;
    }
    if (await this.readLink(hash) === null) return;
    if (await this.mayReplace('the link')) this.restart({ link: hash });
  }
  async bringBackEarlier(key) {
    if (await this.mayReplace('the earlier game')) this.restart({ left: key });
  }
  // The Game menu's list of earlier games, newest first.
  showEarlier() {
    const keys = local.keys(kLeftPrefix).sort().reverse();
    earlierList.replaceChildren(...keys.map((key) => new Option(describeLeft(key), key)));
    earlierList.hidden = keys.length === 0;
    bringBack.hidden = keys.length === 0;
  }
}

// After a click on a page button, the game's keys go to the game again; a
// button worked with Enter or Space keeps the focus for the keyboard.
function thenFocusGame(event) {
  if (event.detail > 0) focusGame();
}

// The keeper of the recording, with the Game menu and the drop of a file on the page.
export function startRecording(options) {
  const recording = new Recording(options);
  recording.showEarlier();
  buttons.afresh.addEventListener('click', () => recording.startAfresh());
  buttons.open.addEventListener('click', () => recording.answer(true));
  buttons.keep.addEventListener('click', () => recording.answer(false));
  buttons.stop.addEventListener('click', () => recording.stopReplay('Bringing the game back was stopped'));
  const menu = document.getElementById('game-menu');
  const menuToggle = document.getElementById('game-menu-toggle');
  menuToggle.addEventListener('click', (event) => {
    menu.hidden = !menu.hidden;
    menuToggle.setAttribute('aria-expanded', String(!menu.hidden));
    thenFocusGame(event);
  });
  for (const id of ['share', 'share-now']) document.getElementById(id).addEventListener('click', () => recording.share());
  document.getElementById('download').addEventListener('click', (event) => {
    recording.download();
    thenFocusGame(event);
  });
  const chooser = document.getElementById('open-file');
  document.getElementById('open').addEventListener('click', (event) => {
    chooser.click();
    thenFocusGame(event);
  });
  chooser.addEventListener('change', () => {
    if (chooser.files.length > 0) recording.open(chooser.files[0]);
    chooser.value = '';
  });
  bringBack.addEventListener('click', (event) => {
    if (earlierList.value) recording.bringBackEarlier(earlierList.value);
    thenFocusGame(event);
  });
  window.addEventListener('hashchange', () => recording.linkPasted());
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length > 0) recording.open(event.dataTransfer.files[0]);
  });
  return recording;
}
