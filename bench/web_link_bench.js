// The size of a game's recording and Share link on the page, played by keys
// and by mouse, measured and printed (not a test). Both games are the same
// play with the same dice (?seed=7): the title, two players named, the
// playing order, the board, then kRolls throws asked for. By keys each throw
// is R; by mouse the hand moves over the board for a second at the
// browser's 60 pointer events a second and clicks ROLL, as a person's does.
// What a game by mouse costs beyond the keys is the pointer's motion, so the
// figure to watch is link characters per second of motion.
// Run after scripts/build-web.sh: node bench/web_link_bench.js
'use strict';

const { launch, site, settle, pagePoint } = require('../tests/web/browser.js');

const kRolls = 12;
const kMotionSteps = 60;       // pointer events in one second of motion
const kRollButton = [122, 28];
const kWanderTo = [[500, 300], [60, 200], [320, 100]];  // where the hand goes between throws

async function keysOrClick(page, byMouse, key, x, y) {
  if (!byMouse) {
    await page.keyboard.press(key);
  } else {
    const point = await pagePoint(page, x, y);
    await page.mouse.move(point.x, point.y, { steps: kMotionSteps / 4 });
    await page.mouse.down();
    await page.mouse.up();
  }
  await settle(page);
}

async function play(browser, url, byMouse) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 750 } });
  await page.goto(`${url}?seed=7`);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  for (const key of ['x', '2', 'a', 'n', 'n', 'Enter', 'b', 'o', 'b', 'Enter', 'x', 'x', 'Enter', ' ']) {
    await page.keyboard.press(key);
    await settle(page);
  }
  let motionSeconds = 0;
  for (let i = 0; i < kRolls; i++) {
    if (byMouse) {
      // A second of motion over the board, in three strokes, then the click.
      for (const [x, y] of kWanderTo) {
        const point = await pagePoint(page, x, y);
        await page.mouse.move(point.x, point.y, { steps: kMotionSteps / 4 });
      }
      motionSeconds += 1;
    }
    await keysOrClick(page, byMouse, 'r', ...kRollButton);
  }
  const figures = await page.evaluate(async () => {
    const text = window.Module.braxRecording.text;
    const { encodeLink } = await import(new URL('link_codec.js', document.baseURI).href);
    return { recordingBytes: new TextEncoder().encode(text).length, linkChars: (await encodeLink(text)).length,
      lines: text.split('\n').filter((l) => l !== '' && !l.startsWith('#')).length };
  });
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
