// A live room between two pages in headless Chromium through a broker of the
// test's own (Debian's mosquitto on 127.0.0.1): one page opens the room, the
// other joins with its link; each seat's input comes from its own page, every
// screen equals the other's and the script host's replay of the room's game
// (its inputs and dice); a reload mid-turn rejoins to the same screen; a
// forged input, a malformed message and a replayed one, sent by a plain MQTT
// client, are each dropped and counted.
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const mqtt = require('mqtt');
const { sharedBrowser, settle } = require('./browser.js');
const { assertSamePixels } = require('./pixels.js');
const { startBroker } = require('./broker.js');
const {
  openRoom, joinRoom, allIn, newMachine, started, sameScreen, gameScript, scriptHostScreen, playTurn, throwMidTurn, dropped,
} = require('./room_steps.js');

const shared = sharedBrowser();
let broker;
test.before(async () => { broker = await startBroker(); });
test.after(() => broker && broker.stop());

// A key on one page, then both pages settle on the same screen.
async function keyOn(page, key, pages) {
  await page.keyboard.press(key);
  return sameScreen(pages, `after ${key}`);
}

// A plain client of the test's own on the broker's MQTT port, seeing every message of the room.
function roomClient(code) {
  const client = mqtt.connect(broker.mqttUrl, { clientId: 'brax-test-client', clean: true });
  const seen = [];
  client.on('message', (topic, payload) => seen.push({ topic, payload: Buffer.from(payload) }));
  return new Promise((resolve, reject) => {
    client.on('connect', () => client.subscribe(`brax/1/${code}/m/+`, { qos: 1 },
      (error) => (error ? reject(error) : resolve({ client, seen }))));
    client.on('error', reject);
  });
}

const published = (client, topic, payload) =>
  new Promise((resolve) => client.publish(topic, payload, { qos: 1 }, resolve));

test('a first visit fetches nothing of the rooms; the Room control fetches its panel and style, each target a thumb\'s size on a phone', { timeout: 60000 }, async () => {
  const context = await shared.browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const fetched = [];
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname.split('/').pop()));
  await page.goto(shared.server.url);
  await started(page);
  await page.touchscreen.tap(100, 100);  // a finger: the phone's layout
  await settle(page);
  // The panel (room.js) and the MQTT client (room_link.js) are shipped as files of their own, named room-HASH.js
  // and room_link-HASH.js.
  const rooms = () => fetched.filter((name) => /^room/.test(name)).map((name) => name.replace(/-[A-Z0-9]+\.js$/, '.js'));
  assert.deepStrictEqual(rooms(), [], 'nothing of the rooms before the control is used');
  await page.locator('#room-button').tap();
  await page.getByRole('button', { name: 'Set up a room' }).waitFor();
  assert.deepStrictEqual(rooms().sort(), ['room.css', 'room.js'], 'the panel and its style, not the MQTT client yet');
  for (const target of await page.locator('#room-button, #room button').all()) {
    const box = await target.boundingBox();
    assert.ok(box.width >= 44 && box.height >= 44, `${await target.textContent()}: ${box.width}x${box.height}`);
  }
  await page.getByRole('button', { name: 'Close' }).tap();
  assert.strictEqual(await page.isVisible('#room'), false);
  await context.close();
});

test('two pages play one room: the same screens as each other and as the script host, a rejoin after a reload, outside messages dropped', { timeout: 300000 }, async () => {
  const first = await newMachine(shared.browser, shared.server.url);
  const link = await openRoom(first, broker.wsUrl, { players: 2, seats: [1], name: 'first' });
  const found = /#room=([a-z2-9]{20})&broker=(.+)$/.exec(link);
  assert.ok(found, `the room's link: ${link}`);
  const code = found[1];
  assert.strictEqual(decodeURIComponent(found[2]), broker.wsUrl);
  assert.strictEqual(await first.textContent('#room-code'), code.match(/.{5}/g).join('-'));
  const { client, seen } = await roomClient(code);

  const second = await joinRoom(shared.browser, link, { seats: [2], name: 'second' });
  const pages = [first, second];
  await allIn(first, 2);
  // The title and the count of players are the opener's; each seat types its own name.
  await keyOn(first, 'x', pages);
  await keyOn(first, '2', pages);
  for (const c of 'ann') await keyOn(first, c, pages);
  await keyOn(first, 'Enter', pages);
  for (const c of 'bob') await keyOn(second, c, pages);
  await keyOn(second, 'Enter', pages);
  // Each seat throws its own die for the order; the order and the board's start are the opener's.
  await keyOn(first, 'x', pages);
  await keyOn(second, 'x', pages);
  await keyOn(first, 'Enter', pages);
  await keyOn(first, ' ', pages);
  const machines = { ann: first, bob: second };

  // Several turns, each by its seat's page.
  for (let turn = 0; turn < 3; turn++) await playTurn(machines, pages);
  // Mid-turn in the opener's seat (a throw standing), the second page is reloaded and comes back to the same screen.
  const beforeReload = await throwMidTurn(machines, pages, 'ann');
  await second.reload();
  await second.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0, null, { timeout: 30000 });
  const afterReload = await sameScreen(pages, 'after the reload');
  assert.ok(afterReload.equals(beforeReload), 'the rejoined page shows the screen it left');
  assert.match(await first.textContent('#room-status'), /came back|in the room|bob|second/i);

  // Every screen as the script host shows the room's game, with the room's dice.
  const script = await gameScript(first);
  assert.match(script, /random /, 'the room\'s dice are in its script');
  assertSamePixels(afterReload, scriptHostScreen(script, shared.scratch, 'room'), 'the room\'s game in the script host');

  // Outside messages, each dropped and counted, the screens unchanged.
  const firstId = (await first.evaluate(() => window.Module.braxRoom.saved())).machineId;
  const secondId = (await second.evaluate(() => window.Module.braxRoom.saved())).machineId;
  const before = { first: await dropped(first), second: await dropped(second) };
  // A replayed message: the opener's last one, sent again on its topic.
  const fromFirst = seen.filter((message) => message.topic.endsWith(`/m/${firstId}`));
  assert.ok(fromFirst.length > 0, 'the opener has published');
  await published(client, `brax/1/${code}/m/${firstId}`, fromFirst[fromFirst.length - 1].payload);
  await second.waitForFunction((was) => window.Module.braxRoom.dropped().replayed > was, before.second.replayed,
    { timeout: 10000 });
  // A malformed message on the second machine's topic, which the opener reads.
  await published(client, `brax/1/${code}/m/${secondId}`, 'this is not a message of a room');
  await first.waitForFunction((was) => window.Module.braxRoom.dropped().malformed > was, before.first.malformed,
    { timeout: 10000 });
  // A forged input: a throw for the opener's seat, whose turn it is, in the second machine's name.
  await forgedAsk(client, seen, code, secondId);
  await first.waitForFunction((was) => window.Module.braxRoom.dropped().notYours > was, before.first.notYours,
    { timeout: 10000 });
  const afterOutside = await sameScreen(pages, 'after the outside messages');
  assert.ok(afterOutside.equals(afterReload), 'nothing from outside changed the screen');
  assert.match(await first.textContent('#room-dropped'), /malformed/);
  assert.match(await first.textContent('#room-dropped'), /not yours/);

  client.end(true);
  for (const page of pages) assert.deepStrictEqual(page.errors, []);

  // The opener's page holds the room's game: the browser asks before a reload, and after one the room is over.
  const asked = [];
  first.on('dialog', (dialog) => { asked.push(dialog.type()); dialog.accept(); });
  await first.reload();
  assert.deepStrictEqual(asked, ['beforeunload']);
  await first.getByRole('button', { name: 'Leave' }).waitFor();
  assert.match(await first.textContent('#room'), /room is over/);
  await Promise.all(pages.map((page) => page.context().close()));
});

test('a broker that asks for a login: the user and password from the panel, the password kept nowhere but the page\'s memory and asked for again after a reload', { timeout: 120000 }, async () => {
  const login = { user: 'ann', password: 'the room\'s own 7 words' };
  const locked = await startBroker({ login });
  const first = await newMachine(shared.browser, shared.server.url);
  try {
    const link = await openRoom(first, locked.wsUrl, { login });
    const second = await joinRoom(shared.browser, link, { login });
    const pages = [first, second];
    await allIn(first, 2);
    await first.keyboard.press('x');
    const shown = await sameScreen(pages, 'the count of players');
    for (const page of pages) {
      const stored = await page.evaluate(() => JSON.stringify([{ ...localStorage }, { ...sessionStorage }]));
      assert.ok(stored.includes(login.user) && !stored.includes(login.password), `the page's storage: ${stored}`);
    }
    await second.reload();
    await second.getByRole('button', { name: 'Rejoin' }).waitFor();
    assert.match(await second.textContent('#room'), /password again/);
    await second.getByLabel('Password', { exact: true }).fill(login.password);
    await second.getByRole('button', { name: 'Rejoin' }).click();
    await started(second);
    assert.ok((await sameScreen(pages, 'after the rejoin')).equals(shown), 'the rejoined page shows the room\'s screen');
    for (const page of pages) assert.deepStrictEqual(page.errors, []);
    await second.context().close();
  } finally {
    await first.context().close();
    locked.stop();
  }
});

// An ask in `id`'s name, in its session with the next counter: the edges of
// its last real ask again (its keys in setup, written as it writes them), now
// while another seat's turn shows, so they are for a seat it does not own.
async function forgedAsk(client, seen, code, id) {
  const own = seen.filter((message) => message.topic.endsWith(`/m/${id}`)).map((message) => {
    try { return JSON.parse(message.payload.toString()); } catch { return null; }
  }).filter((message) => message && message.s);
  const asks = own.filter((message) => message.t === 'ask');
  assert.ok(asks.length > 0, `${id} has asked for its input`);
  const last = own[own.length - 1];
  const forged = JSON.stringify({ t: 'ask', s: last.s, k: last.k + 1, e: asks[asks.length - 1].e });
  await published(client, `brax/1/${code}/m/${id}`, forged);
}
