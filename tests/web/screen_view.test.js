// The page's two filters: sharp by default (the canvas shown holds the
// screen scaled by the largest whole factors that fit, every pixel repeated
// exactly, and the browser smooths the rest), nearest for exact pixels; the
// Pixels button switches them and the page remembers the choice, ?filter=
// chooses for one load.
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const { sharedBrowser, settle, canvasPixels } = require('./browser.js');

const shared = sharedBrowser();

async function open(context, query, viewport) {
  const page = await context.newPage();
  if (viewport) await page.setViewportSize(viewport);
  await page.goto(shared.server.url + query);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await page.keyboard.press('x');  // past the flashing title, to a still screen
  await settle(page);
  return page;
}

// What the screen's canvas shows: its size, the browser's scaling, the
// button, and its pixels.
async function shown(page) {
  const state = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const button = document.getElementById('filter');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return {
      width: canvas.width, height: canvas.height, boxWidth: box.width, boxHeight: box.height,
      rendering: getComputedStyle(canvas).imageRendering,
      label: button.textContent, pressed: button.getAttribute('aria-pressed'), pixels: btoa(binary),
    };
  });
  state.pixels = Buffer.from(state.pixels, 'base64');
  return state;
}

// Every pixel of the canvas shown is the screen's pixel at (x / fx, y / fy).
function assertWholeMultiple(state, screen, fx, fy) {
  assert.deepStrictEqual([state.width, state.height], [640 * fx, 350 * fy]);
  let differing = 0;
  for (let y = 0; y < state.height; y++) {
    for (let x = 0; x < state.width; x++) {
      const at = (y * state.width + x) * 4;
      const from = (Math.floor(y / fy) * 640 + Math.floor(x / fx)) * 4;
      if (state.pixels.readUInt32LE(at) !== screen.readUInt32LE(from)) differing++;
    }
  }
  assert.strictEqual(differing, 0, `${differing} pixels are not the screen's pixel repeated ${fx} x ${fy}`);
}

test('sharp by default: the largest whole factors that fit, the rest smoothed by the browser', { timeout: 60000 }, async () => {
  const context = await shared.browser.newContext();
  for (const viewport of [{ width: 1000, height: 750 }, { width: 1400, height: 1100 }]) {
    const page = await open(context, '', viewport);
    const state = await shown(page);
    const fx = Math.floor(state.boxWidth / 640);
    const fy = Math.floor(state.boxHeight / 350);
    assert.ok(fy >= 2, `the page is large enough for a factor: ${state.boxWidth}x${state.boxHeight}`);
    assertWholeMultiple(state, await canvasPixels(page), Math.max(fx, 1), fy);
    assert.strictEqual(state.rendering, 'auto');
    assert.deepStrictEqual([state.label, state.pressed], ['Pixels: sharp', 'false']);
    await page.close();
  }
  await context.close();
});

test('nearest shows the screen as it is, pixelated; the button switches and is remembered, ?filter= is for one load',
  { timeout: 60000 }, async () => {
    const context = await shared.browser.newContext({ viewport: { width: 1000, height: 750 } });
    let page = await open(context, '?filter=nearest');
    let state = await shown(page);
    assertWholeMultiple(state, await canvasPixels(page), 1, 1);
    assert.match(state.rendering, /^(pixelated|crisp-edges)$/);
    assert.deepStrictEqual([state.label, state.pressed], ['Pixels: nearest', 'true']);
    await page.close();
    // ?filter= was not remembered; the button's choice is.
    page = await open(context, '');
    assert.strictEqual((await shown(page)).label, 'Pixels: sharp');
    await page.click('#filter');
    state = await shown(page);
    assert.deepStrictEqual([state.label, state.pressed, state.width], ['Pixels: nearest', 'true', 640]);
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.reload();
    await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
    assert.strictEqual((await shown(page)).label, 'Pixels: nearest');
    await page.close();
    page = await open(context, '?filter=blurry');
    assert.strictEqual(await page.textContent('#notice'), '?filter=blurry not used: the filters are sharp and nearest.');
    assert.strictEqual((await shown(page)).label, 'Pixels: nearest');
    await page.close();
    await context.close();
  });
