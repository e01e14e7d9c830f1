// Figures of a live room through a local broker (Debian's mosquitto on
// 127.0.0.1, started here), measured and printed (not a test): two pages in
// headless Chromium, and the window under Xvfb when BRAX_ROOM_WINDOW names
// the window's brax (it joins with no seat of its own and follows the game).
//  - the time from a throw asked (the key pressed on the thrower's page) to
//    its dice on every page's screen (the first frame whose rolling column
//    shows faces), median and worst; for the window, when its last reveal of
//    the round reached the broker (its dice follow from it at once);
//  - the bytes every machine published per turn, as the broker handed them on;
//  - a game of kTurns turns in which the second page is reloaded (dropped and
//    rejoined) three times: how long each rejoin took to show the room's
//    screen again, and that every screen agreed at the end.
// Run after scripts/build-web.sh: node bench/rooms_bench.js (bench/rooms_bench.sh builds first).
'use strict';

const { spawn } = require('node:child_process');
const mqtt = require('../tests/web/node_modules/mqtt');
const { launch, site } = require('../tests/web/browser.js');
const { startBroker } = require('../tests/web/broker.js');
const { newMachine, openRoom, joinRoom, allIn, sameScreen, playTurn } = require('../tests/web/room_steps.js');

const kTurns = 30;
const kRejoinsAtTurns = [8, 16, 24];

// In a page: the time of every frame, and whether its rolling column (the
// dice's squares, x 50 to 90, y 55 to 285) is one colour (blank) or not.
function watchFrames() {
  const io = window.Module.braxIo;
  const shown = io.present.bind(io);
  window.braxFrames = [];
  io.present = (pixels, width, height) => {
    let blank = true;
    const first = (55 * width + 50) * 4;
    for (let y = 55; y <= 285 && blank; y++) {
      for (let x = 50; x <= 90; x++) {
        const at = (y * width + x) * 4;
        if (pixels[at] !== pixels[first] || pixels[at + 1] !== pixels[first + 1] || pixels[at + 2] !== pixels[first + 2]) {
          blank = false;
          break;
        }
      }
    }
    window.braxFrames.push({ at: performance.timeOrigin + performance.now(), blank });
    shown(pixels, width, height);
  };
}

// When the page first showed dice after `since` (epoch ms): the first frame
// with faces after a blank one (or after `since` when the column was blank).
async function diceShownAt(page, since) {
  return page.evaluate((from) => {
    const frames = window.braxFrames.filter((frame) => frame.at >= from);
    const before = window.braxFrames.filter((frame) => frame.at < from).pop();
    let blankSeen = !before || before.blank;
    for (const frame of frames) {
      if (frame.blank) blankSeen = true;
      else if (blankSeen) return frame.at;
    }
    return null;
  }, since);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
}

// The broker's view of the room: every message's size and sender, and when each reveal came.
function roomWatcher(broker, code) {
  const client = mqtt.connect(broker.mqttUrl, { clientId: 'brax-bench-watch', clean: true });
  const watch = { client, bytes: new Map(), reveals: [] };
  client.on('message', (topic, payload) => {
    const sender = topic.split('/').pop();
    watch.bytes.set(sender, (watch.bytes.get(sender) || 0) + payload.length);
    try {
      const message = JSON.parse(payload.toString());
      if (message.t === 'reveal') watch.reveals.push({ sender, round: message.n, at: performance.timeOrigin + performance.now() });
    } catch { /* not the bench's business */ }
  });
  return new Promise((resolve) => client.on('connect', () => client.subscribe(`brax/1/${code}/m/+`, { qos: 1 }, () => resolve(watch))));
}

// The window following the room with no seat, under the X server of $DISPLAY (the caller's Xvfb).
function startWindow(link, broker) {
  const binary = process.env.BRAX_ROOM_WINDOW;
  if (!binary) return null;
  const window = spawn(binary, ['--room-join', link, '--room-broker', broker.mqttUrl, '--room-seats', '',
    '--no-sound'], { stdio: ['ignore', 'ignore', 'pipe'] });
  window.log = '';
  window.stderr.on('data', (data) => { window.log += data; });
  return window;
}

(async () => {
  const broker = await startBroker();
  const server = await site();
  const browser = await launch();
  let window = null;
  try {
    const first = await newMachine(browser, server.url);
    const link = await openRoom(first, broker.wsUrl, { players: 2, seats: [1], name: 'first' });
    const code = /#room=([a-z2-9]{20})/.exec(link)[1];
    const watch = await roomWatcher(broker, code);
    const second = await joinRoom(browser, link, { seats: [2], name: 'second' });
    window = startWindow(link, broker);
    const pages = [first, second];
    await allIn(first, window ? 3 : 2);
    for (const page of pages) await page.evaluate(watchFrames);
    for (const [page, key] of [[first, 'x'], [first, '2'], ...[...'ann'].map((c) => [first, c]), [first, 'Enter'],
      ...[...'bob'].map((c) => [second, c]), [second, 'Enter'], [first, 'x'], [second, 'x'], [first, 'Enter'], [first, ' ']]) {
      await page.keyboard.press(key);
      await sameScreen(pages, `setup: ${key}`);
    }
    const machines = { ann: first, bob: second };
    const latencies = [];
    const windowLatencies = [];
    const rejoins = [];
    const bytesAtBoard = [...watch.bytes.values()].reduce((a, b) => a + b, 0);
    let throws = 0;
    for (let turn = 1; turn <= kTurns; turn++) {
      if (kRejoinsAtTurns.includes(turn)) {
        const before = await sameScreen(pages, 'before a rejoin');
        const started = performance.now();
        await second.reload();
        await second.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0, null, { timeout: 60000 });
        const after = await sameScreen(pages, 'after a rejoin');
        rejoins.push({ turn, ms: performance.now() - started, same: after.equals(before) });
        await second.evaluate(watchFrames);
      }
      // Each throw of the turn, timed from the key to the dice on both pages.
      const pressed = [];
      const revealsBefore = watch.reveals.length;
      throws += await playTurn(machines, pages, () => pressed.push(performance.timeOrigin + performance.now()));
      for (const at of pressed) {
        const shown = await Promise.all(pages.map((p) => diceShownAt(p, at)));
        if (shown.every((time) => time !== null)) latencies.push(Math.max(...shown) - at);
      }
      if (window) {
        const rounds = new Map();
        for (const reveal of watch.reveals.slice(revealsBefore)) rounds.set(reveal.round, reveal.at);
        const times = [...rounds.values()];
        for (let i = 0; i < Math.min(times.length, pressed.length); i++) windowLatencies.push(times[i] - pressed[i]);
      }
    }
    await sameScreen(pages, 'at the end');
    const total = [...watch.bytes.values()].reduce((a, b) => a + b, 0);
    console.log(`room: two pages${window ? ' and the window' : ''}, broker mosquitto on 127.0.0.1, ${kTurns} turns, ${throws} throws`);
    console.log(`throw asked to dice on both pages: median ${median(latencies).toFixed(1)} ms, worst ${Math.max(...latencies).toFixed(1)} ms (${latencies.length} throws)`);
    if (window) {
      console.log(`throw asked to the round's last reveal at the broker (the window's dice follow): median ${median(windowLatencies).toFixed(1)} ms, worst ${Math.max(...windowLatencies).toFixed(1)} ms`);
    }
    console.log(`bytes published per turn (all machines, from the board on, rejoins included): ${((total - bytesAtBoard) / kTurns).toFixed(0)}`);
    for (const [sender, bytes] of watch.bytes) console.log(`  ${sender}: ${bytes} bytes in all`);
    for (const rejoin of rejoins) {
      console.log(`rejoin before turn ${rejoin.turn}: ${rejoin.ms.toFixed(0)} ms from the reload to the room's screen, ${rejoin.same ? 'the same screen' : 'ANOTHER SCREEN'}`);
    }
    const dropped = await Promise.all(pages.map((p) => p.evaluate(() => window.Module.braxRoom.dropped())));
    console.log(`dropped: first ${JSON.stringify(dropped[0])}, second ${JSON.stringify(dropped[1])}`);
    watch.client.end(true);
  } finally {
    if (window) window.kill();
    await browser.close();
    server.close();
    broker.stop();
  }
})();
