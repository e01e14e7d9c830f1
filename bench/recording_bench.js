// The size of a whole game's recording and of its Share link, and how long
// the page takes to bring that game back after a reload: a two-player game
// played to its end in headless Chromium with keys only (throw, take every
// die that scores, accept), measured at the "Play again?" question.
'use strict';

const path = require('node:path');
const { launch, site, settle } = require(path.join(__dirname, '..', 'tests', 'web', 'browser.js'));

const kTurnKeys = ['r', '1', '2', '3', '4', '5', '6', 'a'];
const kMaxRounds = 400;  // far more rounds of keys than a game takes
const kReloads = 5;

(async () => {
  const server = await site();
  const browser = await launch();
  const context = await browser.newContext({ viewport: { width: 1000, height: 750 } });
  const page = await context.newPage();
  await page.goto(`${server.url}?seed=${process.env.BRAX_BENCH_SEED || 3}`);
  await page.waitForFunction(() => window.braxIo.stats.frames > 0);
  await settle(page);
  for (const key of ['x', '2', 'a', 'n', 'n', 'Enter', 'b', 'o', 'b', 'Enter', 'x', 'x', 'Enter', ' ']) {
    await page.keyboard.press(key);
    await settle(page);
  }
  const asked = () => page.evaluate(() => document.getElementById('narration').textContent.includes('Press Y or N.'));
  let rounds = 0;
  while (!(await asked()) && rounds++ < kMaxRounds) {
    for (const key of kTurnKeys) {
      await page.keyboard.press(key);
      await settle(page);
    }
  }
  if (!(await asked())) throw new Error('the game did not end');
  const recording = await page.evaluate(() => window.brax.recording.text);
  await page.locator('#game-menu-toggle').click();
  await page.locator('#share').click();
  await page.waitForFunction(() => document.getElementById('share-link').value !== '');
  const link = await page.locator('#share-link').inputValue();
  const resumes = [];
  for (let i = 0; i < kReloads; i++) {
    await page.reload();
    await page.waitForFunction(() => window.brax.recording.resumeMs !== null);
    resumes.push(await page.evaluate(() => window.brax.recording.resumeMs));
  }
  resumes.sort((a, b) => a - b);
  const lines = recording.split('\n').filter((l) => l !== '');
  console.log(`whole game: ${rounds} rounds of keys, ${lines.filter((l) => / (key|move|down|up|touch) /.test(l)).length} inputs`);
  console.log(`recording: ${recording.length} bytes, ${lines.length} lines`);
  console.log(`link: ${link.length - link.indexOf('#') - 1} characters after the #`);
  console.log(`resume after a reload (page start to the game back), ${kReloads} reloads: ` +
    `median ${resumes[Math.floor(kReloads / 2)].toFixed(0)} ms, max ${resumes[kReloads - 1].toFixed(0)} ms`);
  await browser.close();
  server.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
