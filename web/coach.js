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
import { local, session } from './storage.js';
import { fetchStrategyTable } from './computer.js';

const kCoachKey = 'brax.coach';
const kAskedKey = 'brax.hint-asked';  // a hint asked just before the reload that loads the coach
// Polls in a row that found nothing new: the screen has settled (the test's rule too).
const kSettledPolls = 10;

// Whether this load's program is to be the build with the coach.
export function coachWanted() {
  return local.get(kCoachKey) === 'yes';
}

export class Coach {
  // `hasCoach`: this load runs the build with the coach; `say(line)` puts a line in the live region.
  constructor({ io, button, panel, hasCoach, say, showNotice, focusGame }) {
    this.io = io;
    this.panel = panel;
    this.hasCoach = hasCoach;
    this.say = say;
    this.showNotice = showNotice;
    this.table = null;
    this.lastHint = null;  // the last answer's JSON object (null: none), for whoever reads the page
    this.answered = false;  // whether the program has answered in this load
    io.coach = this;
    io.showHint = (line, json) => this.show(line, json);
    button.addEventListener('click', () => {
      this.ask();
      focusGame();
    });
    // Ahead of the game's own key handler (brax-io.js), which would pass F1 on.
    window.addEventListener('keydown', (event) => {
      if (event.key !== 'F1' || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      this.ask();
    }, { capture: true });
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
      try {
        this.table = await fetchStrategyTable();
      } catch (error) {
        this.showText(`No hint: the coach's table could not be fetched (${error.message}); try again later.`);
        return;
      }
    }
    this.io.request('hint');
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
