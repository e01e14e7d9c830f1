// What the browser test and the benchmark share: starting Debian's Chromium
// through playwright-core (never a downloaded browser), serving the page, and
// reading the page's canvas and host figures.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const { chromium } = require('playwright-core');
const { serve, address } = require('./serve.js');

const kRepo = path.resolve(__dirname, '..', '..');
const kChromiumFlags = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];

// BRAX_CHROMIUM, else chromium (or chromium-browser) on the PATH.
function chromiumPath() {
  if (process.env.BRAX_CHROMIUM) return process.env.BRAX_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch { /* not here */ }
    }
  }
  throw new Error('no chromium on the PATH; install Debian\'s chromium or set BRAX_CHROMIUM');
}

function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: kChromiumFlags });
}

// The page's address: BRAX_WEB_URL from the test suite's server, or a server
// of our own for web/dist (at /), the host probe (at /probe/) and the page's
// modules as written (at /source/: the shipped page has them bundled into
// one, so a test that uses one module on its own imports it from there).
async function site() {
  if (process.env.BRAX_WEB_URL) return { url: process.env.BRAX_WEB_URL, close: () => {} };
  const server = await serve([
    ['/', path.join(kRepo, 'web', 'dist')],
    ['/probe/', path.join(kRepo, 'build-web', 'probe')],
    ['/source/', path.join(kRepo, 'web')],
  ]);
  return { url: address(server), close: () => server.close() };
}

// For a test file: the browser and the page's address, started before its
// tests and closed after them, and a scratch folder of its own.
function sharedBrowser() {
  const shared = {};
  test.before(async () => {
    shared.server = await site();
    shared.browser = await launch();
    shared.scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'brax-web-'));
  });
  test.after(async () => {
    await shared.browser.close();
    shared.server.close();
    fs.rmSync(shared.scratch, { recursive: true, force: true });
  });
  return shared;
}

// Waits until the program has polled 10 times in a row without finding
// anything new, as the script host does before each step, or has ended.
async function settle(page) {
  await page.waitForFunction(() => window.Module?.braxIo?.ended || window.Module?.braxIo?.stats.idlePolls >= 10, null,
    { timeout: 20000, polling: 10 });
}

// The screen's pixels on the page as RGBA bytes (640 x 350 x 4), before they are scaled.
async function canvasPixels(page) {
  const text = await page.evaluate(() => {
    const frame = window.Module.braxIo.view.frame;  // the screen as put on the page, before scaling
    const data = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(binary);
  });
  return Buffer.from(text, 'base64');
}

// The page coordinates of the middle of screen pixel (x, y) at the canvas's present size.
async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 350 };
}

async function clickScreen(page, x, y) {
  const point = await pagePoint(page, x, y);
  await page.mouse.click(point.x, point.y);
}

module.exports = { kRepo, launch, site, sharedBrowser, settle, canvasPixels, pagePoint, clickScreen };
