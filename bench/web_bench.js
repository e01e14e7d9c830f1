// Figures of the browser edition, measured and printed (not a test):
//  - downloads: every file the server sends on a first visit, until the
//    service worker has kept the whole page, and any sent more than once
//    (a copy the browser holds and the server confirms is not sent again);
//  - size: every file of web/dist, raw and gzipped, and what the first visit
//    downloads, gzipped (the rest is fetched only when it is used: the
//    program with the computer, the perfect level's table, the modules the
//    page imports on demand);
//  - first frame: time from navigation start to the first frame on the canvas,
//    on a first visit and with the page in the service worker's cache;
//  - CPU: the tab while the title flashes, and idle while the setup screen and the board wait for input, as the busy
//    time of its main thread and as the CPU of every browser process, beside
//    the same browser showing an empty page; and on a phone with the key panel shown.
// Run by bench/web_bench.sh, which builds the page first.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const { kRepo, launch, site, settle } = require('../tests/web/browser.js');
const { serve, address } = require('../tests/web/serve.js');

const kDist = path.join(kRepo, 'web', 'dist');
const kLoads = 7;           // fresh page loads for the first-frame figure
const kIdleSeconds = 10;    // length of each idle measurement
const kBudgetKb = 100;      // a first visit's files, gzipped: manifest, icons and worker included
const kFirstFrameBudgetMs = 150;  // with the page cached
const kIdleBudgetPercent = 0.5;   // the main thread of the idle page, key panel shown
const kTitleBudgetPercent = 5;  // the title's palette steps: a lookup per pixel, about 30 frames a second

// Every file of web/dist with its size gzipped, and the sum of those a first visit downloaded (`sent`).
function sizes(sent) {
  let raw = 0;
  let gzipped = 0;
  console.log('size (web/dist):');
  for (const name of fs.readdirSync(kDist).sort()) {
    const data = fs.readFileSync(path.join(kDist, name));
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    if (sent.has(name)) {
      raw += data.length;
      gzipped += packed;
    }
    console.log(`  ${name.padEnd(22)} ${String(data.length).padStart(8)} B  gzip ${String(packed).padStart(7)} B` +
      `${sent.has(name) ? '' : '  (fetched only when it is used)'}`);
  }
  console.log(`  a first visit's ${sent.size} files ${String(raw).padStart(8)} B  gzip ${String(gzipped).padStart(7)} B = ` +
    `${(gzipped / 1024).toFixed(1)} KB (budget ${kBudgetKb} KB)`);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function firstFrameOf(page) {
  await page.waitForFunction(() => (window.Module?.braxIo?.stats.firstFrameMs ?? null) !== null);
  return page.evaluate(() => window.Module.braxIo.stats.firstFrameMs);
}

function report(what, times, budget) {
  console.log(`first frame after navigation start, ${what}, ${times.length} loads: median ${median(times).toFixed(1)} ms, ` +
    `min ${Math.min(...times).toFixed(1)}, max ${Math.max(...times).toFixed(1)}${budget ? ` (budget ${budget} ms)` : ''}`);
}

async function firstFrame(browser, url) {
  const fresh = [];
  for (let i = 0; i < kLoads; i++) {
    const context = await browser.newContext({ viewport: { width: 1000, height: 750 } });
    const page = await context.newPage();
    await page.goto(url);
    fresh.push(await firstFrameOf(page));
    await context.close();
  }
  report('first visit', fresh, 0);
  // One visit installs the worker; the loads after it come from its cache.
  const context = await browser.newContext({ viewport: { width: 1000, height: 750 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  const cached = [];
  for (let i = 0; i < kLoads; i++) {
    await page.reload();
    cached.push(await firstFrameOf(page));
  }
  report('page cached', cached, kFirstFrameBudgetMs);
  await context.close();
}

// What a first visit downloads: a server of our own counts every file it sends
// until the service worker has taken over the page, with its cache filled.
// Returns the names of the files sent.
async function firstVisitDownloads(browser) {
  const server = await serve([['/', kDist]]);
  const sent = new Map();  // the files sent whole (a 200), by name
  let confirmed = 0;       // copies the browser held, confirmed without being sent (a 304)
  server.on('request', (request, response) => response.on('finish', () => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
    if (response.statusCode === 200) sent.set(name, (sent.get(name) || 0) + 1);
    if (response.statusCode === 304) confirmed++;
  }));
  const context = await browser.newContext({ viewport: { width: 1000, height: 750 } });
  const page = await context.newPage();
  await page.goto(address(server));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  await context.close();
  server.close();
  let bytes = 0;
  let count = 0;
  for (const [name, times] of sent) {
    count += times;
    try {
      bytes += times * fs.statSync(path.join(kDist, name)).size;
    } catch { /* not a file of the page */ }
  }
  const twice = [...sent].filter(([, times]) => times > 1).map(([name, times]) => `${name} ${times} times`);
  const never = fs.readdirSync(kDist).filter((name) => !sent.has(name));
  console.log(`first visit downloads: ${count} files sent (${sent.size} different), ${(bytes / 1024).toFixed(1)} KB as stored, ` +
    `${confirmed} copies confirmed unsent; sent more than once: ${twice.length ? twice.join(', ') : 'none'}; ` +
    `not sent (fetched only when used): ${never.length ? never.join(', ') : 'none'}`);
  return new Set(sent.keys());
}

// CPU seconds (user + system) of every process descended from this one: the browser.
function browserCpuSeconds() {
  const ticks = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim());
  const parent = new Map();
  const cpu = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // ended meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(entry), Number(fields[1]));
    cpu.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticks);
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = pid; p > 1; p = parent.get(p)) {
      if (p === process.pid && pid !== process.pid) {
        total += seconds;
        break;
      }
      if (!parent.has(p)) break;
    }
  }
  return total;
}

// The tab's CPU over kIdleSeconds: the busy time of its main thread, and every browser process.
async function idle(page, what, budgetPercent = kIdleBudgetPercent, kind = 'idle CPU') {
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const busy = async () => (await session.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  await page.waitForTimeout(1000);  // let start-up work die down
  const busyBefore = await busy();
  const cpuBefore = browserCpuSeconds();
  const started = Date.now();
  await page.waitForTimeout(kIdleSeconds * 1000);
  const seconds = (Date.now() - started) / 1000;
  const mainThread = (await busy() - busyBefore) / seconds;
  const allProcesses = (browserCpuSeconds() - cpuBefore) / seconds;
  console.log(`${kind}, ${what}, over ${seconds.toFixed(1)} s: main thread ${(100 * mainThread).toFixed(2)}% ` +
    `of a core, all browser processes ${(100 * allProcesses).toFixed(2)}% (budget for the main thread ${budgetPercent}%)`);
}

async function main() {
  const server = await site();
  const browser = await launch();
  try {
    sizes(await firstVisitDownloads(browser));
    await firstFrame(browser, server.url);

    const blank = await browser.newPage();
    await blank.goto('about:blank');
    await idle(blank, 'empty page (the browser alone)');
    await blank.close();

    const page = await browser.newPage({ viewport: { width: 1000, height: 750 } });
    await page.goto(server.url);
    await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
    await idle(page, 'the title, its colours flashing', kTitleBudgetPercent, 'CPU');
    await page.keyboard.press('x');  // past the title to the setup screen, which waits for a key
    await settle(page);
    await idle(page, 'BRAX waiting on the setup screen');
    for (const key of ['2', 'a', 'Enter', 'b', 'Enter', 'x', 'x', 'Enter', 'Enter']) {
      await page.keyboard.press(key);  // two players, their order throws, on to the board
      await settle(page);
    }
    await idle(page, 'BRAX waiting on the board for a throw');
    await page.close();

    // A phone in portrait: the key panel shown, the board waiting for a throw.
    const phone = await browser.newContext({
      viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
    });
    const phonePage = await phone.newPage();
    await phonePage.goto(server.url);
    await phonePage.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
    await settle(phonePage);
    for (const name of ['Any key', '2', 'A', 'Enter', 'B', 'Enter', 'Any key', 'Any key', 'Any key', 'Any key']) {
      await phonePage.getByRole('button', { name, exact: true }).tap();
      await settle(phonePage);
    }
    if (!(await phonePage.isVisible('#keys'))) throw new Error('the key panel is not shown on the phone');
    await idle(phonePage, 'a phone (412x915) with the key panel shown, BRAX waiting on the board');
    await phone.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
