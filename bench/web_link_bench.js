// The size of a game's recording and Share link on the page, played by keys
// and by mouse, measured and printed (not a test). Both games are the same
// play with the same dice (?seed=7): the title, two players named, the
// playing order, the board, then kRolls throws asked for. By keys each throw
// is R; by mouse the hand moves over the board for a second at the
// browser's 60 pointer events a second and clicks ROLL, as a person's does
// (tests/web/game_steps.js). What a game by mouse costs beyond the keys is
// the pointer's motion, so the figure to watch is link characters per
// second of motion. tests/web/keeping.test.js holds a shorter game to the
// budget (the mouse's link under twice the keys').
// Run after scripts/build-web.sh: node bench/web_link_bench.js
'use strict';

const { launch, site, settle } = require('../tests/web/browser.js');
const { throwsAskedFor, recordingFigures } = require('../tests/web/game_steps.js');

const kRolls = 12;

async function play(browser, url, byMouse) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 750 } });
  await page.goto(`${url}?seed=7`);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  const motionSeconds = await throwsAskedFor(page, kRolls, byMouse);
  const figures = await recordingFigures(page);
  await page.close();
  return { ...figures, motionSeconds };
}

(async () => {
  const server = await site();
  const browser = await launch();
  try {
    const keys = await play(browser, server.url, false);
    const mouse = await play(browser, server.url, true);
    console.log(`game by keys:  ${keys.lines} lines, recording ${keys.recordingBytes} bytes, link ${keys.linkChars} characters after the #`);
    console.log(`game by mouse: ${mouse.lines} lines, recording ${mouse.recordingBytes} bytes, link ${mouse.linkChars} characters after the #`);
    console.log(`mouse against keys: link ${(mouse.linkChars / keys.linkChars).toFixed(2)} times (budget: under 2), ` +
      `${((mouse.linkChars - keys.linkChars) / mouse.motionSeconds).toFixed(1)} link characters per second of motion`);
  } finally {
    await browser.close();
    server.close();
  }
})();
