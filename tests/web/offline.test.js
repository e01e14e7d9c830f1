// Installing and playing offline: the service worker keeps the page, a
// reload with the network off still plays, a new version of the page
// replaces the old cache, and the manifest names icons that exist at the
// sizes it says. Without a worker (blocked, or a page opened from a file)
// the page still plays or says what it needs.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const { kRepo, sharedBrowser, settle } = require('./browser.js');
const { serve, address } = require('./serve.js');

const kDist = path.join(kRepo, 'web', 'dist');

const shared = sharedBrowser();

async function waitForWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
    null, { timeout: 20000 });
}

// Title, two players and their order throws, on to the board; two pixels of what shows then.
async function playToBoard(page) {
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  for (const key of ['x', '2', 'a', 'Enter', 'b', 'Enter', 'x', 'x', 'Enter', 'Enter']) {
    await page.keyboard.press(key);
    await settle(page);
  }
  // The board's score panel has its heading in the top row of text.
  return page.evaluate(() => {
    const frame = window.Module.braxIo.view.frame;  // the screen before it is scaled
    const data = frame.getContext('2d').getImageData(0, 0, 640, 350).data;
    const at = (x, y) => Array.from(data.subarray((y * 640 + x) * 4, (y * 640 + x) * 4 + 3));
    return { roll: at(122, 28), corner: at(639, 349) };
  });
}

test('after one visit the page reloads and plays with the network off', { timeout: 60000 }, async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1000, height: 750 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(shared.server.url + '?seed=3');
  await waitForWorker(page);
  const online = await playToBoard(page);
  await context.setOffline(true);
  await page.reload();
  assert.strictEqual(await page.evaluate(() => navigator.onLine), false);
  assert.deepStrictEqual(await playToBoard(page), online, 'the same board as online');
  assert.notDeepStrictEqual(online.roll, online.corner, 'the board was drawn');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('a new version of the page replaces the old cache on the next visit', { timeout: 60000 }, async () => {
  // A copy of the page of our own, to be changed under the browser.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'brax-offline-'));
  fs.cpSync(kDist, folder, { recursive: true });
  const own = await serve([['/', folder]]);
  const context = await shared.browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(address(own));
    await waitForWorker(page);
    const firstCaches = await page.evaluate(() => caches.keys());
    assert.strictEqual(firstCaches.length, 1);

    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>BRAX</title>', '<title>BRAX next</title>'));
    const worker = path.join(folder, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/brax-[0-9a-f]+(['"])/, 'brax-next$1'));

    await page.reload();  // still the cached page, but the browser finds the new worker
    for (let tries = 0; (await page.evaluate(() => caches.keys())).join() !== 'brax-next'; tries++) {
      assert.ok(tries < 200, 'the new worker has replaced the old cache within 20 s');
      await page.waitForTimeout(100);
    }
    await page.reload();
    assert.strictEqual(await page.title(), 'BRAX next');
  } finally {
    await context.close();
    own.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the manifest installs a standalone app with icons of the sizes it names', { timeout: 30000 }, async () => {
  const page = await shared.browser.newPage();
  await page.goto(shared.server.url);
  const manifest = await page.evaluate(async () => {
    const href = document.querySelector('link[rel="manifest"]').href;
    const response = await fetch(href);
    return { href, type: response.headers.get('content-type'), body: await response.json() };
  });
  const body = manifest.body;
  assert.strictEqual(body.name, 'BRAX');
  assert.strictEqual(body.short_name, 'BRAX');
  assert.strictEqual(body.display, 'standalone');
  assert.strictEqual(new URL(body.start_url, manifest.href).href, shared.server.url);
  assert.match(body.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(body.background_color, /^#[0-9a-f]{6}$/);
  assert.strictEqual(await page.getAttribute('meta[name="theme-color"]', 'content'), body.theme_color);
  const wanted = ['192x192 any', '512x512 any', '512x512 maskable'];
  const offered = body.icons.flatMap((icon) => icon.purpose.split(' ').map((purpose) => `${icon.sizes} ${purpose}`));
  for (const want of wanted) assert.ok(offered.includes(want), `an icon ${want}`);
  // Every icon named, and the home screen icon of Safari, exists and is the size it says.
  const icons = [...body.icons, { src: await page.getAttribute('link[rel="apple-touch-icon"]', 'href'), sizes: '192x192' }];
  for (const icon of icons) {
    const size = await page.evaluate(async (src) => {
      const response = await fetch(new URL(src, document.baseURI));
      if (!response.ok) return `HTTP ${response.status}`;
      const bitmap = await createImageBitmap(await response.blob());
      return `${bitmap.width}x${bitmap.height}`;
    }, icon.src);
    assert.strictEqual(size, icon.sizes, icon.src);
  }
  await page.close();
});

test('without a service worker the page still plays; from a file it says what it needs', { timeout: 60000 }, async () => {
  const blocked = await shared.browser.newContext({ serviceWorkers: 'block', viewport: { width: 1000, height: 750 } });
  const page = await blocked.newPage();
  await page.goto(shared.server.url);
  const board = await playToBoard(page);
  assert.notDeepStrictEqual(board.roll, board.corner, 'the board was drawn');
  await blocked.close();

  const local = await shared.browser.newPage();
  await local.goto('file://' + path.join(kDist, 'index.html'));
  await local.waitForSelector('#status', { state: 'visible' });
  assert.match(await local.textContent('#status'), /web server.*python3 -m http\.server/);
  await local.waitForTimeout(500);  // the program's failed load must not replace the line
  assert.match(await local.textContent('#status'), /web server/);
  await local.close();
});
