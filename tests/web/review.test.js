// The Review view: two people play a whole game in the plain build; the
// closing line's Review reloads into the build with the coach, which replays
// the game and opens the view by itself, with the chart and the mistakes the
// native `brax --review` finds in the same recording (within one step of the
// page's 16-bit table); a mistake's jump reloads the page at that decision's
// screen, where the hint names the same throw and scores. On a phone size
// the same recording, opened from a file, is reviewed in a view that fits.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const { sharedBrowser, settle } = require('./browser.js');
const { runScriptHost } = require('./script_host.js');

const shared = sharedBrowser();
const kSeed = 5;
const kInTurn = /^BRAX - .*'s turn, \d+$/;
const kTableStep = 1 / 65535;  // the page's table keeps its chances in 16 bits

// Two people from the title to the closing line, each turn by one rule: throw, take every scoring die, accept.
// Each throw's dice are let land before the keys for its decision, as a person waits to see them, so the
// recording cut before a decision's poll holds none of its keys.
async function playWholeGame(page) {
  await page.goto(`${shared.server.url}?seed=${kSeed}`);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  for (const key of ['Space', '2', 'A', 'N', 'N', 'Enter', 'B', 'O', 'B', 'Enter']) await page.keyboard.press(key);
  for (let tries = 0; tries < 200 && !kInTurn.test(await page.title()); tries++) {
    await page.keyboard.press('Space');
    await page.waitForTimeout(100);
  }
  assert.match(await page.title(), kInTurn, 'a turn began');
  let plain = 0;
  for (let tries = 0; tries < 4000 && plain < 15; tries++) {
    plain = kInTurn.test(await page.title()) ? 0 : plain + 1;
    await page.keyboard.press('r');
    await settle(page);
    for (const key of ['1', '2', '3', '4', '5', '6', 'a']) await page.keyboard.press(key);
  }
  assert.match(await page.locator('#narration').innerText(), /Play again\? Press Y or N\./, 'the game came to its end');
  await page.keyboard.press('N');
  await page.keyboard.press('Space');
  await page.waitForSelector('#ended', { state: 'visible', timeout: 20000 });
}

// The native review of a recording, as JSON.
function nativeReview(text) {
  const file = path.join(shared.scratch, 'game.brax');
  fs.writeFileSync(file, text);
  return JSON.parse(runScriptHost(['--review', file, '--review-json']).stdout).games;
}

// Opens the Review view from the closing line (a reload into the build with the coach) and returns the page's reviews.
async function reviewFromClosingLine(page) {
  await page.locator('#review-open').click();
  await page.waitForSelector('#review', { state: 'visible', timeout: 60000 });
  await page.waitForFunction(() => document.getElementById('review-chart')?.complete &&
    document.getElementById('review-chart').naturalWidth > 0);
  assert.ok(await page.evaluate(() => [...document.scripts].some((s) => /brax-computer\.js$/.test(s.src))),
    'the review runs in the build with the coach');
  return page.evaluate(() => window.Module.braxIo.coach.reviews.games.map((game) => game.review));
}

// The same decisions, each with the same choice and cost. (Luck may differ a
// little: keys typed ahead, as this test types them, are given at other
// moments of a wait by the page's replay than by the script host, so the
// coach may see a throw more or less on the way, which it leaves unvalued.)
function assertSameReview(page, native) {
  assert.strictEqual(page.length, native.length, 'as many games');
  for (let g = 0; g < native.length; g++) {
    const [mine, theirs] = [page[g], native[g]];
    const skill = (verdict) => verdict.split(';')[0].replace(/[\d.]+/g, '#');
    assert.strictEqual(skill(mine.verdict), skill(theirs.verdict), 'who played better');
    assert.deepStrictEqual(mine.players.map((p) => [p.name, p.decisions, p.mistakes]),
      theirs.players.map((p) => [p.name, p.decisions, p.mistakes]), 'each player\'s decisions and mistakes');
    assert.strictEqual(mine.decisions.length, theirs.decisions.length, 'as many decisions');
    mine.decisions.forEach((decision, i) => {
      const other = theirs.decisions[i];
      assert.deepStrictEqual([decision.poll, decision.player, decision.shown, decision.made.words],
        [other.poll, other.player, other.shown, other.made.words], `decision ${i}`);
      assert.ok(Math.abs(decision.lost - other.lost) <= 2 * kTableStep, `decision ${i}: chance lost`);
    });
  }
}

test('at a game\'s end the Review view shows the chart and the mistakes of the native review, and jumps to each', { timeout: 600000 }, async () => {
  const page = await shared.browser.newPage({ viewport: { width: 1366, height: 768 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await playWholeGame(page);
  const recording = await page.evaluate(() => window.Module.braxRecording.text);
  fs.writeFileSync(path.join(shared.scratch, 'whole.brax'), recording);
  const reviews = await reviewFromClosingLine(page);
  const native = nativeReview(recording);
  assertSameReview(reviews, native);

  // The view: the verdict, each player, and one item per mistake with its jump.
  const last = reviews[reviews.length - 1];
  const mistakes = last.decisions.filter((d) => d.mistake);
  assert.ok(mistakes.length > 0, 'the simple rule makes mistakes');
  assert.strictEqual(await page.locator('#review .review-mistakes li').count(), mistakes.length);
  assert.ok((await page.locator('#review').innerText()).includes(last.verdict), 'the verdict is shown');
  const chart = await page.locator('#review-chart').boundingBox();
  assert.ok(chart.width > 600 && chart.width <= 1366, `the chart is drawn wide (${chart.width} px)`);

  // The jump to the first mistake: the screen of that throw, the hint naming it.
  const mistake = mistakes[0];
  await page.locator('#review .review-jump').first().click();
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0 && window.Module.braxRecording.caughtUp,
    null, { timeout: 60000 });
  await settle(page);
  await page.keyboard.press('F1');
  await page.waitForFunction(() => window.Module.braxIo.coach.answered, null, { timeout: 60000 });
  const hint = await page.evaluate(() => window.Module.braxIo.coach.lastHint);
  assert.ok(hint, 'a decision waits at the jump');
  assert.deepStrictEqual([hint.mover, hint.scores, hint.turnPoints, hint.shown],
    [mistake.player, mistake.scores, mistake.turnPoints, mistake.shown], 'the jump shows the mistake\'s throw');
  assert.ok(Math.abs(hint.chance - mistake.before) <= kTableStep, 'with the chance the review gives it');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('on a phone an opened recording is reviewed in a view that fits the screen', { timeout: 300000 }, async () => {
  const file = path.join(shared.scratch, 'whole.brax');
  assert.ok(fs.existsSync(file), 'the first test kept its game');
  const context = await shared.browser.newContext({ viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${shared.server.url}`);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await page.locator('#open-file').setInputFiles(file);
  await page.waitForSelector('#ended', { state: 'visible', timeout: 60000 });
  const reviews = await reviewFromClosingLine(page);
  assertSameReview(reviews, nativeReview(fs.readFileSync(file, 'utf8')));
  const fits = await page.evaluate(() => {
    const view = document.getElementById('review');
    const chart = document.getElementById('review-chart').getBoundingClientRect();
    return { overflow: view.scrollWidth - view.clientWidth, chartRight: chart.right, width: window.innerWidth };
  });
  assert.ok(fits.overflow <= 0, `nothing runs off the side (${fits.overflow} px)`);
  assert.ok(fits.chartRight <= fits.width, 'the chart fits the width');
  // Close, reached by scrolling, gives the page back.
  await page.locator('#review-close').tap();
  assert.ok(await page.locator('#review').isHidden(), 'Close hides the view');
  assert.ok(await page.locator('#ended').isVisible(), 'the closing line is there again');
  assert.deepStrictEqual(errors, []);
  await context.close();
});
