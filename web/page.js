// The page around the screen: fits the screen to the window (the 4:3 shape
// of the monitors of its day, or square pixels with ?square=1), the sound
// button (its mute remembered in the page's storage), and the line shown once the game has ended; the touch input, the
// key panel and the layout of a phone come from touch.js, key_panel.js and layout.js.
// The status line says when the game cannot start (brax.js or brax.wasm not
// loaded) or stops. It sets up the module before brax.js loads and starts the program.
(function (brax) {
  'use strict';

  const kScreenWidth = 640;
  const kScreenHeight = 350;
  const kMonitorAspect = 4 / 3;

  const params = new URLSearchParams(window.location.search);
  const aspect = params.get('square') === '1' ? kScreenWidth / kScreenHeight : kMonitorAspect;

  const area = document.getElementById('area');
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');

  // The largest box of the screen's shape that fits the free area.
  function fit() {
    const width = area.clientWidth;
    const height = area.clientHeight;
    const stageWidth = Math.max(1, Math.floor(Math.min(width, height * aspect)));
    const stageHeight = Math.max(1, Math.floor(stageWidth / aspect));
    stage.style.width = stageWidth + 'px';
    stage.style.height = stageHeight + 'px';
  }
  // The free area changes with the window, full screen, and the closing line below the screen.
  if (window.ResizeObserver) new ResizeObserver(fit).observe(area);
  else window.addEventListener('resize', fit);
  fit();

  const io = new brax.BraxIo(canvas, document.getElementById('pointer'));
  window.braxIo = io;

  const layout = new brax.Layout({
    root: document.documentElement,
    player: document.getElementById('player'),
    hint: document.getElementById('hint'),
    keysButton: document.getElementById('keys-toggle'),
    fullScreenButton: document.getElementById('fullscreen'),
    canvas: canvas,
  });
  new brax.KeyPanel(document.getElementById('keys'), io, canvas);
  new brax.TouchInput(io);
  window.braxLayout = layout;

  // The page remembers the player's mute in its own storage, as the window
  // keeps its settings in a file; where storage is refused it just forgets.
  const kMutedKey = 'brax.muted';
  function remembered(key) {
    try { return window.localStorage.getItem(key); } catch { return null; }
  }
  function remember(key, value) {
    try { window.localStorage.setItem(key, value); } catch { /* storage refused: forgotten */ }
  }
  io.speaker.setMuted(remembered(kMutedKey) === 'yes');

  // A toggle that is pressed while the sound is on: its label and its state say the same.
  const soundButton = document.getElementById('sound');
  function showSound() {
    soundButton.textContent = io.speaker.muted ? 'Sound: off' : 'Sound: on';
    soundButton.setAttribute('aria-pressed', String(!io.speaker.muted));
  }
  soundButton.addEventListener('click', () => {
    io.speaker.start();
    io.speaker.setMuted(!io.speaker.muted);
    remember(kMutedKey, io.speaker.muted ? 'yes' : 'no');
    showSound();
    canvas.focus();
  });
  showSound();

  // The filter: ?filter=sharp or ?filter=nearest for this load, else the one
  // last chosen with the button (remembered like the mute), else sharp.
  const kFilterKey = 'brax.filter';
  const filterButton = document.getElementById('filter');
  const asked = params.get('filter');
  const notice = document.getElementById('notice');
  function showFilter() {
    filterButton.textContent = 'Pixels: ' + io.view.filter;
    filterButton.setAttribute('aria-pressed', String(io.view.filter === 'nearest'));
  }
  filterButton.addEventListener('click', () => {
    io.view.setFilter(io.view.filter === 'sharp' ? 'nearest' : 'sharp');
    remember(kFilterKey, io.view.filter);
    showFilter();
    canvas.focus();
  });
  io.view.setFilter(brax.ScreenView.isFilter(asked) ? asked : remembered(kFilterKey));
  showFilter();
  if (asked !== null && !brax.ScreenView.isFilter(asked)) {
    notice.hidden = false;
    notice.textContent = `?filter=${asked} not used: the filters are sharp and nearest.`;
  }

  io.onNotice = (line) => {
    notice.hidden = false;
    notice.textContent = line;
  };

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

  // A script that cannot be loaded fires an error on its element only, which
  // reaches the window in the capturing phase.
  window.addEventListener('error', (event) => {
    const source = event.target && event.target.src;
    if (source && new URL(source).pathname.endsWith('/brax.js')) showMissing('brax.js');
  }, true);

  window.Module = {
    braxIo: io,
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // Emscripten's words for a wasm file it could not fetch at all.
    onAbort: (what) => (/fetching of the wasm failed/.test(String(what)) ? showMissing('brax.wasm')
      : showFailure(String(what))),
  };
  canvas.focus();
})(window.brax = window.brax || {});
