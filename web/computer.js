// The computer's seat as the page offers it: the Computer control before
// the game (none, or player 2 at one of the levels), remembered in the page's
// storage (brax.computer) as the window keeps --computer in its settings;
// ?computer=2:perfect chooses for one load without being remembered. The
// program reads the choice when it starts; a choice changed during a game
// counts from the next one. The perfect level's table (two-player.brxw,
// about 14 KB gzipped) is fetched only when a perfect seat plays. F9 and the
// Hurry button ask the computer to play its turn without pauses.
import { local } from './storage.js';

const kComputerKey = 'brax.computer';
const kChoices = ['', '2:gentle', '2:steady', '2:bold', '2:perfect'];
const kTableFile = 'two-player.brxw';

// The two-player table's bytes, fetched once for the load however many ask
// (a perfect seat, the coach); a failure throws to each of them.
let tableFetch = null;
export function fetchStrategyTable() {
  if (!tableFetch) {
    tableFetch = (async () => {
      const response = await fetch(kTableFile);
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      return new Uint8Array(await response.arrayBuffer());
    })();
  }
  return tableFetch;
}

export class ComputerChoice {
  // `focusGame` gives the keys back to the game after the control has acted.
  constructor(io, select, hurryButton, showNotice, focusGame) {
    const asked = new URLSearchParams(window.location.search).get('computer');
    const stored = local.get(kComputerKey);
    // What this load plays: ?computer= when the page knows it, else the remembered choice.
    this.plan = kChoices.includes(asked) ? asked : kChoices.includes(stored) ? stored : '';
    if (asked !== null && !kChoices.includes(asked)) {
      showNotice(`?computer=${asked} not used: the choices are ${kChoices.slice(1).join(', ')}.`);
    }
    this.table = null;
    io.computer = this;

    select.value = this.plan;
    select.addEventListener('change', () => {
      local.set(kComputerKey, select.value);
      showNotice(select.value === this.plan ? 'The computer plays as chosen.'
        : `From the next game ${select.value ? 'the computer plays player 2 (' + select.value.slice(2) + ')' : 'the people play every seat'}: Start afresh to begin one now.`);
      focusGame();
    });
    hurryButton.hidden = this.plan === '';
    hurryButton.addEventListener('click', () => {
      io.request('hurry');
      focusGame();
    });
    if (this.plan.endsWith(':perfect')) this.fetchTable(showNotice);
  }

  // The seats for the program: --computer's words, then the players it types (0: the people type them).
  seats() {
    return this.plan ? this.plan + ' 0' : null;
  }

  async fetchTable(showNotice) {
    try {
      this.table = await fetchStrategyTable();
    } catch (error) {
      showNotice(`The perfect level's table could not be fetched (${error.message}): the people play its seat; reload to try again.`);
      this.table = new Uint8Array(0);  // none: the program gives the seat to the people
    }
  }
}
