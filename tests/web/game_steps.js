// Steps of a game on the page that the recording and keeping tests share:
// opening the page, keys with a settle after each, the way to the middle of
// a first turn, and the check that a page plays a new game.
'use strict';

const assert = require('node:assert');
const { settle, canvasPixels, clickScreen } = require('./browser.js');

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

const recordingLine = (page) => page.locator('#recording-text').textContent();

// After a bad input: the page shows the title and a key goes on to the setup.
async function playsANewGame(page) {
  const title = await canvasPixels(page);
  await press(page, 'x');
  const setup = await canvasPixels(page);
  assert.ok(!title.equals(setup), 'a key on the title goes on');
  assert.deepStrictEqual(page.errors, []);
}

module.exports = { kRollButton, loadPage, openPage, press, toMiddleOfATurn, resumed, recordingLine, playsANewGame };
