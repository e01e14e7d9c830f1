// A click lands on the screen pixel the page shows under it. At page sizes
// that are not whole multiples of the screen, the pixels shown on the canvas
// are found in a screenshot of the page (in device pixels), and a click on the
// first or last device pixel of ROLL's inside throws the dice, while one on
// the device pixel next to it, which shows ROLL's frame, does nothing. With
// the sharp filter a device pixel on an edge mixes two screen pixels: it
// shows the one whose colour it is nearest.
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const { sharedBrowser, settle, canvasPixels } = require('./browser.js');
const { decodePng } = require('./png.js');

// ROLL's frame is x 99 and 145, y 20 and 37; its inside is light blue next to
// the frame's grey all the way round (a click on the frame is outside: strict bounds).
const kFrame = [85, 85, 85];
const kInside = [170, 170, 255];
const kBoard = [0, 170, 170];  // the cyan around the frame above and to the left
const kInsideLeft = 100, kInsideRight = 144, kInsideTop = 21, kInsideBottom = 36;
const kToBoard = ['x', '2', 'a', 'Enter', 'b', 'Enter', 'x', 'x', 'Enter', ' '];

const shared = sharedBrowser();

async function openBoard(viewport, deviceScaleFactor, filter) {
  const page = await shared.browser.newPage({ viewport, deviceScaleFactor });
  await page.goto(`${shared.server.url}?seed=7&filter=${filter}`);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  for (const key of kToBoard) {
    await page.keyboard.press(key);
    await settle(page);
  }
  return page;
}

// The device pixels that show ROLL's inside, found on the screenshot: along
// a device row through screen row 22 and a device column through screen
// column 101, the first and last pixels of the inside's colour inside the frame.
async function insideOnScreenshot(page, ratio) {
  const shot = decodePng(await page.screenshot());
  const box = await page.locator('#screen').boundingBox();
  // Each device pixel as the one of the three colours it is nearest.
  const colour = (x, y) => {
    const rgb = shot.rgba.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3);
    const distance = (c) => c.reduce((sum, v, i) => sum + (v - rgb[i]) ** 2, 0);
    return [kFrame, kInside, kBoard].reduce((best, c) => (distance(c) < distance(best) ? c : best));
  };
  const same = (a, b) => a === b;
  const row = Math.floor((box.y + 22.5 * box.height / 350) * ratio);
  const column = Math.floor((box.x + 101.5 * box.width / 640) * ratio);
  const span = (at, from, to) => {
    let first = -1, last = -1;
    for (let p = from; p <= to; p++) {
      if (same(at(p), kInside)) {
        if (first < 0) first = p;
        last = p;
      }
    }
    assert.ok(first > from && same(at(first - 1), kFrame) && same(at(last + 1), kFrame), 'the frame is beside the inside');
    return [first, last];
  };
  const [left, right] = span((x) => colour(x, row), Math.floor((box.x + 98 * box.width / 640) * ratio),
    Math.ceil((box.x + 146 * box.width / 640) * ratio));
  const [top, bottom] = span((y) => colour(column, y), Math.floor((box.y + 19 * box.height / 350) * ratio),
    Math.ceil((box.y + 38 * box.height / 350) * ratio));
  return { left, right, top, bottom };
}

// Clicks the middle of device pixel (x, y); true when the click threw the dice.
async function clickThrows(page, ratio, x, y) {
  const before = await canvasPixels(page);
  await page.mouse.click((x + 0.5) / ratio, (y + 0.5) / ratio);
  await settle(page);
  return !before.equals(await canvasPixels(page));
}

const kSizes = [
  { viewport: { width: 1001, height: 800 }, ratio: 1 },
  { viewport: { width: 873, height: 700 }, ratio: 1 },
  { viewport: { width: 1333, height: 1050 }, ratio: 1 },
  { viewport: { width: 901, height: 720 }, ratio: 1.5 },
];

for (const [{ viewport, ratio }, filter] of [...kSizes.map((size) => [size, 'nearest']),
  [kSizes[0], 'sharp'], [kSizes[3], 'sharp']]) {
  test(`at ${viewport.width}x${viewport.height} (pixel ratio ${ratio}), ${filter}, a click hits the pixel shown`,
    { timeout: 60000 }, async () => {
      // Top left: the frame's pixels left of and above the corner do nothing, the corner throws.
      let page = await openBoard(viewport, ratio, filter);
      let inside = await insideOnScreenshot(page, ratio);
      assert.strictEqual(await clickThrows(page, ratio, inside.left - 1, inside.top), false, 'left of the inside');
      assert.strictEqual(await clickThrows(page, ratio, inside.left, inside.top - 1), false, 'above the inside');
      assert.strictEqual(await clickThrows(page, ratio, inside.left, inside.top), true,
        `screen pixel (${kInsideLeft}, ${kInsideTop})`);
      await page.close();
      // Bottom right, on a fresh board.
      page = await openBoard(viewport, ratio, filter);
      inside = await insideOnScreenshot(page, ratio);
      assert.strictEqual(await clickThrows(page, ratio, inside.right + 1, inside.bottom), false, 'right of the inside');
      assert.strictEqual(await clickThrows(page, ratio, inside.right, inside.bottom + 1), false, 'below the inside');
      assert.strictEqual(await clickThrows(page, ratio, inside.right, inside.bottom), true,
        `screen pixel (${kInsideRight}, ${kInsideBottom})`);
      await page.close();
    });
}
