// A person against each of the computer's levels in the page, from the title
// to the closing line: the Computer control's choice (?computer=2:LEVEL) makes
// the page load the program's build with the computer; the person plays by
// a simple rule (throw, take every scoring die, accept when she may) with
// keys on a desktop and with taps on the page's keys on a phone, and hurries
// the computer's turns with F9 or the Hurry button. Her keys in the
// computer's turns are kept out of them, so she may type on blindly. The
// computer's choices are announced in the live region.
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const { sharedBrowser } = require('./browser.js');

const shared = sharedBrowser();
const kInTurn = /^BRAX - .*'s turn, \d+$/;

// Plays a whole game against `level`; `press(name)` gives one key the page's way.
async function playGame(page, level, press) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${shared.server.url}?seed=5&computer=2:${level}`);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  for (const key of ['Space', '2', 'A', 'N', 'N', 'Enter']) await press(key);
  // Her throw for the order and the pauses: given until a turn shows.
  for (let tries = 0; tries < 200 && !kInTurn.test(await page.title()); tries++) {
    await press('Space');
    await page.waitForTimeout(100);
  }
  assert.match(await page.title(), kInTurn, `${level}: a turn began`);
  // Her turns and the hurried computer's, until "Play again?" leaves the title plain for a while.
  let plain = 0;
  for (let tries = 0; tries < 4000 && plain < 15; tries++) {
    const title = await page.title();
    plain = kInTurn.test(title) ? 0 : plain + 1;
    if (title.startsWith("BRAX - ANN's turn")) {
      for (const key of ['r', '1', '2', '3', '4', '5', '6', 'a']) await press(key);
    } else {
      await press('Hurry');
      await page.waitForTimeout(50);
    }
  }
  assert.ok(plain >= 15, `${level}: the game came to its end`);
  const said = await page.locator('#narration').innerText();
  assert.match(said, /Play again\? Press Y or N\./, `${level}: the end is announced`);
  await press('N');
  await press('Space');
  await page.waitForSelector('#ended', { state: 'visible', timeout: 20000 });
  assert.deepStrictEqual(errors, [], `${level}: no page errors`);
}

// Gathers what the narrator said of the computer's choices, which leaves the region as lines come.
async function watchComputerLines(page) {
  await page.addInitScript(() => {
    window.braxHeard = [];
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((changes) => {
        for (const change of changes) {
          for (const node of change.addedNodes) window.braxHeard.push(node.textContent);
        }
      }).observe(document.getElementById('narration'), { childList: true });
    });
  });
}

// On a desktop, by keys, with the computer's choices said.
async function onDesktop(level) {
  const page = await shared.browser.newPage({ viewport: { width: 1366, height: 768 } });
  await watchComputerLines(page);
  await playGame(page, level, (key) => (key === 'Hurry' ? page.keyboard.press('F9') : page.keyboard.press(key)));
  const heard = await page.evaluate(() => window.braxHeard.join('\n'));
  assert.match(heard, /CPU[A-Z]+ keeps .*(throws on|accepts)/, `${level}: the computer says what it chooses`);
  await page.close();
}

// On a phone, with taps on the page's keys.
async function onPhone(level) {
  const context = await shared.browser.newContext({ viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const labels = { Space: 'Any key', Enter: '\u23ce', r: 'ROLL', a: 'ACCEPT' };
  await playGame(page, level, async (key) => {
    // Hurry where the phone's bar shows it; else the computer keeps its pace.
    if (key === 'Hurry') return (await page.locator('#hurry').isVisible()) ? page.locator('#hurry').tap() : null;
    if (!(await page.locator('#keys').isVisible())) await page.locator('#screen').tap();  // a touch shows the keys
    return page.locator('#keys button').filter({ hasText: new RegExp(`^${(labels[key] || key).replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`) }).first().tap();
  });
  await context.close();
}

// The five games at once, each in a page of its own.
test('a person plays a whole game against each level, on a desktop by keys and on a phone by taps', { timeout: 600000 }, async () => {
  await Promise.all([...['gentle', 'bold', 'steady', 'perfect'].map(onDesktop), onPhone('perfect')]);
});
