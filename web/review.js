// The Review view (loaded only by the coach, web/coach.js, once a review has
// come): for each game of the run, the sentence on skill and luck, the chart
// of each player's chance to win (the program's SVG, shown as an image so
// that nothing in it runs), each player's figures, and the list of mistakes,
// each with a jump to its screen: the page reloads with the recording cut
// just before the poll at which that decision's dice landed, so the game is
// replayed to there and the screen shows the throw to decide on (the hint
// works there too). Close gives the page back.

// A chance (0 to 1) as the coach writes it: a percentage with one decimal.
const percent = (chance) => `${(chance * 100).toFixed(1)} %`;
// A chance lost (0 to 1) in points in a hundred, as the review's text says it.
const points = (lost) => (lost * 100).toFixed(1);

// The recording's lines up to, not including, input poll `poll`: its header, and every input and check before it.
export function recordingBefore(text, poll) {
  return text.split('\n').filter((line) => {
    const at = /^(?:at|after) (\d+)/.exec(line);
    return !at || Number(at[1]) < poll;
  }).join('\n');
}

function element(tag, text, className) {
  const made = document.createElement(tag);
  if (text !== undefined) made.textContent = text;
  if (className) made.className = className;
  return made;
}

export class ReviewView {
  // `jump(text, name)` reloads the page with that recording; `close()` hides the view and gives the keys back.
  constructor(root, { jump, close }) {
    this.root = root;
    this.jump = jump;
    this.close = close;
    this.chartUrl = null;
  }

  // Shows the reviews (the program's `games`) of the run whose recording is `recording`.
  show(games, recording) {
    this.games = games;
    this.recording = recording;
    this.root.hidden = false;
    this.render(games.length - 1);
    this.root.querySelector('h2').focus();
  }

  hide() {
    this.root.hidden = true;
    this.close();
  }

  render(index) {
    const { review, svg } = this.games[index];
    const title = element('h2', 'Review');
    title.id = 'review-title';
    title.tabIndex = -1;
    const parts = [title];
    if (this.games.length > 1) {
      const choose = element('select');
      choose.setAttribute('aria-label', 'Game');
      this.games.forEach((_, i) => choose.appendChild(new Option(`Game ${i + 1} of ${this.games.length}`, String(i))));
      choose.value = String(index);
      choose.addEventListener('change', () => this.render(Number(choose.value)));
      parts.push(choose);
    }
    parts.push(element('p', review.verdict, 'review-verdict'));
    parts.push(element('p', review.exact ? 'Chances to win are exact (two players).'
      : 'Chances to win are the strategy\'s approximation (three or more players).'));
    if (this.chartUrl) URL.revokeObjectURL(this.chartUrl);
    this.chartUrl = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    const chart = element('img');
    chart.id = 'review-chart';
    chart.src = this.chartUrl;
    chart.alt = 'Each player\'s chance to win over the game, one line per player, the mistakes ringed.';
    parts.push(chart);
    const players = element('ul', undefined, 'review-players');
    for (const player of review.players) {
      players.appendChild(element('li', `${player.name}: ${player.decisions} decisions, ${player.mistakes} ` +
        `mistake${player.mistakes === 1 ? '' : 's'}, chance lost ${percent(player.lost)}, luck ` +
        `${player.luck >= 0 ? '+' : ''}${points(player.luck)} points in a hundred over ${player.throws} throws`));
    }
    parts.push(players);
    const mistakes = review.decisions.filter((decision) => decision.mistake);
    parts.push(element('h3', mistakes.length ? `Mistakes (${mistakes.length})` : 'No mistakes'));
    const list = element('ol', undefined, 'review-mistakes');
    for (const decision of mistakes) list.appendChild(this.mistakeItem(review, decision));
    parts.push(list);
    const close = element('button', 'Close');
    close.type = 'button';
    close.id = 'review-close';
    close.addEventListener('click', () => this.hide());
    parts.push(close);
    this.root.replaceChildren(...parts);
  }

  mistakeItem(review, decision) {
    const name = review.players[decision.player].name;
    const scores = review.players.map((player, i) => `${player.name} ${decision.scores[i]}`).join(', ');
    const item = element('li');
    const thrown = decision.shown.filter((face) => face > 0);
    item.appendChild(element('span', `${name} (${scores}; turn ${decision.turnPoints}` +
      `${thrown.length ? ', thrown ' + thrown.join(' ') : ''}): ${decision.made.words}, ${percent(decision.after)}; ` +
      `best ${decision.best.words}, ${percent(decision.before)}; lost ${points(decision.lost)} points. `));
    const show = element('button', 'Show the screen', 'review-jump');
    show.type = 'button';
    show.addEventListener('click', () => this.jump(recordingBefore(this.recording, decision.poll),
      `the review's jump to ${name}'s mistake`));
    item.appendChild(show);
    return item;
  }
}
