// The narrator on the page (web/narrator.js), in headless Chromium: its lines
// in the live region are the script host's --narrate lines for the same input
// and dice (?seed=7 and --seed 7), the Scores button and F2 say the scores
// again, and the keyboard alone reaches every control.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const { sharedBrowser, settle } = require('./browser.js');
const { runScriptHost } = require('./script_host.js');

const kSeed = 7;

const shared = sharedBrowser();

// Keys as the page presses them and as a script names them.
const kScriptNames = { ' ': 'Space', Enter: 'Enter', Escape: 'Esc' };
const scriptLine = (key) => `key ${kScriptNames[key] || key}`;

// The script host's lines (without their times) after these keys.
function narratedBy(keys) {
  const script = path.join(shared.scratch, 'keys.script');
  const said = path.join(shared.scratch, 'said.txt');
  fs.writeFileSync(script, keys.map(scriptLine).join('\n') + '\n');
  runScriptHost(['--script', script, '--seed', String(kSeed), '--narrate', said]);
  return fs.readFileSync(said, 'utf8').split('\n').filter((line) => line).map((line) => line.replace(/^\S+ /, ''));
}

async function openPage() {
  const page = await shared.browser.newPage({ viewport: { width: 1000, height: 750 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${shared.server.url}?seed=${kSeed}`);
  // Every line the program hands over, kept by the test (the region keeps the newest few).
  await page.evaluate(() => {
    window.saidLines = [];
    const announcer = window.Module.braxAnnouncer;
    const announce = announcer.announce.bind(announcer);
    announcer.announce = (line, recap, title) => { window.saidLines.push(line); announce(line, recap, title); };
  });
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  return { page, errors };
}

async function press(page, keys) {
  for (const key of keys) {
    await page.keyboard.press(key === ' ' ? 'Space' : key);
    await settle(page);
  }
}
const lastRegionLine = (page) => page.evaluate(() => document.querySelector('#narration p:last-child')?.textContent);

// Seed 7: ANN starts and throws 2 2 3 3 4 5; her turn ends with 500 accepted;
// BOB gathers 400 and busts on a single 3.
const kToBoard = ['k', '2', 'a', 'n', 'n', 'Enter', 'b', 'o', 'b', 'Enter', 'k', 'k', 'k', 'k'];
const kAnnsTurn = ['6', 'r', '1', '2', '4', 'r', '1', '2', 'r', '5', '6', 'a'];
const kBobsTurn = ['r', '1', '2', '5', 'r', '3', 'r', '1', 'r'];

test('the live region is there from the start and says what the script host says', { timeout: 120000 }, async () => {
  const { page, errors } = await openPage();
  assert.strictEqual(await page.getAttribute('#narration', 'role'), 'log');
  assert.strictEqual(await page.getAttribute('#narration', 'aria-live'), 'polite');

  await press(page, [...kToBoard, 'r']);
  assert.strictEqual(await lastRegionLine(page), 'ANN throws 2 2 3 3 4 5: the 5 scores.', 'after a throw');
  await press(page, [...kAnnsTurn, ...kBobsTurn]);
  const regionLines = await page.$$eval('#narration p', (lines) => lines.map((line) => line.textContent));
  assert.deepStrictEqual(regionLines.slice(-2),
    ['BOB throws 3: no die scores. Bust: the turn\'s 400 are lost.', 'ANN\'s turn. Scores: ANN 500 and BOB 0.'],
    'after a bust');
  assert.strictEqual(await page.title(), 'BRAX - ANN\'s turn, 500');
  await press(page, ['q']);
  assert.strictEqual(await lastRegionLine(page), 'QUIT: ARE YOU SURE? Press Y or N.', 'in the quit dialog');

  const keys = [...kToBoard, 'r', ...kAnnsTurn, ...kBobsTurn, 'q'];
  assert.deepStrictEqual(await page.evaluate(() => window.saidLines), narratedBy(keys));
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('the Scores button and F2 say whose turn it is and the scores again', { timeout: 120000 }, async () => {
  const { page, errors } = await openPage();
  await press(page, [...kToBoard, 'r', '6']);
  const recap = 'ANN\'s turn, 50 in the turn. Scores: ANN 0 and BOB 0.';
  await page.click('#recap');
  assert.strictEqual(await lastRegionLine(page), recap);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen', 'a click gives the keys back');
  const linesBefore = await page.$$eval('#narration p', (lines) => lines.length);
  await press(page, ['F2']);
  assert.strictEqual(await lastRegionLine(page), recap);
  assert.strictEqual(await page.$$eval('#narration p', (lines) => lines.length), Math.min(linesBefore + 1, 4),
    'the same words again are a new line, which is announced');
  // F2 went to the page, not to the game: the turn goes on as it was.
  await press(page, ['a']);
  assert.strictEqual(await lastRegionLine(page), 'Not accepted: the first score must reach 500, and this would be 50.');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('Tab from the screen reaches every control, each with a visible focus', { timeout: 60000 }, async () => {
  const { page, errors } = await openPage();
  await page.focus('#screen');
  const controls = await page.$$eval('button, select, [tabindex="0"], canvas#screen', (elements) =>
    elements.filter((e) => e.offsetParent !== null && !e.disabled).map((e) => e.id));
  assert.ok(controls.includes('recap') && controls.includes('screen'), `controls: ${controls}`);
  const reached = [];
  for (let i = 0; i < controls.length + 1; ++i) {
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      return { id: e.id, body: e === document.body,
        outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0 };
    });
    // Past the last control the focus leaves the page (to the browser's own
    // controls) or comes round to the screen again.
    if (focused.id === 'screen' || focused.body) break;
    reached.push(focused.id);
    assert.ok(focused.outline, `${focused.id} shows its focus`);
  }
  assert.deepStrictEqual([...reached].sort(), controls.filter((id) => id !== 'screen').sort());
  // The screen itself is labelled for a screen reader.
  assert.strictEqual(await page.getAttribute('#screen', 'aria-label'), 'BRAX game screen');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('ROLL again before a scoring die is taken is refused aloud, by key and by mouse', { timeout: 120000 }, async () => {
  const { page, errors } = await openPage();
  await press(page, [...kToBoard, 'r']);
  assert.strictEqual(await lastRegionLine(page), 'ANN throws 2 2 3 3 4 5: the 5 scores.');
  await press(page, ['r']);
  assert.strictEqual(await lastRegionLine(page), 'Not thrown: take a scoring die first.', 'a refused R');
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + 122.5 * box.width / 640, box.y + 28.5 * box.height / 350);  // ROLL
  await settle(page);
  const lines = await page.$$eval('#narration p', (all) => all.map((p) => p.textContent));
  assert.deepStrictEqual(lines.slice(-2), ['Not thrown: take a scoring die first.', 'Not thrown: take a scoring die first.'],
    'a refused click on ROLL');
  // Taken, the die lets the next throw go ahead without a word of refusal.
  await press(page, ['6', 'r']);
  assert.match(await lastRegionLine(page), /^ANN throws /);
  // The script host says the same, the click on ROLL given as a third R.
  assert.deepStrictEqual(await page.evaluate(() => window.saidLines), narratedBy([...kToBoard, 'r', 'r', 'r', '6', 'r']));
  assert.deepStrictEqual(errors, []);
  await page.close();
});
