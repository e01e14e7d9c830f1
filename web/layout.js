// What the page looks like on a phone and how it fills the screen: the key
// panel is shown once a finger has touched the page (at once on a device
// whose only pointer is a finger), or by the Keys button; the hint line
// speaks of the input seen, and so do the labels of the buttons that name
// a function key ("Scores (F2)", "Scores" for a finger); full screen uses
// the browser's API and asks for landscape where that is allowed, and where
// there is no API (iPhone Safari) the player is laid over the whole viewport
// instead. Portrait puts the keys below the screen, landscape beside it, and
// the bar of a phone is one row of controls that scrolls sideways (brax.css).
import { TouchInput } from './touch.js';

// The desktop's hint is the one index.html shows from the start.
const kTouchHint = 'Tap the screen (ROLL, the arrow beside a die, ACCEPT, QUIT, YES, NO) or the keys.';

export class Layout {
  constructor({ root, player, hint, keysButton, fullScreenButton, canvas, keyNamingButtons }) {
    this.root = root;
    this.player = player;
    this.hint = hint;
    this.hints = { desktop: hint.textContent, touch: kTouchHint };
    // A finger has no function keys: the label without its key's name is
    // also shorter, for the room of a phone's bar.
    this.labels = [...keyNamingButtons].map((button) => ({
      button, desktop: button.textContent, touch: button.textContent.replace(/ \(F\d+\)$/, ''),
    }));
    this.keysButton = keysButton;
    this.fullScreenButton = fullScreenButton;
    this.canvas = canvas;
    this.keysChosen = false;  // the player has shown or hidden the keys by hand
    keysButton.addEventListener('click', (event) => {
      this.keysChosen = true;
      this.showKeys(!this.keysShown());
      // After a click the keys typed go to the game; worked from the keyboard, the button keeps the focus.
      if (event.detail > 0 || !this.keysShown()) canvas.focus({ preventScroll: true });
    });
    fullScreenButton.addEventListener('click', () => {
      this.toggleFullScreen();
      canvas.focus({ preventScroll: true });
    });
    // The button says what it does next, however full screen was entered or left (Esc, the browser's own).
    for (const name of ['fullscreenchange', 'webkitfullscreenchange']) {
      document.addEventListener(name, () => this.nameFullScreenButton());
    }
    // The hint follows the input last seen: a finger anywhere on the page,
    // or a mouse or a typed key.
    // The layout changes only once the finger is lifted and its lift has
    // been handled, so that a first tap is mapped, down and up, onto the
    // screen where the finger saw it.
    const seen = (event) => {
      const kind = TouchInput.isFinger(event) ? 'touch' : 'desktop';
      setTimeout(() => this.setInput(kind), 0);
    };
    window.addEventListener('pointerup', seen, { capture: true });
    window.addEventListener('pointercancel', seen, { capture: true });
    window.addEventListener('keydown', () => this.setInput('desktop'), { capture: true });
    const fingerOnly = window.matchMedia && window.matchMedia('(pointer: coarse)').matches &&
      !window.matchMedia('(any-pointer: fine)').matches;
    this.showKeys(fingerOnly);
    this.setInput(fingerOnly ? 'touch' : 'desktop');
  }

  keysShown() {
    return this.root.classList.contains('keys-shown');
  }

  showKeys(shown) {
    this.root.classList.toggle('keys-shown', shown);
    this.keysButton.setAttribute('aria-expanded', String(shown));
  }

  // 'touch' or 'desktop': the hint and the labels for it, and for a finger the keys.
  setInput(kind) {
    // Written only when it changes: a click or a key then touches nothing on the page.
    if (this.hint.textContent !== this.hints[kind]) this.hint.textContent = this.hints[kind];
    for (const label of this.labels) {
      if (label.button.textContent !== label[kind]) label.button.textContent = label[kind];
    }
    if (kind === 'touch' && !this.keysChosen) this.showKeys(true);
  }

  // ---- Full screen ----

  fullScreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }

  toggleFullScreen() {
    const player = this.player;
    const request = player.requestFullscreen || player.webkitRequestFullscreen;
    const enabled = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    if (this.fullScreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (request && enabled) {
      Promise.resolve(request.call(player)).then(() => {
        // Phones lock the orientation only in full screen, and some not at all.
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
      }).catch(() => this.fillViewport(true));
    } else {
      this.fillViewport(!this.root.classList.contains('filling'));
    }
  }

  // Without a full-screen API: the player covers the whole viewport, the hint goes.
  fillViewport(filling) {
    this.root.classList.toggle('filling', filling);
    this.nameFullScreenButton();
  }

  nameFullScreenButton() {
    const full = this.fullScreenElement() !== null || this.root.classList.contains('filling');
    const name = full ? 'Leave full screen' : 'Full screen';
    if (this.fullScreenButton.textContent !== name) this.fullScreenButton.textContent = name;
  }
}
