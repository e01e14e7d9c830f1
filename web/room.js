// The page's room panel (#room, below the screen) and its side of the
// program's room (Module.braxRoom, called by app/web/page_room.cpp). Loaded
// only when the Room control is used or this tab is in a room.
//
// A room plays one game on every machine through an MQTT broker: the
// program (rooms/, compiled into the page's build with the computer) makes,
// checks and reads every message; this panel asks who plays which seats,
// shows the room's code, link and status, and carries bytes between the
// program and the broker (room_link.js). A room's game starts at the title,
// so setting one up reloads the page into that build: the tab's own game
// stays saved, not played, until the room is left.
//
// What the tab keeps across a reload (sessionStorage brax.room): the broker's
// address, the user name, the room's code, this machine's id and dice key,
// its seats: a reload rejoins the room and replays its game silently to the
// present. The broker's password is kept in this module only, so a reload
// asks for it again.
//
// It imports nothing of the page's main.js (which would split what both use
// into a file of its own that a first visit fetches too): the Room control
// hands it what it needs in `context` (room_button.js).

const kSeats = [1, 2, 3, 4, 5, 6];
const kDefaultBroker = 'ws://localhost:9001';

// A room's link (the page with #room=CODE&broker=URL) for `code` on `broker`.
export function roomLink(code, broker) {
  return window.location.href.replace(/#.*$/, '') + '#room=' + code + '&broker=' + encodeURIComponent(broker);
}

// The code and broker of a link (or of its part after the #); null when it is not a room's link.
export function readRoomLink(text) {
  const hash = String(text).replace(/^[^#]*#/, '');
  const fields = new URLSearchParams(hash);
  const code = fields.get('room');
  if (code === null) return null;
  return { code: code.trim(), broker: (fields.get('broker') || '').trim() };
}

function brokerProblem(broker) {
  if (!/^wss?:\/\/[^\s/?#]+/.test(broker)) return 'the broker\'s address starts with ws:// or wss:// and names its host';
  return null;
}

function readSaved(context) {
  try {
    const saved = JSON.parse(context.session.get(context.roomKey));
    if (saved !== null && typeof saved === 'object' && !Array.isArray(saved)) return saved;
  } catch {
    // Junk: the tab is in no room.
  }
  return null;
}

function element(tag, props = {}, ...children) {
  const made = document.createElement(tag);
  Object.assign(made, props);
  made.append(...children);
  return made;
}

class RoomPanel {
  constructor(context) {
    this.context = context;
    this.root = document.getElementById('room');
    this.toggle = document.getElementById('room-button');
    this.saved = readSaved(context);
    this.password = '';          // the broker's password: here only, never stored
    this.link = null;            // room_link.js's RoomLink once connected
    this.state = '';             // the link's state in words
    this.statusLine = '';        // the program's line about the room
    this.stopLine = '';
    // The dropped messages by kind, as the program counts them.
    this.counts = { malformed: 0, tooLong: 0, notYours: 0, outOfOrder: 0, replayed: 0, badReveal: 0 };
    this.droppedText = '';
    this.roleWaiter = null;      // resolves the program's wait for the role
    this.scriptWaiters = [];     // those waiting for the room's game as a script
    if (!document.getElementById('room-style')) {
      document.head.appendChild(element('link', { id: 'room-style', rel: 'stylesheet', href: 'room.css' }));
    }
    this.bridge = this.makeBridge();
  }

  get inRoomBuild() {
    return Boolean(this.context.hasRooms);
  }

  show(shown = true) {
    this.root.hidden = !shown;
    this.toggle.setAttribute('aria-expanded', String(shown));
  }

  save(what) {
    this.saved = what;
    const refused = this.context.session.set(this.context.roomKey, JSON.stringify(what));
    if (refused) this.say(`This tab cannot keep the room across a reload (${refused.message || refused}).`);
  }

  // Reloads the page; what the tab keeps (brax.room) says what the next load plays.
  reload() {
    this.context.recording.restart(null);
  }

  leave() {
    this.saved = null;
    this.context.session.remove(this.context.roomKey);
    this.reload();
  }

  // ---- What the panel shows ----

  render() {
    const s = this.saved;
    if (!this.inRoomBuild || s === null) return this.renderOffer();
    if (s.stage === 'setup') return this.renderSetup();
    if (s.stage === 'join') return this.renderJoin();
    return this.renderRoom();
  }

  heading(text) {
    return element('h2', { textContent: text });
  }

  button(text, action, className = '') {
    const made = element('button', { type: 'button', textContent: text, className });
    made.addEventListener('click', action);
    return made;
  }

  field(label, input) {
    return element('label', { className: 'room-field' }, element('span', { textContent: label }), input);
  }

  // Toggles for seats 1 to 6 (pressed: this machine plays it); `taken` are the computer's.
  seatPicker(chosen, taken = []) {
    const row = element('div', { className: 'room-seats', role: 'group' });
    row.setAttribute('aria-label', 'Seats you play');
    for (const seat of kSeats) {
      const seatButton = this.button(String(seat), () => {
        const pressed = seatButton.getAttribute('aria-pressed') !== 'true';
        seatButton.setAttribute('aria-pressed', String(pressed));
      }, 'room-seat');
      seatButton.setAttribute('aria-pressed', String(chosen.includes(seat)));
      seatButton.title = taken.includes(seat) ? 'The computer plays this seat' : `Player ${seat}`;
      seatButton.disabled = taken.includes(seat);
      row.appendChild(seatButton);
    }
    row.chosen = () => Array.from(row.children).filter((b) => b.getAttribute('aria-pressed') === 'true' && !b.disabled)
      .map((b) => Number(b.textContent));
    return row;
  }

  credentials() {
    const user = element('input', { type: 'text', autocomplete: 'username', value: (this.saved && this.saved.user) || '' });
    const password = element('input', { type: 'password', autocomplete: 'current-password', value: this.password });
    return { user, password, rows: [this.field('User (if the broker asks)', user), this.field('Password', password)] };
  }

  line(text, className = '') {
    return element('p', { textContent: text, className });
  }

  renderOffer() {
    const why = this.stopLine || '';
    this.root.replaceChildren(this.heading('Room'),
      this.line('A room plays one game with people elsewhere: every machine runs it, each seat is played from its ' +
        'own machine, and the dice come from all machines together, so nobody can foresee a throw. It needs an ' +
        'MQTT broker that speaks WebSockets (such as mosquitto).'),
      this.line('Setting up a room reloads the page; the game of this tab is kept and comes back when you leave the room.'),
      ...(why ? [this.line(why)] : []),
      element('div', { className: 'room-actions' },
        this.button('Set up a room', () => { this.save({ stage: 'setup' }); this.reload(); }),
        this.button('Close', () => { this.show(false); this.context.focusGame(); })));
  }

  renderSetup() {
    const broker = element('input', { type: 'url', value: (this.saved && this.saved.broker) || kDefaultBroker });
    const name = element('input', { type: 'text', maxLength: 40, value: (this.saved && this.saved.name) || '' });
    const players = element('select');
    for (let n = 2; n <= 6; n++) players.appendChild(new Option(`${n} players`, String(n)));
    const computer = this.computerSeats();
    const seats = this.seatPicker([1], computer);
    const { user, password, rows } = this.credentials();
    const joinLink = element('input', { type: 'url', placeholder: 'a room\'s link' });
    const problem = this.line('', 'room-problem');
    const open = () => {
      const why = brokerProblem(broker.value.trim()) || (seats.chosen().length === 0 ? 'choose the seats you play' : null);
      if (why) {
        problem.textContent = `Not opened: ${why}.`;
        return;
      }
      this.password = password.value;
      this.resolveRole({
        opener: true, code: '', machineId: '', diceKey: '', broker: broker.value.trim(), user: user.value.trim(),
        name: name.value.trim(), seats: [...seats.chosen(), ...computer].sort(), players: Number(players.value),
      });
    };
    const join = () => {
      const found = readRoomLink(joinLink.value);
      if (!found) {
        problem.textContent = 'Not joined: a room\'s link has #room= in it.';
        return;
      }
      this.save({ stage: 'join', code: found.code, broker: found.broker, user: user.value.trim(), name: name.value.trim() });
      this.password = password.value;
      this.render();
    };
    this.root.replaceChildren(this.heading('Open a room'),
      this.field('Broker (ws:// or wss://)', broker), this.field('Your name, shown to the others', name),
      this.field('Players', players), this.field('Seats you play', seats), ...rows,
      ...(computer.length ? [this.line(`The computer plays seat ${computer.join(', ')} (the Computer control), from this machine.`)] : []),
      element('div', { className: 'room-actions' }, this.button('Open room', open),
        this.button('Leave', () => this.leave())),
      this.heading('Or join one'), this.field('Room link', joinLink),
      element('div', { className: 'room-actions' }, this.button('Join', join)), problem);
  }

  // The computer's seats (the Computer control), played by the opener's machine.
  computerSeats() {
    const plan = this.context.io.computer && this.context.io.computer.plan;
    return plan ? [Number(plan.split(':')[0])] : [];
  }

  renderJoin() {
    const s = this.saved;
    const seats = this.seatPicker([2]);
    const { user, password, rows } = this.credentials();
    const name = element('input', { type: 'text', maxLength: 40, value: s.name || '' });
    // The link's broker, which the person may correct (a link without one, or one for another network).
    const broker = element('input', { type: 'url', value: s.broker || '' });
    const problem = this.line('', 'room-problem');
    // No seat chosen: this page watches (it still adds its part to the dice).
    const join = () => {
      const why = brokerProblem(broker.value.trim());
      if (why) {
        problem.textContent = `Not joined: ${why}.`;
        return;
      }
      this.password = password.value;
      this.resolveRole({
        opener: false, code: s.code, machineId: '', diceKey: '', broker: broker.value.trim(), user: user.value.trim(),
        name: name.value.trim(), seats: seats.chosen(), players: 0,
      });
    };
    this.root.replaceChildren(this.heading(`Join room ${s.code}`),
      this.field('Broker (ws:// or wss://)', broker),
      this.field('Seats you play (none: you watch)', seats), this.field('Your name, shown to the others', name), ...rows,
      element('div', { className: 'room-actions' }, this.button('Join', join), this.button('Leave', () => this.leave())),
      problem);
  }

  // A rejoin after a reload, when the broker wants a password: asked again (it was never stored).
  renderPassword() {
    const { password, rows } = this.credentials();
    this.root.replaceChildren(this.heading(`Room ${this.saved.grouped}`),
      this.line(`The broker asks ${this.saved.user} for a password again after a reload (the page does not keep it).`),
      rows[1],
      element('div', { className: 'room-actions' },
        this.button('Rejoin', () => { this.password = password.value; this.resolveRole(this.saved); }),
        this.button('Leave', () => this.leave())));
  }

  renderOpenerReloaded() {
    this.root.replaceChildren(this.heading(`Room ${this.saved.grouped}`),
      this.line('This page opened the room and was reloaded: the room\'s game was kept by this page, so the room ' +
        'is over for everyone. Leave it to play on here, or open a new room.'),
      element('div', { className: 'room-actions' }, this.button('Leave', () => this.leave())));
  }

  renderRoom() {
    const s = this.saved;
    const link = roomLink(s.code, s.broker);
    const linkBox = element('input', { type: 'text', readOnly: true, value: link, id: 'room-link' });
    linkBox.setAttribute('aria-label', 'The room\'s link');
    const shareState = this.line('', 'room-share-state');
    const share = async () => {
      if (navigator.share) {
        try {
          await navigator.share({ title: 'BRAX room', text: 'Join my game of BRAX', url: link });
          shareState.textContent = 'Shared.';
          return;
        } catch (error) {
          if (error && error.name === 'AbortError') return;
        }
      }
      try {
        await navigator.clipboard.writeText(link);
        shareState.textContent = 'Link copied.';
      } catch {
        linkBox.select();
        shareState.textContent = 'Copy the link from its box.';
      }
    };
    this.root.replaceChildren(
      this.heading('Room'),
      element('p', { className: 'room-code', id: 'room-code', textContent: s.grouped }),
      element('div', { className: 'room-actions' }, linkBox, this.button('Share', share, 'room-share'),
        this.button('Leave', () => this.leave())),
      shareState,
      element('div', { className: 'room-actions' }, this.button('Download the room\'s game', () => this.download())),
      this.line((s.seats.length === 0 ? 'You watch (no seat)' : `You play seat${s.seats.length > 1 ? 's' : ''} ${s.seats.join(', ')}`) +
        (s.opener ? ' and answer the screens between the turns ("Play again?" too).' :
          '. "Play again?" and the screens between the turns are the opener\'s to answer.')),
      element('p', { id: 'room-state', textContent: this.stateWords() }),
      element('p', { id: 'room-status', textContent: this.statusLine, role: 'status' }),
      element('p', { id: 'room-stop', textContent: this.stopLine, hidden: !this.stopLine }),
      element('p', { id: 'room-dropped', textContent: this.droppedText ? `Dropped: ${this.droppedText}.` : '' }));
  }

  // The room's game so far as a script of the script language: "brax --script FILE" replays it with its dice.
  gameScript() {
    return new Promise((resolve) => this.scriptWaiters.push(resolve));
  }

  async download() {
    const text = await this.gameScript();
    const anchor = element('a', { download: `brax-room-${this.saved.code}.brax` });
    anchor.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
    setTimeout(() => URL.revokeObjectURL(anchor.href), 1000);
  }

  stateWords() {
    const s = this.saved;
    if (this.state === 'connected') return `Connected to ${s.broker}.`;
    if (this.state === 'reconnecting') return `Connecting to ${s.broker} again…`;
    if (this.state) return `The broker ${s.broker}: ${this.state}.`;
    return `Connecting to ${s.broker}…`;
  }

  // A line of the panel's own.
  say(text) {
    this.show();
    this.root.appendChild(this.line(text));
  }

  setText(id, text) {
    const found = document.getElementById(id);
    if (found) {
      found.textContent = text;
      found.hidden = text === '';
    }
  }

  // ---- The program's wait for the role ----

  // The role for the program: at once for a rejoin (after the password if the broker wants one), else once chosen.
  role() {
    this.show();
    return new Promise((resolve) => {
      this.roleWaiter = resolve;
      const s = this.saved;
      if (s && s.stage === 'in' && s.opener) {
        // The room's game lived in this page (the opener's log): once reloaded it cannot go on.
        this.renderOpenerReloaded();
        return;
      }
      if (s && s.stage === 'in') {
        if (s.user && !this.password) this.renderPassword();
        else this.resolveRole(s);
        return;
      }
      this.render();
    });
  }

  resolveRole(role) {
    if (!this.roleWaiter) return;
    const waiter = this.roleWaiter;
    this.roleWaiter = null;
    // Only the opener's machine plays computer seats.
    if (!role.opener && this.context.io.computer) this.context.io.computer.plan = '';
    this.pending = role;
    this.context.focusGame();
    waiter(role);
  }

  // The program's identity of this machine in the room (made by the program for a new one).
  // `grouped`: the code as people read it (xxxxx-xxxxx-xxxxx-xxxxx).
  identity(code, grouped, machineId, diceKey) {
    const r = this.pending;
    this.save({ stage: 'in', opener: r.opener, broker: r.broker, user: r.user, name: r.name, seats: r.seats,
      players: r.players, code, grouped, machineId, diceKey });
    // The opener's page keeps the room's game: the browser asks before it is closed or reloaded.
    if (r.opener) {
      window.addEventListener('beforeunload', (event) => {
        if (this.saved && this.saved.stage === 'in') event.preventDefault();
      });
    }
    this.renderRoom();
  }

  async connect(topic, filter) {
    const s = this.saved;
    try {
      const { RoomLink } = await import('./room_link.js');
      this.link = new RoomLink({
        broker: s.broker, user: s.user, password: this.password, topic, filter,
        onChange: (state) => { this.state = state; this.setText('room-state', this.stateWords()); },
      });
    } catch (error) {
      this.state = `its client could not be loaded (${error.message})`;
      this.setText('room-state', this.stateWords());
    }
  }

  makeBridge() {
    const panel = this;
    return {
      role: () => panel.role(),
      identity: (...fields) => panel.identity(...fields),
      connect: (topic, filter) => { panel.connect(topic, filter); },
      publish: (bytes) => (panel.link ? panel.link.publish(bytes) : false),
      take: () => (panel.link ? panel.link.take() : null),
      connected: () => Boolean(panel.link && panel.link.connected),
      takeConnected: () => Boolean(panel.link && panel.link.takeConnected()),
      status: (line) => { panel.statusLine = line; panel.setText('room-status', line); },
      stopped: (line) => {
        panel.stopLine = line;
        if (document.getElementById('room-stop')) panel.setText('room-stop', line);
        else panel.say(line);  // before the room's own view: below the form
        panel.show();
      },
      droppedCounts: (text, counts) => {
        panel.droppedText = text;
        panel.counts = counts;
        panel.setText('room-dropped', text ? `Dropped: ${text}.` : '');
      },
      scriptAsked: () => panel.scriptWaiters.length > 0,
      gameScript: (text) => { for (const resolve of panel.scriptWaiters.splice(0)) resolve(text); },
      askScript: () => panel.gameScript(),
      // Read by the tests and the benchmark.
      dropped: () => ({ ...panel.counts }),
      sentBytes: () => (panel.link ? panel.link.sentBytes : 0),
      saved: () => panel.saved,
    };
  }
}

let panel = null;
function panelFor(context) {
  if (!panel) panel = new RoomPanel(context);
  return panel;
}

// The program's side for a load in a room: the bridge object, and the panel shown.
export function startRoom(context) {
  const made = panelFor(context);
  // A room's link just opened: its code and broker, and the seats are asked.
  const fromLink = context.roomHashAtLoad ? readRoomLink(context.roomHashAtLoad) : null;
  if (fromLink) {
    if (!made.saved || made.saved.stage !== 'in' || made.saved.code !== fromLink.code) {
      made.save({ stage: 'join', code: fromLink.code, broker: fromLink.broker });
    }
  }
  made.show();
  return made.bridge;
}

export function toggleRoomPanel(context) {
  const made = panelFor(context);
  if (!made.root.hidden) {
    made.show(false);
    context.focusGame();
    return;
  }
  made.show();
  if (made.saved && made.saved.stage === 'in' && made.inRoomBuild) made.renderRoom();
  else if (!made.roleWaiter) made.render();
}

// A room's link pasted into the open tab: joins it after the question the page asks before replacing a game.
export async function linkPasted(context) {
  const made = panelFor(context);
  const found = readRoomLink(window.location.hash);
  history.replaceState(null, '', window.location.href.replace(/#.*$/, ''));
  if (!found) return;
  if (made.saved && made.saved.stage === 'in' && made.saved.code === found.code) return;  // this room already
  if (!await context.recording.mayReplace('the room')) return;
  made.save({ stage: 'join', code: found.code, broker: found.broker });
  made.reload();
}

