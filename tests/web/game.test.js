// The whole game in headless Chromium, played with real key presses and real
// clicks on a scaled page, compared pixel for pixel with the script host's
// screenshot of the same input with the same dice (?seed=7 and --seed 7).
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const { sharedBrowser, settle, canvasPixels, clickScreen } = require('./browser.js');
const { runScriptHost } = require('./script_host.js');
const { decodePng } = require('./png.js');
const { assertSamePixels } = require('./pixels.js');

const kSeed = 7;
const kRollButton = [122, 28];  // strictly inside the ROLL frame (99, 20)-(145, 37)

const shared = sharedBrowser();

// One step of play, given once for the page and once as a script line.
const key = (name, scriptName = name) => ({ script: `key ${scriptName}`, play: (page) => page.keyboard.press(name) });
const typed = (text) => ({ script: `type ${text}`, play: async (page) => { for (const c of text) await page.keyboard.press(c); } });
const click = (x, y) => ({ script: `click ${x} ${y}`, play: (page) => clickScreen(page, x, y) });

// Runs the steps in the script host and returns the screenshot and the state after them.
function scriptHostRun(name, steps, seed = kSeed) {
  const shot = path.join(shared.scratch, `${name}.png`);
  const state = path.join(shared.scratch, `${name}.json`);
  const script = path.join(shared.scratch, `${name}.script`);
  fs.writeFileSync(script, [...steps.map((s) => s.script), `shot ${shot}`, `state ${state}`, ''].join('\n'));
  runScriptHost(['--script', script, '--seed', String(seed)]);
  return { image: decodePng(fs.readFileSync(shot)), state: JSON.parse(fs.readFileSync(state, 'utf8')) };
}

// Plays the steps on the page, each once the program has settled, as the script host does.
async function pagePlay(steps, seed = kSeed) {
  const page = await shared.browser.newPage({ viewport: { width: 1000, height: 750 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${shared.server.url}?seed=${seed}`);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  for (const step of steps) {
    await step.play(page);
    await settle(page);
  }
  return { page, errors };
}

const kToFirstThrow = [
  key('x'),                          // the title
  key('2'), typed('ann'), key('Enter'), typed('bob'), key('Enter'),  // setup
  click(320, 175),                   // the first player's order throw, by mouse
  key('x'),                          // the second player's, by key
  key('Enter'),                      // on to the order
  key(' ', 'Space'),                 // on to the board
  click(...kRollButton),             // ROLL at the scaled size
];

test('from the title to a first throw, the page shows what the script host shows', { timeout: 120000 }, async () => {
  const expected = scriptHostRun('first-throw', kToFirstThrow);
  // The steps did reach a throw: the dice are out and a scoring die must be taken.
  assert.strictEqual(expected.state.screenMode, 'graphics');
  assert.strictEqual(expected.state.turnPhase, 3);
  assert.ok(expected.state.dice.slice(1).every((face) => face >= 1 && face <= 6), `dice ${expected.state.dice}`);

  const { page, errors } = await pagePlay(kToFirstThrow);
  assertSamePixels(await canvasPixels(page), expected.image, 'after ROLL');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('the largest seed, past what a JavaScript number holds exactly, throws the script host\'s dice', { timeout: 120000 }, async () => {
  const kLargestSeed = '18446744073709551615';
  const expected = scriptHostRun('largest-seed', kToFirstThrow, kLargestSeed);
  const nextSeedDown = scriptHostRun('next-seed-down', kToFirstThrow, '18446744073709551614');
  assert.notDeepStrictEqual(expected.state.dice, nextSeedDown.state.dice, 'the two seeds throw differently');
  const { page, errors } = await pagePlay(kToFirstThrow, kLargestSeed);
  assertSamePixels(await canvasPixels(page), expected.image, 'after ROLL');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('a pick by mouse, a refused accept and QUIT\'s dialog look the same too', { timeout: 120000 }, async () => {
  const steps = [
    ...kToFirstThrow,
    click(20, 265),  // the marker strip beside place 6, which holds a 5 with this seed
    key('a'),        // 50 points cannot open a score: refused
    click(491, 308), // QUIT: the dialog asks
  ];
  const expected = scriptHostRun('quit-dialog', steps);
  assert.strictEqual(expected.state.turnPoints, 50);
  assert.strictEqual(expected.state.turnPhase, 4);
  assert.ok(expected.state.text.some((row) => row.includes('ARE YOU SURE?')), 'the QUIT dialog is open');

  const { page, errors } = await pagePlay(steps);
  assertSamePixels(await canvasPixels(page), expected.image, 'the QUIT dialog');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('Esc in setup ends the game; the page says so and plays again', { timeout: 120000 }, async () => {
  const toClosing = [key('x'), key('Escape', 'Esc')];
  const expected = scriptHostRun('closing', toClosing);
  assert.strictEqual(expected.state.screenMode, 'text');

  const { page, errors } = await pagePlay(toClosing);
  assertSamePixels(await canvasPixels(page), expected.image, 'the closing screen');
  assert.strictEqual(await page.isVisible('#ended'), false);
  await page.keyboard.press('x');
  await page.waitForSelector('#ended', { state: 'visible', timeout: 10000 });
  assert.match(await page.textContent('#ended'), /game has ended/);
  // The screen shrinks to make room for the line and stays whole, at the 4:3 shape.
  const area = await page.locator('#area').boundingBox();
  const screen = await page.locator('#screen').boundingBox();
  assert.ok(screen.y >= area.y - 0.5 && screen.y + screen.height <= area.y + area.height + 0.5, 'the screen fits its area');
  assert.ok(Math.abs(screen.width / screen.height - 4 / 3) < 0.01);
  // Play again reloads the page, and the title comes back.
  await Promise.all([page.waitForEvent('load'), page.click('#again')]);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0 && !window.Module?.braxIo?.ended);
  assert.strictEqual(await page.isVisible('#ended'), false);
  assert.deepStrictEqual(errors, []);
  await page.close();
});
