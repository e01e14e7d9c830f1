// Steps of a game on the page that the recording and keeping tests share:
// opening the page, keys with a settle after each, the way to the middle of
// a first turn, and the check that a page plays a new game.
'use strict';

const assert = require('node:assert');
const { settle, canvasPixels, clickScreen, pagePoint } = require('./browser.js');

const kRollButton = [122, 28];

// A page of `context` loaded at `address`; its page errors are gathered in page.errors.
async function loadPage(context, address) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(address);
  return page;
}

// The same, once its first frame is shown and it has settled.
async function openPage(context, address) {
  const page = await loadPage(context, address);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  return page;
}

async function press(page, ...keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await settle(page);
  }
}

// From the title to the middle of the first turn: two players, the order, a throw.
async function toMiddleOfATurn(page) {
  await press(page, 'x', '2', 'a', 'n', 'n', 'Enter', 'b', 'o', 'b', 'Enter', 'x', 'x', 'Enter', ' ');
  await clickScreen(page, ...kRollButton);
  await settle(page);
}

// Until the page has brought a game back.
async function resumed(page) {
  await page.waitForFunction(() => (window.Module?.braxRecording?.resumeMs ?? null) !== null);
  await settle(page);
}

// Runs `act` and waits for the page it reloads to bring its game back.
async function reloadedBy(page, act) {
  const loaded = page.waitForEvent('load');
  await act();
  await loaded;
  await resumed(page);
}

const recordingLine = (page) => page.locator('#recording-text').textContent();

// After a bad input: the page shows the title and a key goes on to the setup.
async function playsANewGame(page) {
  const title = await canvasPixels(page);
  await press(page, 'x');
  const setup = await canvasPixels(page);
  assert.ok(!title.equals(setup), 'a key on the title goes on');
  assert.deepStrictEqual(page.errors, []);
}

// The way to the board of the recording tests, then `rolls` throws asked
// for: by keys each is R; by mouse the hand moves over the board for a
// second (kMotionSteps pointer events, as a browser sends at 60 a second) and
// clicks ROLL. Returns the seconds of motion.
const kMotionSteps = 60;
const kWanderTo = [[500, 300], [60, 200], [320, 100]];
async function throwsAskedFor(page, rolls, byMouse) {
  await press(page, 'x', '2', 'a', 'n', 'n', 'Enter', 'b', 'o', 'b', 'Enter', 'x', 'x', 'Enter', ' ');
  for (let i = 0; i < rolls; i++) {
    if (!byMouse) {
      await press(page, 'r');
      continue;
    }
    for (const [x, y] of [...kWanderTo, kRollButton]) {
      const point = await pagePoint(page, x, y);
      await page.mouse.move(point.x, point.y, { steps: kMotionSteps / 4 });
    }
    await page.mouse.down();
    await page.mouse.up();
    await settle(page);
  }
  return byMouse ? rolls : 0;
}

// The page's recording of its game: lines (no comments), bytes, and the characters of its link after the #.
function recordingFigures(page) {
  return page.evaluate(async () => {
    const text = window.Module.braxRecording.text;
    const { encodeLink } = await import(new URL('/source/link_codec.js', document.baseURI).href);
    return { recordingBytes: new TextEncoder().encode(text).length, linkChars: (await encodeLink(text)).length,
      lines: text.split('\n').filter((l) => l !== '' && !l.startsWith('#')).length };
  });
}

module.exports = { kRollButton, throwsAskedFor, recordingFigures, loadPage, openPage, press, toMiddleOfATurn, resumed,
  reloadedBy, recordingLine, playsANewGame };
