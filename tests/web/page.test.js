// The page around the screen: the sound button's label and state, and the
// line it shows for a ?seed= the program cannot take.
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const { launch, site, settle } = require('./browser.js');

let browser;
let server;
test.before(async () => {
  server = await site();
  browser = await launch();
});
test.after(async () => {
  await browser.close();
  server.close();
});

async function open(query) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 750 } });
  await page.goto(server.url + query);
  await page.waitForFunction(() => window.braxIo.stats.frames > 0);
  await settle(page);
  return page;
}

test('the sound button says what aria-pressed says, before and after each press', { timeout: 30000 }, async () => {
  const page = await open('');
  const state = () => page.evaluate(() => {
    const button = document.getElementById('sound');
    return [button.textContent, button.getAttribute('aria-pressed'), window.braxIo.speaker.muted];
  });
  assert.deepStrictEqual(await state(), ['Sound: on', 'true', false]);
  await page.click('#sound');
  assert.deepStrictEqual(await state(), ['Sound: off', 'false', true]);
  await page.click('#sound');
  assert.deepStrictEqual(await state(), ['Sound: on', 'true', false]);
  await page.close();
});

const kRefused = [
  ['%2B5', "'+5' is not a whole number"],
  ['-1', '-1 is outside 0..18446744073709551615'],
  ['18446744073709551616', '18446744073709551616 is outside 0..18446744073709551615'],
  ['1e3', "'1e3' is not a whole number"],
  ['', "'' is not a whole number"],
];

test('a seed the program cannot take is named in one line, and the game plays on', { timeout: 60000 }, async () => {
  for (const [query, why] of kRefused) {
    const page = await open(`?seed=${query}`);
    assert.strictEqual(await page.isVisible('#notice'), true, query);
    assert.strictEqual(await page.textContent('#notice'),
      `?seed= not used: ${why} (0 to 18446744073709551615); the dice are not fixed.`);
    await page.keyboard.press('x');  // past the title: the program runs on
    await settle(page);
    assert.strictEqual(await page.evaluate(() => window.braxIo.ended), false);
    await page.close();
  }
  for (const query of ['', '?seed=18446744073709551615', '?seed=007']) {
    const page = await open(query);
    assert.strictEqual(await page.isVisible('#notice'), false, query);
    await page.close();
  }
});
