// The page around the screen: fits the screen to the window (the 4:3 shape
// of the monitors of its day, or square pixels with ?square=1), the sound
// button (its mute remembered in the page's storage), the Pixels button and
// ?filter=, the notice line and the line shown once the game has ended; the
// touch input, the key panel and the layout of a phone come from touch.js,
// key_panel.js and layout.js. The status line says when the game cannot
// start (brax.js or brax.wasm not loaded) or stops.
import { kScreenWidth, kScreenHeight } from './screen_size.js';
import { BraxIo } from './brax-io.js';
import { ScreenView } from './screen_view.js';
import { Layout } from './layout.js';
import { KeyPanel } from './key_panel.js';
import { TouchInput } from './touch.js';
import { local } from './storage.js';
import { ComputerChoice } from './computer.js';

const kMonitorAspect = 4 / 3;
// The page remembers the player's mute and filter in its own storage, as the
// window keeps its settings in a file; where storage is refused it just forgets.
const kMutedKey = 'brax.muted';
const kFilterKey = 'brax.filter';

// Gives the keyboard back to the game after a page button has acted, so
// that the next key typed goes to the game, not to the button.
export function focusGame() {
  document.getElementById('screen').focus({ preventScroll: true });
}

// Sets up everything around the program; returns the host's page side and
// the functions that report a program that could not start or stopped.
export function startPage() {
  const params = new URLSearchParams(window.location.search);
  const aspect = params.get('square') === '1' ? kScreenWidth / kScreenHeight : kMonitorAspect;

  const area = document.getElementById('area');
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const notice = document.getElementById('notice');

  // The largest box of the screen's shape that fits the free area, inside its
  // padding (the room for the focus ring around the screen while it shows).
  function fit() {
    const style = getComputedStyle(area);
    const width = area.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = area.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    const stageWidth = Math.max(1, Math.floor(Math.min(width, height * aspect)));
    const stageHeight = Math.max(1, Math.floor(stageWidth / aspect));
    stage.style.width = stageWidth + 'px';
    stage.style.height = stageHeight + 'px';
  }
  // The focus ring around the screen shows once Tab is used (the keyboard's
  // way through the page) and goes with a click or a tap, whatever focus the
  // page itself gives the screen.
  const root = document.documentElement;
  window.addEventListener('keydown', (event) => {
    if (event.key === 'Tab') root.classList.add('tabbing');
  }, { capture: true });
  window.addEventListener('pointerdown', () => root.classList.remove('tabbing'), { capture: true });
  // The free area changes with the window, full screen, and the closing line below the screen.
  if (window.ResizeObserver) new ResizeObserver(fit).observe(area);
  else window.addEventListener('resize', fit);
  fit();

  const io = new BraxIo(canvas, document.getElementById('pointer'));
  new Layout({
    root: document.documentElement,
    player: document.getElementById('player'),
    hint: document.getElementById('hint'),
    keysButton: document.getElementById('keys-toggle'),
    fullScreenButton: document.getElementById('fullscreen'),
    canvas: canvas,
    keyNamingButtons: document.querySelectorAll('#bar [aria-keyshortcuts]'),
  });
  new KeyPanel(document.getElementById('keys'), io, canvas);
  new TouchInput(io);

  io.speaker.setMuted(local.get(kMutedKey) === 'yes');

  // A toggle that is pressed while the sound is on: its label and its state say the same.
  const soundButton = document.getElementById('sound');
  function showSound() {
    soundButton.textContent = io.speaker.muted ? 'Sound: off' : 'Sound: on';
    soundButton.setAttribute('aria-pressed', String(!io.speaker.muted));
  }
  soundButton.addEventListener('click', () => {
    io.speaker.start();
    io.speaker.setMuted(!io.speaker.muted);
    local.set(kMutedKey, io.speaker.muted ? 'yes' : 'no');
    showSound();
    focusGame();
  });
  showSound();

  // The filter: ?filter=sharp or ?filter=nearest for this load, else the one
  // last chosen with the button (remembered like the mute), else sharp.
  const filterButton = document.getElementById('filter');
  const asked = params.get('filter');
  function showFilter() {
    filterButton.textContent = 'Pixels: ' + io.view.filter;
    filterButton.setAttribute('aria-pressed', String(io.view.filter === 'nearest'));
  }
  filterButton.addEventListener('click', () => {
    io.view.setFilter(io.view.filter === 'sharp' ? 'nearest' : 'sharp');
    local.set(kFilterKey, io.view.filter);
    showFilter();
    focusGame();
  });
  io.view.setFilter(ScreenView.isFilter(asked) ? asked : local.get(kFilterKey));
  showFilter();

  // Control characters (a NUL in ?seed=) are shown as escapes, so that the line says all it holds.
  function showNotice(line) {
    notice.hidden = false;
    notice.textContent = line.replace(/[\u0000-\u001f\u007f]/g,
      (c) => '\\x' + c.charCodeAt(0).toString(16).padStart(2, '0'));
  }
  if (asked !== null && !ScreenView.isFilter(asked)) {
    showNotice(`?filter=${asked} not used: the filters are sharp and nearest.`);
  }
  io.onNotice = showNotice;
  new ComputerChoice(io, document.getElementById('computer'), document.getElementById('hurry'), showNotice,
    focusGame);

  io.onEnded = () => {
    document.getElementById('ended').hidden = false;
    document.getElementById('again').focus();
  };
  document.getElementById('again').addEventListener('click', () => window.location.reload());

  function showFailure(what) {
    status.hidden = false;
    status.textContent = 'The game stopped: ' + what;
  }
  function showMissing(file) {
    status.hidden = false;
    status.textContent = 'The game could not start: ' + file + ' could not be loaded from ' +
      new URL(file, document.baseURI).href + '.';
  }

  canvas.focus();
  return { io, canvas, showFailure, showMissing, showNotice };
}
