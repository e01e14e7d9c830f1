// The coach's hint on the page: asked by F1 or the Hint button in a turn
// shown after a throw, it loads the build with the coach (a reload that brings
// the game back), fetches the two-player table, and gives the exact chances
// the script host's `hint` step writes for the same seed and keys, in the
// panel below the screen and in the live region; the screen itself is left
// as it was.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const { sharedBrowser, settle, canvasPixels } = require('./browser.js');
const { runScriptHost } = require('./script_host.js');

const kSeed = 7;
// The page's table (two-player.brxw) keeps each chance in 16 bits, the script
// host's is the solved one: a chance valued from it (a mean of the table's
// chances) is within one step of 16 bits of the solved value.
const kTableStep = 1 / 65535;
const shared = sharedBrowser();

// Keys as the page presses them and as a script names them: from the title to a first throw of ANN's.
const kToSecondThrow = ['x', '2', 'a', 'n', 'n', 'Enter', 'b', 'o', 'b', 'Enter', 'x', 'x', 'Enter', ' ', 'r', '6', 'r'];
const kScriptNames = { ' ': 'Space', Enter: 'Enter' };

// The script host's hint (its JSON) after these keys.
function scriptHostHint(keys) {
  const script = path.join(shared.scratch, 'hint.script');
  const out = path.join(shared.scratch, 'hint.json');
  fs.writeFileSync(script, [...keys.map((k) => `key ${kScriptNames[k] || k}`), `hint ${out}`, ''].join('\n'));
  runScriptHost(['--script', script, '--seed', String(kSeed)]);
  return JSON.parse(fs.readFileSync(out, 'utf8'));
}

// The same hint: every field equal, except the chances to win, within one step of the page's table.
function assertSameHint(actual, expected, where = 'hint') {
  if (typeof expected === 'number' && typeof actual === 'number' && /(^|\.)chance$/.test(where)) {
    assert.ok(Math.abs(actual - expected) <= kTableStep, `${where}: ${actual} against ${expected}`);
    return;
  }
  if (expected === null || typeof expected !== 'object') {
    assert.strictEqual(actual, expected, where);
    return;
  }
  assert.deepStrictEqual(Object.keys(actual).sort(), Object.keys(expected).sort(), `${where}: the same fields`);
  for (const key of Object.keys(expected)) assertSameHint(actual[key], expected[key], `${where}.${key}`);
}

async function openPage(viewport) {
  const page = await shared.browser.newPage({ viewport });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${shared.server.url}?seed=${kSeed}`);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  return { page, errors };
}

// The hint the page shows once it has come (its JSON object, or null for "no hint now").
async function hintShown(page) {
  await page.waitForFunction(() => window.Module?.braxIo?.coach?.answered, null, { timeout: 60000 });
  return page.evaluate(() => window.Module.braxIo.coach.lastHint);
}

test('the hint for a fixed second throw gives the script host\'s exact chances, below the screen and in the live region', { timeout: 180000 }, async () => {
  const expected = scriptHostHint(kToSecondThrow);
  assert.ok(expected && expected.exact && expected.choices.length > 1, 'the script host gives an exact hint with alternatives');

  const { page, errors } = await openPage({ width: 1000, height: 750 });
  // No coach in the plain build's first load.
  assert.strictEqual(await page.evaluate(() => [...document.scripts].some((s) => /brax-computer/.test(s.src))), false);
  for (const key of kToSecondThrow) {
    await page.keyboard.press(key);
    await settle(page);
  }
  const before = await canvasPixels(page);
  // F1: the page remembers the coach, reloads into its build, brings the game back, and asks again.
  await page.keyboard.press('F1');
  await page.waitForURL(/seed=7/);
  await page.waitForFunction(() => [...document.scripts].some((s) => /brax-computer\.js$/.test(s.src)), null, { timeout: 30000 });
  const shown = await hintShown(page);
  assertSameHint(shown, expected);
  await settle(page);
  assert.ok((await canvasPixels(page)).equals(before), 'the hint leaves the game\'s screen as it was');

  const panel = page.locator('#coach');
  assert.ok(await panel.isVisible(), 'the panel shows');
  const text = await panel.innerText();
  assert.ok(text.includes(expected.sentence), 'the panel says the best choice in its sentence');
  for (const choice of expected.choices) {
    assert.ok(text.includes(`${choice.words}: ${(choice.chance * 100).toFixed(1)} %`), `the panel lists ${choice.words}`);
  }
  // Below the screen, never over it.
  const screen = await page.locator('#screen').boundingBox();
  const box = await panel.boundingBox();
  assert.ok(box.y >= screen.y + screen.height - 1, 'the panel is below the screen');
  const said = await page.locator('#narration').innerText();
  assert.ok(said.includes(expected.sentence), 'the live region says the hint');

  // The Hint button asks again, now at once (the coach and its table are there).
  await page.evaluate(() => { window.Module.braxIo.coach.answered = false; });
  await page.locator('#hint-button').click();
  assertSameHint(await hintShown(page), expected);
  assert.deepStrictEqual(errors, []);
  await page.close();
});
