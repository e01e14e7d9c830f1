// The narrator's side of the page: the program hands over each line it says
// (app/narrator through the page bridge), which goes into the live region
// that screen readers announce; the Scores button and F2 put the recap there
// (whose turn, the turn's points and every score) to hear it again, and the
// document's title follows whose turn it is. F2 is the page's: the game
// never sees it.
// Lines kept in the region: the newest few, so that the lines said
// together (an accept and the next turn) are all there to be read.
const kLinesKept = 4;

export class Announcer {
  constructor(region, recapButton, canvas) {
    this.region = region;
    this.recapText = '';
    this.defaultTitle = document.title;
    recapButton.addEventListener('click', (event) => {
      this.recap();
      // A click gives the keys back to the game; Enter or Space keeps the focus here.
      if (event.detail > 0) canvas.focus({ preventScroll: true });
    });
    // Ahead of the game's own key handler (brax-io.js), which would pass F2 on.
    window.addEventListener('keydown', (event) => {
      if (event.key !== 'F2' || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      this.recap();
    }, { capture: true });
  }

  // Called by the program with each line, the recap as it now stands, and the title.
  announce(line, recap, title) {
    this.recapText = recap;
    document.title = title || this.defaultTitle;
    this.add(line);
  }

  recap() {
    this.add(this.recapText || 'Nothing has been said yet.');
  }

  // A new paragraph is an addition, which a polite live region announces
  // even when its words are the same as the line before.
  add(text) {
    const line = document.createElement('p');
    line.textContent = text;
    this.region.appendChild(line);
    while (this.region.childElementCount > kLinesKept) this.region.firstElementChild.remove();
  }
}
