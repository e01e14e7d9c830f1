// Figures of a live room through a local broker (Debian's mosquitto on
// 127.0.0.1, started here), measured and printed (not a test). Two pages in
// headless Chromium play seats 1 and 2; with BRAX_ROOM_WINDOW naming the
// window's brax (and DISPLAY an X server, as bench/rooms_bench.sh --window
// gives it), the window plays seat 2 instead and the second page watches.
//  - the time from a throw asked (the key pressed on the thrower's machine)
//    to its dice on both pages' screens (the first frame whose rolling
//    column shows faces), median and worst; with the window, also to the
//    round's last reveal at the broker, after which every machine, the
//    window too, has the dice;
//  - the bytes every machine published per turn, as the broker handed them on;
//  - a game of kTurns turns in which the machine of seat 2 is dropped and
//    rejoins three times (the page reloaded, or the window killed and started
//    again): each rejoin's time back to the room's screen, and that every
//    screen agreed after it.
// Run after scripts/build-web.sh: node bench/rooms_bench.js (bench/rooms_bench.sh builds first).
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const mqtt = require('../tests/web/node_modules/mqtt');
const { launch, site } = require('../tests/web/browser.js');
const { startBroker } = require('../tests/web/broker.js');
const { WindowMachine, until } = require('../tests/web/window_machine.js');
const {
  newMachine, openRoom, joinRoom, allIn, sameScreen, turnPage, playTurn, diceShownIn,
} = require('../tests/web/room_steps.js');

const kTurns = 30;
const kRejoinsBeforeTurns = [8, 16, 24];
const now = () => performance.timeOrigin + performance.now();

// In a page: the time of every frame and whether it shows dice in the
// rolling column (room_steps.js's diceShownIn, run in the page).
function watchFrames(page) {
  return page.evaluate(`(() => {
    const diceShownIn = ${diceShownIn};
    const io = window.Module.braxIo;
    const shown = io.present.bind(io);
    window.braxFrames = [];
    io.present = (pixels, width, height) => {
      window.braxFrames.push({ at: performance.timeOrigin + performance.now(), blank: !diceShownIn(pixels, width) });
      shown(pixels, width, height);
    };
  })()`);
}

// When the page first showed dice after `since` (epoch ms): the first frame
// with dice after one without (a throw blanks the column, then draws them).
function diceShownAt(page, since) {
  return page.evaluate((from) => {
    const before = window.braxFrames.filter((frame) => frame.at < from).pop();
    let blankSeen = !before || before.blank;
    for (const frame of window.braxFrames.filter((f) => f.at >= from)) {
      if (frame.blank) blankSeen = true;
      else if (blankSeen) return frame.at;
    }
    return null;
  }, since);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
const figure = (values) => (values.length === 0 ? 'none measured'
  : `median ${median(values).toFixed(1)} ms, worst ${Math.max(...values).toFixed(1)} ms (${values.length} throws)`);

// The broker's view of the room: every machine's bytes, and when each round's reveals came.
function roomWatcher(broker, code) {
  const client = mqtt.connect(broker.mqttUrl, { clientId: 'brax-bench-watch', clean: true });
  const watch = { client, bytes: new Map(), lastReveal: new Map() };
  client.on('message', (topic, payload) => {
    const sender = topic.split('/').pop();
    watch.bytes.set(sender, (watch.bytes.get(sender) || 0) + payload.length);
    try {
      const message = JSON.parse(payload.toString());
      if (message.t === 'reveal') watch.lastReveal.set(message.n, now());
    } catch { /* the room's business, not the benchmark's */ }
  });
  return new Promise((resolve) => client.on('connect', () => client.subscribe(`brax/1/${code}/m/+`, { qos: 1 }, () => resolve(watch))));
}
const allBytes = (watch) => [...watch.bytes.values()].reduce((a, b) => a + b, 0);

(async () => {
  const broker = await startBroker();
  const server = await site();
  const browser = await launch();
  const binary = process.env.BRAX_ROOM_WINDOW;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'brax-rooms-bench-'));
  let window = null;
  try {
    const first = await newMachine(browser, server.url);
    const link = await openRoom(first, broker.wsUrl, { players: 2, seats: [1], name: 'first' });
    const code = /#room=([a-z2-9]{20})/.exec(link)[1];
    const watch = await roomWatcher(broker, code);
    let second = await joinRoom(browser, link, { seats: binary ? [] : [2], name: 'second' });
    const windowArgs = ['--room-join', link, '--room-broker', broker.mqttUrl, '--room-seats', '2'];
    if (binary) window = await new WindowMachine(binary, path.join(scratch, 'window'), process.env.DISPLAY, windowArgs).opened();
    const pages = [first, second];
    await allIn(first, binary ? 3 : 2);
    for (const page of pages) await watchFrames(page);

    // Seat 2's machine: the second page, or the window (its key once it
    // shows what the pages show; a throw is timed from the key itself).
    let asked = [];
    const inWindow = async (key) => {
      const expected = await sameScreen(pages, `before ${key} in the window`);
      await until('the window shows the pages\' screen', async () => (await window.screen()).equals(expected));
      if (key === 'r') asked.push(now());
      window.keys(key);
    };
    const seatTwo = () => (window ? { keyboard: { press: inWindow } } : second);
    const setup = [[first, 'x'], [first, '2'], [first, 'a'], [first, 'Enter'], [null, 'b'],
      [null, window ? 'Return' : 'Enter'], [first, 'x'], [null, 'x'], [first, 'Enter'], [first, ' ']];
    for (const [machine, key] of setup) {
      await (machine || seatTwo()).keyboard.press(key);
      await sameScreen(pages, `setup: ${key}`);
    }
    const bytesAtBoard = allBytes(watch);
    const toPages = [];
    const toReveals = [];
    const rejoins = [];
    let throws = 0;
    for (let turn = 1; turn <= kTurns; turn++) {
      if (kRejoinsBeforeTurns.includes(turn)) {
        const before = await sameScreen(pages, 'before a rejoin');
        const started = performance.now();
        if (window) {
          window.process.kill('SIGKILL');
          await until('the window ends', () => window.exited !== null || window.process.signalCode !== null);
          window = await new WindowMachine(binary, path.join(scratch, 'window'), process.env.DISPLAY, windowArgs).opened();
          await until('the rejoined window shows the room\'s screen', async () => (await window.screen()).equals(before), 120000);
        } else {
          await second.reload();
          await second.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0, null, { timeout: 60000 });
        }
        const after = await sameScreen(pages, 'after a rejoin');
        rejoins.push({ turn, ms: performance.now() - started, same: after.equals(before) });
        if (!window) await watchFrames(second);
      }
      asked = [];
      const seatTwoThrows = window && (await turnPage({ a: first, b: seatTwo() }, pages)).name === 'b';
      throws += await playTurn({ a: first, b: seatTwo() }, pages, () => { if (!seatTwoThrows) asked.push(now()); });
      for (const at of asked) {
        const shown = await Promise.all(pages.map((page) => diceShownAt(page, at)));
        if (shown.every((time) => time !== null)) toPages.push(Math.max(...shown) - at);
        const reveals = [...watch.lastReveal.values()].filter((time) => time >= at).sort((a, b) => a - b);
        if (window && reveals.length > 0) toReveals.push(reveals[0] - at);
      }
    }
    await sameScreen(pages, 'at the end');
    console.log(`room: two pages${window ? ' (one watching) and the window (seat 2)' : ''}, mosquitto on 127.0.0.1, ` +
      `${kTurns} turns, ${throws} throws`);
    console.log(`throw asked to its dice on both pages: ${figure(toPages)}`);
    if (window) console.log(`throw asked to the round's last reveal at the broker (then every machine has the dice): ${figure(toReveals)}`);
    console.log(`bytes published per turn, all machines, from the board on (rejoins included): ` +
      `${((allBytes(watch) - bytesAtBoard) / kTurns).toFixed(0)}`);
    for (const [sender, bytes] of watch.bytes) console.log(`  ${sender}: ${bytes} bytes in all`);
    for (const rejoin of rejoins) {
      console.log(`rejoin before turn ${rejoin.turn}: ${rejoin.ms.toFixed(0)} ms from the drop to the room's screen, ` +
        `${rejoin.same ? 'the screen it left' : 'ANOTHER SCREEN'}`);
    }
    const dropped = await Promise.all(pages.map((page) => page.evaluate(() => window.Module.braxRoom.dropped())));
    console.log(`dropped: first page ${JSON.stringify(dropped[0])}, second page ${JSON.stringify(dropped[1])}`);
    watch.client.end(true);
  } finally {
    if (window) window.stop();
    await browser.close();
    server.close();
    broker.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
})();
