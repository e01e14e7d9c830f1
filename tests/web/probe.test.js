// The browser host on its own, driven through the probe program
// (platform/web/probe_main.cpp), which reports every key as readKey returns
// it and every change of the mouse reading.
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const { sharedBrowser, settle, canvasPixels, pagePoint } = require('./browser.js');

const shared = sharedBrowser();

async function openProbe(query = '', viewport = { width: 1000, height: 750 }) {
  const page = await shared.browser.newPage({ viewport });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(shared.server.url + 'probe/' + query);
  await page.waitForFunction(() => (window.Module.braxProbeLog || []).includes('ready'));
  await settle(page);
  return { page, errors };
}

async function logSince(page, start) {
  return page.evaluate((from) => window.Module.braxProbeLog.slice(from), start);
}
async function logLength(page) {
  return page.evaluate(() => window.Module.braxProbeLog.length);
}

test('keys reach readKey as the PC gives them', { timeout: 60000 }, async () => {
  const { page, errors } = await openProbe();
  const cases = [
    ['a', 'key 97'], ['Shift+Z', 'key 90'], ['5', 'key 53'], [' ', 'key 32'],
    ['Backspace', 'key 8'], ['Enter', 'key 13'], ['Escape', 'key 27'],
    ['ArrowUp', 'key 0 72'], ['ArrowDown', 'key 0 80'], ['ArrowLeft', 'key 0 75'], ['ArrowRight', 'key 0 77'],
    ['Home', 'key 0 71'], ['End', 'key 0 79'], ['PageUp', 'key 0 73'], ['PageDown', 'key 0 81'],
    ['Insert', 'key 0 82'], ['Delete', 'key 0 83'], ['F3', 'key 0 61'], ['F10', 'key 0 68'],
  ];
  // F1 is the page's hint key, as in the window (coach.test.js): it asks the coach, which reloads this page.
  for (const [press, expected] of cases) {
    const start = await logLength(page);
    await page.keyboard.press(press === ' ' ? 'Space' : press);
    await settle(page);
    const keys = (await logSince(page, start)).filter((line) => line.startsWith('key'));
    assert.deepStrictEqual(keys, [expected], `pressing ${press}`);
  }
  // A shortcut with Ctrl stays the browser's, and so do Tab (it moves the
  // focus through the page's controls) and F2 (the page's recap): they reach no readKey.
  for (const press of ['Control+b', 'Tab', 'F2']) {
    const start = await logLength(page);
    await page.keyboard.press(press);
    await settle(page);
    assert.deepStrictEqual((await logSince(page, start)).filter((l) => l.startsWith('key')), [], `pressing ${press}`);
  }
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('keys the game uses do not scroll or move the focus; F5 stays the browser\'s', { timeout: 30000 }, async () => {
  const { page } = await openProbe();
  // Only listen for F5, without letting it reload the page under the test.
  const f5Kept = await page.evaluate(() => {
    const event = new KeyboardEvent('keydown', { key: 'F5', cancelable: true, bubbles: true });
    return window.dispatchEvent(event);  // true: nobody prevented the default
  });
  await page.evaluate(() => {
    window.defaultsKept = [];
    window.addEventListener('keydown', (event) => { if (!event.defaultPrevented) window.defaultsKept.push(event.key); });
  });
  for (const key of ['r', 'Space', 'ArrowDown', 'PageDown', 'Backspace', 'Enter']) await page.keyboard.press(key);
  assert.deepStrictEqual(await page.evaluate(() => window.defaultsKept), []);
  assert.strictEqual(f5Kept, true);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.close();
});

test('a click that goes down and up between two polls is still seen', { timeout: 30000 }, async () => {
  const { page } = await openProbe();
  const start = await logLength(page);
  // Both edges in one task, so the program cannot poll between them.
  await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const at = { clientX: box.left + 300.5 * box.width / 640, clientY: box.top + 200.5 * box.height / 350, bubbles: true, pointerId: 1, isPrimary: true };
    canvas.dispatchEvent(new PointerEvent('pointerdown', { ...at, button: 0, buttons: 1 }));
    canvas.dispatchEvent(new PointerEvent('pointerup', { ...at, button: 0, buttons: 0 }));
  });
  await settle(page);
  assert.deepStrictEqual(await logSince(page, start), ['mouse 1 300 200', 'mouse 0 300 200']);
  await page.close();
});

test('real clicks map to screen pixels at a scaled size, and the pointer follows', { timeout: 30000 }, async () => {
  for (const query of ['', '?square=1']) {
    const { page } = await openProbe(query);
    const box = await page.locator('#screen').boundingBox();
    const aspect = query ? 640 / 350 : 4 / 3;
    assert.ok(Math.abs(box.width / box.height - aspect) < 0.01, `shape ${box.width}x${box.height} for "${query}"`);
    assert.ok(box.width > 640, 'the screen is scaled up to the page');
    for (const [x, y, button] of [[150, 125, 'left'], [639, 349, 'right'], [0, 0, 'middle']]) {
      const start = await logLength(page);
      const point = await pagePoint(page, x, y);
      await page.mouse.move(point.x, point.y);
      await page.mouse.down({ button });
      await settle(page);
      await page.mouse.up({ button });
      await settle(page);
      const bit = { left: 1, right: 2, middle: 4 }[button];
      const lines = await logSince(page, start);
      assert.ok(lines.includes(`mouse ${bit} ${x} ${y}`), `${button} down at (${x}, ${y}): ${lines}`);
      assert.strictEqual(lines[lines.length - 1], `mouse 0 ${x} ${y}`);
      // The arrow's tip sits on the pointer's pixel.
      const pointer = await page.locator('#pointer').boundingBox();
      const tip = await pagePoint(page, x, y);
      assert.ok(Math.abs(pointer.x - (tip.x - 0.5 * box.width / 640)) < 1 && Math.abs(pointer.y - (tip.y - 0.5 * box.height / 350)) < 1,
        `pointer at ${pointer.x},${pointer.y} for (${x}, ${y})`);
    }
    await page.close();
  }
});

test('the canvas shows the screen through the palette', { timeout: 30000 }, async () => {
  const { page } = await openProbe();
  const pixels = await canvasPixels(page);
  const at = (x, y) => [...pixels.subarray((y * 640 + x) * 4, (y * 640 + x) * 4 + 4)];
  // setTextColour(14, 1) put display colour 1 into entry 0; the block is attribute 4.
  assert.deepStrictEqual(at(50, 60), [0, 0, 170, 255]);
  assert.deepStrictEqual(at(100, 100), [170, 0, 0, 255]);
  assert.deepStrictEqual(at(199, 149), [170, 0, 0, 255]);
  assert.deepStrictEqual(at(200, 149), [0, 0, 170, 255]);
  // The system cursor is hidden over the canvas: the arrow stands for it.
  assert.strictEqual(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).cursor), 'none');
  await page.close();
});

test('the sound button mutes and unmutes, and the keys still go to the game', { timeout: 30000 }, async () => {
  const { page } = await openProbe();
  await page.click('#sound');
  assert.strictEqual(await page.textContent('#sound'), 'Sound: off');
  assert.strictEqual(await page.getAttribute('#sound', 'aria-pressed'), 'false');
  assert.strictEqual(await page.evaluate(() => window.Module.braxIo.speaker.muted), true);
  assert.strictEqual(await page.evaluate(() => window.Module.braxIo.speaker.gain.gain.value), 0);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
  const start = await logLength(page);
  await page.keyboard.press('Enter');  // goes to the game, not to the button
  await settle(page);
  assert.deepStrictEqual((await logSince(page, start)).filter((l) => l.startsWith('key')), ['key 13']);
  assert.strictEqual(await page.textContent('#sound'), 'Sound: off');
  await page.click('#sound');
  assert.strictEqual(await page.textContent('#sound'), 'Sound: on');
  assert.ok(await page.evaluate(() => window.Module.braxIo.speaker.gain.gain.value) > 0);
  await page.close();
});
