// On-screen keys for a phone: real buttons, each putting one PC key into the
// same keyboard buffer as a typed key. They show every key the game reads at
// once: the digits (the number of players, the dice on the board), the
// board's commands and the dialogs' answers as big labelled keys, the
// letters with Backspace and Enter for the names, Esc, and a key that stands
// for "any key" (the title, the playing order, the closing screen).
import { keyEdge } from './input_edge.js';

// [label, the key's name in the script language, spoken name, class]; a letter alone is its own label and name.
const letter = (c) => [c, c, c, 'letter'];
const kRows = [
  [...'123456'].map((c) => [c, c, c, 'digit']),
  [['ROLL', 'R', 'Roll, R', 'command'], ['ACCEPT', 'A', 'Accept, A', 'command'], ['QUIT', 'Q', 'Quit, Q', 'command'],
    ['YES', 'Y', 'Yes, Y', 'command'], ['NO', 'N', 'No, N', 'command']],
  [...'QWERTYUIOP'].map(letter),
  [...'ASDFGHJKL'].map(letter),
  [...[...'ZXCVBNM'].map(letter), ['\u232b', 'Backspace', 'Backspace', 'wide'], ['\u23ce', 'Enter', 'Enter', 'wide']],
  [['Esc', 'Esc', 'Escape', 'wide'], ['Any key', 'Space', 'Any key', 'any']],
];

export class KeyPanel {
  // Builds the panel into `element`; a pressed key goes to `io`, then the
  // focus goes back to `canvas` unless the key was worked from the keyboard.
  constructor(element, io, canvas) {
    this.io = io;
    element.setAttribute('role', 'group');
    element.setAttribute('aria-label', 'Game keys');
    for (const row of kRows) {
      const line = document.createElement('div');
      line.className = 'row';
      for (const [label, key, name, kind] of row) {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'key ' + kind;
        button.textContent = label;
        if (name !== label) button.setAttribute('aria-label', name);
        button.addEventListener('click', (event) => {
          this.press(key);
          // A tap or a click hands the keyboard back to the game; a key
          // worked with Enter or Space keeps its focus for the next one.
          if (event.detail > 0) canvas.focus({ preventScroll: true });
        });
        line.appendChild(button);
      }
      element.appendChild(line);
    }
  }

  press(key) {
    if (this.io.ended) return;
    this.io.speaker.start();
    this.io.push(keyEdge(key));
  }
}
