// The coach's hint on the page: the Hint button and F1 (the page's key: the
// game never sees it) ask the program for the best choice of the turn shown,
// answered in the panel below the screen (#coach, never over the game) and in
// the live region. The coach lives in the program's build with the computer
// (brax-computer.js), which the page loads only once the coach has been asked
// for (remembered in the page's storage as brax.coach) or a computer seat
// plays: the first load for someone who uses neither stays the small plain
// build. Asked in the plain build, the page remembers the coach and reloads,
// which brings the game back as it stands, then asks again. The two-player
// table (two-player.brxw) is fetched the first time a hint is asked.
//
// The review: the build with the coach follows the whole run and hands the
// page each game's review at the program's end; the Review button of the
// closing line opens it (web/review.js, loaded then). Asked in the plain
// build (or before the table came), the page remembers the coach and reloads
// with the run's recording as a game to open, which the build with the coach
// replays to its end, with the table fetched before it starts, and then opens
// the view by itself.
import { local, session } from './storage.js';
import { fetchStrategyTable } from './computer.js';
import { takePageKey } from './keys.js';

const kCoachKey = 'brax.coach';
const kAskedKey = 'brax.hint-asked';  // a hint asked just before the reload that loads the coach
const kReviewKey = 'brax.review-asked';  // a review asked just before the reload that replays the run
// Polls in a row that found nothing new: the screen has settled (the test's rule too).
const kSettledPolls = 10;

// Whether this load's program is to be the build with the coach.
export function coachWanted() {
  return local.get(kCoachKey) === 'yes';
}

export class Coach {
  // `hasCoach`: this load runs the build with the coach; `say(line)` puts a line in the live region.
  // `reviewButton` (on the closing line) and `reviewRoot` (the view's place); `recording`: the page's keeper.
  constructor({ io, button, panel, hasCoach, say, showNotice, focusGame, reviewButton, reviewRoot, recording }) {
    this.io = io;
    this.panel = panel;
    this.hasCoach = hasCoach;
    this.say = say;
    this.showNotice = showNotice;
    this.table = null;
    this.lastHint = null;  // the last answer's JSON object (null: none), for whoever reads the page
    this.answered = false;  // whether the program has answered in this load
    this.focusGame = focusGame;
    this.reviewRoot = reviewRoot;
    this.recording = recording;
    this.reviews = null;  // the program's review of the run ({games, why}), once it has ended
    this.reviewAsked = hasCoach && session.get(kReviewKey) === 'yes';
    if (this.reviewAsked) session.remove(kReviewKey);
    io.coach = this;
    io.showHint = (line, json) => this.show(line, json);
    io.showReview = (json) => this.reviewCame(json);
    reviewButton.addEventListener('click', () => this.openReview());
    this.tableFetch = null;
    // Once the coach has been asked for, its build fetches the table at once, for the hint and the review at the end.
    if (hasCoach && coachWanted()) this.tableReady();
    button.addEventListener('click', () => {
      this.ask();
      focusGame();
    });
    takePageKey('F1', () => this.ask());
    if (hasCoach && session.get(kAskedKey) === 'yes') {
      session.remove(kAskedKey);
      // Once the game brought back has been replayed and its screen is still, as it was when asked.
      this.whenSettled().then(() => this.ask());
    }
  }

  async ask() {
    if (this.io.ended) return;
    if (!this.hasCoach) {
      const refused = local.set(kCoachKey, 'yes');
      if (refused) {
        this.showNotice(`The coach cannot be loaded: the page's storage refuses to remember it (${refused.message || refused}).`);
        return;
      }
      session.set(kAskedKey, 'yes');
      this.showText('Loading the coach: the game is brought back with it, then the hint is shown.');
      window.location.reload();
      return;
    }
    if (!this.table) {
      this.showText('Fetching the coach\'s table (two-player.brxw) for the hint…');
      const why = await this.tableReady();
      if (why) {
        this.showText(`No hint: the coach's table could not be fetched (${why}); reload to try again.`);
        return;
      }
    }
    this.io.request('hint');
  }

  // Fetches the table into this.table, once; resolves to why it could not be (null when it came).
  tableReady() {
    if (!this.tableFetch) {
      this.tableFetch = fetchStrategyTable().then((bytes) => {
        this.table = bytes;
        return null;
      }, (error) => error.message);
    }
    return this.tableFetch;
  }

  // What the program is to wait for before it starts: the table, when this load replays a run to review it.
  beforeStart() {
    return this.reviewAsked ? this.tableReady() : Promise.resolve();
  }

  // The program's review at its end.
  reviewCame(json) {
    try { this.reviews = JSON.parse(json); } catch { this.reviews = null; }
    if (this.reviewAsked) this.openReview();
  }

  // The Review button: the view when the review is here, else a reload that replays the run with the coach.
  async openReview() {
    if (this.reviews && this.reviews.games.length > 0) {
      const { ReviewView } = await import('./review.js');
      if (!this.view) {
        this.view = new ReviewView(this.reviewRoot, {
          jump: (text, name) => this.recording.restart({ file: { name, text } }),
          close: () => this.focusGame(),
        });
      }
      this.view.show(this.reviews.games, this.recording.text);
      return;
    }
    if (this.reviews && this.hasCoach && this.table) {
      this.showNotice(this.reviews.why);
      return;
    }
    if (local.set(kCoachKey, 'yes') || session.set(kReviewKey, 'yes')) {
      this.showNotice('The review cannot be loaded: the page\'s storage refuses to remember it.');
      return;
    }
    this.showNotice('Loading the coach: the game is replayed with it, then reviewed.');
    this.recording.restart({ file: { name: 'the game just played', text: this.recording.text } });
  }

  // Resolves once the program has polled a while without anything new (or has ended).
  whenSettled() {
    return new Promise((resolve) => {
      const look = () => (this.io.ended || this.io.stats.idlePolls >= kSettledPolls ? resolve() : setTimeout(look, 50));
      look();
    });
  }

  // A line of the page's own (not a hint) in the panel and the live region.
  showText(line) {
    this.panel.hidden = false;
    this.panel.replaceChildren(paragraph(line));
    this.say(line);
  }

  // The program's answer: its line, and its JSON for the panel (null: no hint now).
  show(line, json) {
    let hint = null;
    try { hint = JSON.parse(json); } catch { hint = null; }
    this.lastHint = hint;
    this.answered = true;
    this.panel.hidden = false;
    this.say(line);
    if (!hint) {
      this.panel.replaceChildren(paragraph(line));
      return;
    }
    const parts = [paragraph(`${hint.sentence}`, 'coach-sentence'),
      paragraph(`${hint.exact ? 'Exact, two players' : 'Approximate (more than two players)'}: ` +
        `${percent(hint.chance)} to win now with best play. ${hint.bustSentence || ''}`)];
    const list = document.createElement('ol');
    list.className = 'coach-choices';
    for (const choice of hint.choices || []) {
      const item = document.createElement('li');
      item.textContent = `${choice.words}: ${percent(choice.chance)}` +
        (choice.accept ? '' : `, bust ${percent(choice.bustChance)}`);
      list.appendChild(item);
    }
    parts.push(list);
    this.panel.replaceChildren(...parts);
  }
}

function paragraph(text, className) {
  const line = document.createElement('p');
  line.textContent = text;
  if (className) line.className = className;
  return line;
}

// A chance (0 to 1) as the coach's own lines give it: a percentage with one decimal.
function percent(chance) {
  return `${(chance * 100).toFixed(1)} %`;
}
