// The narrator's side of the page: the program hands over each line it says
// (app/narrator through the page bridge), which goes into the live region
// that screen readers announce (a log: each new line is read on its own);
// the Scores button and F2 put the recap there (whose turn, the turn's points
// and every score) to hear it again, and show it on the page until the game
// says something new, and the document's title follows whose turn it is. F2
// is the page's: the game never sees it.
import { takePageKey } from './keys.js';

// Lines kept in the region: the newest few, so that the lines said
// together (an accept and the next turn) are all there to be read.
const kLinesKept = 4;

export class Announcer {
  constructor(region, recapButton, canvas, shown = document.getElementById('scores')) {
    this.region = region;
    this.shown = shown;
    this.recapText = '';
    this.defaultTitle = document.title;
    recapButton.addEventListener('click', (event) => {
      this.recap();
      // A click gives the keys back to the game; Enter or Space keeps the focus here.
      if (event.detail > 0) canvas.focus({ preventScroll: true });
    });
    takePageKey('F2', () => this.recap());
  }

  // Called by the program with each line, the recap as it now stands, and the title.
  announce(line, recap, title) {
    this.recapText = recap;
    document.title = title || this.defaultTitle;
    if (this.shown) this.shown.hidden = true;  // the scores shown may have changed
    this.add(line);
  }

  recap() {
    const text = this.recapText || 'Nothing has been said yet.';
    if (this.shown) {
      this.shown.textContent = text;
      this.shown.hidden = false;
    }
    this.add(text);
  }

  // A new paragraph is an addition, which the log announces alone, even when
  // its words are the same as the line before; the oldest going is not read.
  add(text) {
    const line = document.createElement('p');
    line.textContent = text;
    this.region.appendChild(line);
    while (this.region.childElementCount > kLinesKept) this.region.firstElementChild.remove();
  }
}
