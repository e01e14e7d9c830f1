// Two pages and the window in one room, through a broker of the test's own
// (Debian's mosquitto on 127.0.0.1): the room is opened from a page, a
// second page joins it to watch, and the window (the ordinary build's brax,
// under an Xvfb of the test's own) joins with the second seat. A two-player
// game to the board and through several turns, each seat's keys from its
// own machine; every screen the same (the window's as F12 writes it) and the
// same as the script host's replay of the room's game with its dice; the
// window killed mid-turn and started again rejoins to the same screen.
'use strict';

const assert = require('node:assert');
const path = require('node:path');
const test = require('node:test');
const { sharedBrowser } = require('./browser.js');
const { assertSamePixels } = require('./pixels.js');
const { startBroker } = require('./broker.js');
const { startXServer, WindowMachine, until } = require('./window_machine.js');
const {
  openRoom, joinRoom, allIn, newMachine, sameScreen, gameScript, scriptHostScreen, playTurn, throwMidTurn, roomStates,
} = require('./room_steps.js');

// The window's brax: the script host's (BRAX_BINARY), unless BRAX_ROOM_WINDOW names another.
const kBrax = process.env.BRAX_ROOM_WINDOW || process.env.BRAX_BINARY || path.join(__dirname, '..', '..', 'build', 'brax');

const shared = sharedBrowser();
let broker;
let xServer;
test.before(async () => {
  broker = await startBroker();
  xServer = await startXServer();
});
test.after(() => {
  if (broker) broker.stop();
  if (xServer) xServer.stop();
});

// Until the window shows what the pages show, both looked at again at each
// try (the window follows the same log, a trip behind at most, but its dice
// and its pauses may end sooner or later than the pages'); resolves to that
// screen.
async function windowShows(window, pages, what) {
  let last = null;
  let expected = null;
  await until(`${what}: the window shows the pages' screen`, async () => {
    expected = await sameScreen(pages, what);
    last = await window.screen();
    return last.equals(expected);
  }).catch((error) => {
    // Said with the first pixel that differs, the window's title (its room's status) and what it said.
    assertSamePixels(last, { width: 640, height: 350, rgba: expected },
      `${what} (the window's title "${window.title()}", its stderr: ${window.err.trim()})`);
    throw error;
  });
  return expected;
}

test('two pages and the window play one room: every screen the same and the script host\'s, the window rejoins after a kill', { timeout: 300000 }, async () => {
  const first = await newMachine(shared.browser, shared.server.url);
  const link = await openRoom(first, broker.wsUrl, { players: 2, seats: [1], name: 'first' });
  const watcher = await joinRoom(shared.browser, link, { seats: [], name: 'watcher' });
  const windowArgs = ['--room-join', link, '--room-broker', broker.mqttUrl, '--room-seats', '2'];
  const windowFolder = path.join(shared.scratch, 'window');
  let window = await new WindowMachine(kBrax, windowFolder, xServer.display, windowArgs).opened();
  const pages = [first, watcher];
  try {
    await allIn(first, 3);
    // The title and the count are the opener's; each seat types its own name in its own machine.
    for (const key of ['x', '2', 'a', 'n', 'n', 'Enter']) {
      await first.keyboard.press(key);
      await sameScreen(pages, `setup: ${key}`);
    }
    // A key in the window once it shows what the pages show (its room checks its own screen before it asks).
    const inWindow = async (key) => {
      await windowShows(window, pages, `before ${key} in the window`);
      window.keys(key);
    };
    for (const key of ['b', 'o', 'b', 'Return']) await inWindow(key);
    await windowShows(window, pages, 'the names');
    // Each seat throws for the order from its machine; the order and the board are the opener's.
    await first.keyboard.press('x');
    await sameScreen(pages, 'the first order throw');
    await inWindow('x');
    await sameScreen(pages, 'the second order throw');
    for (const key of ['Enter', ' ']) {
      await first.keyboard.press(key);
      await sameScreen(pages, `on to the board: ${key}`);
    }
    await windowShows(window, pages, 'the board');

    // The window's seat presses its keys in the window.
    const windowSeat = { keyboard: { press: inWindow } };
    const machines = { ann: first, bob: windowSeat };
    for (let turn = 0; turn < 3; turn++) {
      await playTurn(machines, pages);
      await windowShows(window, pages, `after turn ${turn}`);
    }
    // Mid-turn in the window's seat (a throw of its standing), the window is killed and started again.
    const beforeKill = await throwMidTurn(machines, pages, 'bob');
    assert.ok((await windowShows(window, pages, 'the window\'s throw')).equals(beforeKill), 'the pages did not move');
    window.process.kill('SIGKILL');
    await until('the window ends', () => window.exited !== null || window.process.signalCode !== null);
    window = await new WindowMachine(kBrax, windowFolder, xServer.display, windowArgs).opened();
    assert.ok((await windowShows(window, pages, 'the window rejoined')).equals(beforeKill), 'the pages did not move meanwhile');

    // The room's game in the script host, with the room's dice.
    const script = await gameScript(first);
    assertSamePixels(beforeKill, scriptHostScreen(script, shared.scratch, 'room-window'), 'the room\'s game in the script host');
    for (const page of pages) assert.deepStrictEqual(page.errors, []);
  } catch (error) {
    // What each machine's room said when it failed: the pages' panels, the window's title and its last lines.
    const lastLines = window.err.trim().split('\n').filter((line) => !/screenshot written/.test(line)).slice(-5);
    error.message += `\nthe rooms say: ${await roomStates(pages)}; the window's title: "${window.title()}"; ` +
      `its stderr ends: ${lastLines.join(' / ')}`;
    throw error;
  } finally {
    window.stop();
    await Promise.all(pages.map((page) => page.context().close()));
  }
});
