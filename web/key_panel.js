// On-screen keys for a phone: real buttons, each putting one PC key into the
// same keyboard buffer as a typed key. They show every key the game reads at
// once: the digits (the number of players, the dice on the board), the
// board's commands and the dialogs' answers as big labelled keys, the
// letters with Backspace and Enter for the names, Esc, and a key that stands
// for "any key" (the title, the playing order, the closing screen).
(function (brax) {
  'use strict';

  const kKey = 1;  // EventKind in page_bridge.h
  const kBackspace = 8, kEnter = 13, kEscape = 27, kSpace = 32;

  // [label, PC character code, spoken name, class]; a letter alone is its own label.
  const letter = (c) => [c, c.charCodeAt(0), c, 'letter'];
  const kRows = [
    [...'123456'].map((c) => [c, c.charCodeAt(0), c, 'digit']),
    [['ROLL', 82, 'Roll, R', 'command'], ['ACCEPT', 65, 'Accept, A', 'command'], ['QUIT', 81, 'Quit, Q', 'command'],
      ['YES', 89, 'Yes, Y', 'command'], ['NO', 78, 'No, N', 'command']],
    [...'QWERTYUIOP'].map(letter),
    [...'ASDFGHJKL'].map(letter),
    [...[...'ZXCVBNM'].map(letter), ['\u232b', kBackspace, 'Backspace', 'wide'], ['\u23ce', kEnter, 'Enter', 'wide']],
    [['Esc', kEscape, 'Escape', 'wide'], ['Any key', kSpace, 'Any key', 'any']],
  ];

  class KeyPanel {
    // Builds the panel into `element`; a pressed key goes to `io`, then the
    // focus goes back to `canvas` unless the key was worked from the keyboard.
    constructor(element, io, canvas) {
      this.io = io;
      element.setAttribute('role', 'group');
      element.setAttribute('aria-label', 'Game keys');
      for (const row of kRows) {
        const line = document.createElement('div');
        line.className = 'row';
        for (const [label, code, name, kind] of row) {
          const button = document.createElement('button');
          button.type = 'button';
          button.className = 'key ' + kind;
          button.textContent = label;
          if (name !== label) button.setAttribute('aria-label', name);
          button.addEventListener('click', (event) => {
            this.press(code);
            // A tap or a click hands the keyboard back to the game; a key
            // worked with Enter or Space keeps its focus for the next one.
            if (event.detail > 0) canvas.focus({ preventScroll: true });
          });
          line.appendChild(button);
        }
        element.appendChild(line);
      }
    }

    press(code) {
      if (this.io.ended) return;
      this.io.speaker.start();
      this.io.push([kKey, code, -1]);
    }
  }

  brax.KeyPanel = KeyPanel;
})(window.brax = window.brax || {});
