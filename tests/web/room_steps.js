// Steps of a room on the page that the rooms' test and benchmark share:
// opening a room from one page, joining it from another with the link,
// waiting until every screen shows the same, and the room's game as the
// script host replays it.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { settle, canvasPixels } = require('./browser.js');
const { loadPage } = require('./game_steps.js');
const { runScriptHost } = require('./script_host.js');
const { decodePng } = require('./png.js');

const kViewport = { width: 1000, height: 900 };
// Beyond the room's 30 s for a member's dice reveal, after which the room goes on without that member's part.
const kAgreeTimeoutMs = 75000;

// A page of its own (its own context: its own sessionStorage, as another machine has).
async function newMachine(browser, address) {
  const context = await browser.newContext({ viewport: kViewport });
  const page = await loadPage(context, address);
  page.on('console', (message) => { if (message.type() === 'error') page.errors.push(message.text()); });
  return page;
}

// Until the program of a room's page shows its first frame.
async function started(page) {
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0, null, { timeout: 30000 });
}

// From a page playing a game of its own: the Room control, Set up, and the
// room opened on `broker` with `players` seats, this page playing `seats`.
// Resolves to the room's link.
// `login`: the user and password the broker asks for ({ user, password }).
async function openRoom(page, broker, { players = 2, seats = [1], name = 'first', login = null } = {}) {
  await page.click('#room-button');
  await Promise.all([page.waitForEvent('load'), page.getByRole('button', { name: 'Set up a room' }).click()]);
  await page.getByRole('button', { name: 'Open room' }).waitFor();
  await page.getByLabel('Broker (ws:// or wss://)').fill(broker);
  await page.getByLabel('Your name, shown to the others').fill(name);
  await page.getByLabel('Players').selectOption(String(players));
  await chooseSeats(page, seats);
  await fillLogin(page, login);
  await page.getByRole('button', { name: 'Open room' }).click();
  await started(page);
  await page.waitForSelector('#room-link');
  await page.focus('#screen');
  return page.inputValue('#room-link');
}

async function fillLogin(page, login) {
  if (!login) return;
  await page.getByLabel('User (if the broker asks)').fill(login.user);
  await page.getByLabel('Password', { exact: true }).fill(login.password);
}

// Presses the seat toggles so that exactly `seats` are pressed.
async function chooseSeats(page, seats) {
  for (let seat = 1; seat <= 6; seat++) {
    const toggle = page.locator('.room-seat', { hasText: new RegExp(`^${seat}$`) });
    if (await toggle.isDisabled()) continue;
    const pressed = (await toggle.getAttribute('aria-pressed')) === 'true';
    if (pressed !== seats.includes(seat)) await toggle.click();
  }
}

// A new machine opening the room's link and joining with `seats`.
async function joinRoom(browser, link, { seats = [2], name = 'second', login = null } = {}) {
  const page = await newMachine(browser, link);
  await page.getByRole('button', { name: 'Join' }).waitFor();
  await chooseSeats(page, seats);
  await page.getByLabel('Your name, shown to the others').fill(name);
  await fillLogin(page, login);
  await page.getByRole('button', { name: 'Join' }).click();
  await started(page);
  await page.focus('#screen');
  return page;
}

// Until the opener's page says that `count` machines are in the room (its
// title waits for every seat to have its machine).
async function allIn(opener, count) {
  await opener.waitForFunction((n) => new RegExp(`: ${n} in\\b`).test(document.getElementById('room-status')?.textContent || ''),
    count, { timeout: 30000 });
}

// What each page's room panel says of the room, for a failure's message.
async function roomStates(pages) {
  const states = await Promise.all(pages.map((page) => page.evaluate(() =>
    ['room-state', 'room-status', 'room-stop'].map((id) => document.getElementById(id)?.textContent || '').join(' / '))
    .catch((error) => error.message)));
  return states.map((state, i) => `page ${i + 1}: ${state}`).join('; ');
}

// Until every page has settled on the same screen, and still shows it a
// moment later (a page that has not had the last log batch yet may settle
// on the screen before it); resolves to its pixels.
async function sameScreen(pages, what) {
  const deadline = Date.now() + kAgreeTimeoutMs;
  let agreed = null;
  for (;;) {
    await Promise.all(pages.map((page) => settle(page))).catch(async (error) => {
      assert.fail(`${what}: a page did not settle (${error.message}); the rooms say: ${await roomStates(pages)}`);
    });
    const shots = await Promise.all(pages.map((page) => canvasPixels(page)));
    const same = shots.every((shot) => shot.equals(shots[0]));
    if (same && agreed && agreed.equals(shots[0])) return shots[0];
    agreed = same ? shots[0] : null;
    if (Date.now() > deadline) assert.fail(`${what}: the pages' screens still differ; the rooms say: ${await roomStates(pages)}`);
    await pages[0].waitForTimeout(100);
  }
}

// The room's game so far as a script, from a page of the room.
function gameScript(page) {
  return page.evaluate(() => window.Module.braxRoom.askScript());
}

// The screen after the room's game in the script host: its script with a screenshot at its end.
function scriptHostScreen(script, scratch, name) {
  const file = path.join(scratch, `${name}.brax`);
  const shot = path.join(scratch, `${name}.png`);
  fs.writeFileSync(file, `${script}${script.endsWith('\n') ? '' : '\n'}shot ${shot}\n`);
  runScriptHost(['--script', file]);
  return decodePng(fs.readFileSync(shot));
}

// Whether RGBA `pixels` (a screen `width` wide) show dice in the rolling
// column: a square there with a pip (square i at x 50 to 90, y 40i+15 to
// 40i+45; a throw first blanks them all, then draws the faces). Plain, so
// that the benchmark runs it in the page too.
function diceShownIn(pixels, width) {
  for (let square = 1; square <= 6; square++) {
    const top = 40 * square + 18;
    const corner = (top * width + 53) * 4;
    for (let y = top; y <= top + 24; y++) {
      for (let x = 53; x <= 87; x++) {
        const at = (y * width + x) * 4;
        if (pixels[at] !== pixels[corner] || pixels[at + 1] !== pixels[corner + 1] || pixels[at + 2] !== pixels[corner + 2]) {
          return true;
        }
      }
    }
  }
  return false;
}

// Whether the document's title (the narrator's) says it is `name`'s turn.
async function isTurnOf(page, name) {
  return new RegExp(`- ${name}'s turn`, 'i').test(await page.title());
}

// Until every page shows the dice of `name`'s throw asked for, and the same
// screen; resolves to it, or to null when the throw's dice are gone instead:
// the turn has passed (a throw that busts shows its dice only while the bust
// plays, and a page is settled again only on the next player's turn), or the
// screen has moved on from `before` (the screen when the throw was asked for)
// with none shown (a straight, whose dice go to the kept ones).
async function diceOnEveryScreen(pages, what, name, before) {
  const deadline = Date.now() + kAgreeTimeoutMs;
  for (;;) {
    const shown = await sameScreen(pages, what);
    if (diceShownIn(shown, 640)) return shown;
    if (!(await isTurnOf(pages[0], name)) || !shown.equals(before)) return null;
    if (Date.now() > deadline) assert.fail(`${what}: no dice shown`);
    await pages[0].waitForTimeout(50);
  }
}

// The page whose seat's turn the board shows, by the name the document's title gives (the narrator's).
async function turnPage(machines, pages) {
  await sameScreen(pages, 'before a turn');
  const title = await pages[0].title();
  const name = Object.keys(machines).find((candidate) => new RegExp(`- ${candidate}'s turn`, 'i').test(title));
  assert.ok(name, `whose turn: ${title}`);
  return { name, page: machines[name] };
}

// One turn by its seat's page, `machines` naming each player's page: throws
// and takes every scoring die until an accept is taken or a throw busts, the
// screens compared after each step. `onThrow()` is called just before each
// throw is asked for. Resolves to the number of throws.
async function playTurn(machines, pages, onThrow = () => {}) {
  const { name, page } = await turnPage(machines, pages);
  for (let throws = 1; ; throws++) {
    onThrow();
    await page.keyboard.press('r');
    await sameScreen(pages, `${name}'s throw ${throws}`);
    for (const die of '123456') await page.keyboard.press(die);
    await page.keyboard.press('a');
    await sameScreen(pages, `${name}'s picks and accept ${throws}`);
    const title = await pages[0].title();
    if (!new RegExp(`- ${name}'s turn`, 'i').test(title)) return throws;
  }
}

// Plays on until it is `name`'s turn and a throw of its asked for stands on
// every page (one that busts ends the turn: the next of its turns is taken;
// after a straight it throws again); resolves to that screen, the middle of a turn.
async function throwMidTurn(machines, pages, name) {
  for (let attempt = 0; attempt < 10; attempt++) {
    while ((await turnPage(machines, pages)).name !== name) await playTurn(machines, pages);
    const before = await sameScreen(pages, `before ${name}'s throw`);
    await machines[name].keyboard.press('r');
    const shown = await diceOnEveryScreen(pages, `${name}'s throw`, name, before);
    if (shown) {
      await pages[0].waitForTimeout(1000);
      if ((await sameScreen(pages, `${name}'s throw, a moment later`)).equals(shown) && await isTurnOf(pages[0], name)) {
        return shown;
      }
    }
    await sameScreen(pages, 'after a bust or a straight');
  }
  assert.fail(`${name}: ten throws, each a bust or a straight`);
}

// The counts of messages a page of the room has dropped, by kind.
async function dropped(page) {
  return page.evaluate(() => window.Module.braxRoom.dropped());
}

module.exports = {
  newMachine, started, openRoom, joinRoom, allIn, chooseSeats, sameScreen, diceShownIn, diceOnEveryScreen, gameScript, scriptHostScreen, turnPage, playTurn,
  throwMidTurn, dropped, roomStates,
};
