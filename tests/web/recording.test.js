// The page keeps the game: a reload brings it back to the same screen and it
// goes on; the Share link opens the same game in a new browser; the
// downloaded recording gives the same screen in the script host; and every
// bad input (a link with junk, one too long, a corrupted saved game, a
// recording of another version, storage full or off) is one line, after
// which the page still plays a new game; a saved game's numbers read as the
// script host reads them; and a game brought back keeps the program's clock
// on time for the tones that follow.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const { sharedBrowser, settle, canvasPixels } = require('./browser.js');
const { openPage, press, toMiddleOfATurn, recordingLine: line, playsANewGame } = require('./game_steps.js');
const { runScriptHost, tryScriptHost, scriptHostVersion } = require('./script_host.js');
const { decodePng } = require('./png.js');
const { assertSamePixels } = require('./pixels.js');

// Seed 7 throws 2 2 3 3 4 5 first (tests/e2e/window_game.brax): the 5 scores, so the turn goes on.
const kSeeded = (url) => `${url}?seed=7`;
const shared = sharedBrowser();

test('a reload brings the game back to the same screen, and it goes on', { timeout: 120000 }, async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1000, height: 750 } });
  const page = await openPage(context, kSeeded(shared.server.url));
  await toMiddleOfATurn(page);
  const before = await canvasPixels(page);
  await page.reload();
  await page.waitForFunction(() => (window.Module?.braxRecording?.resumeMs ?? null) !== null);
  await settle(page);
  assertSamePixels(await canvasPixels(page), { width: 640, height: 350, rgba: before }, 'after the reload');
  assert.match(await line(page), /^The game was brought back where it was left \(\d+ inputs replayed\)\.$/);
  assert.ok(await page.locator('#afresh').isVisible(), 'a button to start afresh');
  const resumeMs = await page.evaluate(() => window.Module.braxRecording.resumeMs);
  console.log(`# resume: ${resumeMs.toFixed(0)} ms from the page's start to the game back`);
  // It goes on: the 5 at position 6 is taken.
  await press(page, '6');
  assert.ok(!before.equals(await canvasPixels(page)), 'the game goes on after the reload');
  // Start afresh: a new game from the title.
  await page.locator('#afresh').click();
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  assert.ok(await page.locator('#recording-line').isHidden());
  await playsANewGame(page);
  await context.close();
});

test('the Share link opens the same game in a new browser, the download in the script host', { timeout: 120000 }, async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1000, height: 750 }, acceptDownloads: true });
  const page = await openPage(context, kSeeded(shared.server.url));
  await toMiddleOfATurn(page);
  const shown = await canvasPixels(page);
  await page.locator('#game-menu-toggle').click();
  await page.locator('#share').click();
  await page.waitForFunction(() => document.getElementById('share-link').value !== '');
  const link = await page.locator('#share-link').inputValue();
  console.log(`# link: ${link.length - link.indexOf('#') - 1} characters after the #`);
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#download').click()]);
  const file = path.join(shared.scratch, 'page.brax');
  await download.saveAs(file);
  console.log(`# recording: ${fs.statSync(file).size} bytes`);

  const other = await shared.browser.newContext({ viewport: { width: 800, height: 600 } });
  const opened = await openPage(other, link);
  await opened.waitForFunction(() => (window.Module?.braxRecording?.resumeMs ?? null) !== null);
  await settle(opened);
  assertSamePixels(await canvasPixels(opened), { width: 640, height: 350, rgba: shown }, 'the shared link');
  assert.match(await line(opened), /^The game was brought back from the link \(\d+ inputs replayed\)\.$/);
  await other.close();

  const shot = path.join(shared.scratch, 'page.png');
  fs.appendFileSync(file, `shot ${shot}\n`);
  runScriptHost(['--script', file]);
  assertSamePixels(shown, decodePng(fs.readFileSync(shot)), 'the downloaded recording in the script host');
  await context.close();
});

test('every bad input is one line, and the page still plays a new game', { timeout: 180000 }, async () => {
  const version = scriptHostVersion();
  const cases = [
    { what: 'junk after the #', address: (url) => `${url}#hello`,
      says: 'The link could not be read: what follows the # is not a game of this page. A new game starts.' },
    { what: 'a corrupted link', address: (url) => `${url}#r1:AAAA`, says: /^The link could not be read: / },
    { what: 'a link too long', address: (url) => `${url}#r1:${'A'.repeat(70000)}`,
      says: /^The link could not be read: it is too long \(70003 characters; a link of this page holds at most 65536\)/ },
    { what: 'a saved game cut short', saved: `recording 1 ${version}\nseed 3\nat 12 ke`,
      says: /^The saved game could not be played \(the saved game:3: at: 'ke' cannot be tied to a poll .*\)\. A new game starts\.$/ },
    { what: 'a hand-edited saved game', saved: `recording 1 ${version}\nseed 3\nat 900 key x\nat 800 key y\n`,
      says: /^The saved game could not be played \(the saved game:4: at 800: comes before/ },
    { what: 'a saved game of another version', saved: 'recording 1 0.1\nseed 3\nat 12 key x\n',
      says: /^The saved game could not be played \(the saved game:1: recorded by brax 0\.1; this is brax / },
    { what: 'a saved game that goes another way', saved: `recording 1 ${version}\nseed 3\nat 900 key x\nat 950 check 00000000\n`,
      says: /^The saved game went another way when replayed \(the saved game:4: the replay went another way: at poll 950 .*\)\. A new game started\.$/ },
    { what: 'storage that is full', full: true,
      says: /^The browser's storage for this page is full: the game goes on, but a reload brings it back only as far as it was kept/ },
    { what: 'storage that is off', off: true,
      says: 'This browser keeps nothing for this page (its storage is off): a reload will lose the game.' },
  ];
  for (const c of cases) {
    const context = await shared.browser.newContext({ viewport: { width: 1000, height: 750 } });
    await context.addInitScript(({ saved, full, off }) => {
      if (saved !== undefined && !sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('brax.recording', saved);
      }
      if (full) {
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
          if (key.startsWith('brax.game.')) throw new DOMException('full', 'QuotaExceededError');
          return setItem.call(this, key, value);
        };
      }
      if (off) Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('off', 'SecurityError'); } });
    }, { saved: c.saved, full: c.full, off: c.off });
    const page = await openPage(context, c.address ? c.address(shared.server.url) : shared.server.url);
    await page.waitForFunction(() => !document.getElementById('recording-line').hidden);
    const text = await line(page);
    if (typeof c.says === 'string') assert.strictEqual(text, c.says, c.what);
    else assert.match(text, c.says, c.what);
    await playsANewGame(page);
    await context.close();
  }
});

// The page reads a decimal number with the browser's own reader, the script
// host with C's: both give the same value or the same reason, at each edge
// of what a double holds (a value is read, then refused as not recorded input).
test('a saved game\'s random values are read as the script host reads them', { timeout: 120000 }, async () => {
  const version = scriptHostVersion();
  const kValues = ['0.5', '-0', '0.9999999999999999', '0.99999999999999999', '.99999999999999999', '4.9e-324',
    '3e-324', '2e-324', '1e-310', '1e-400', '-1e-400', '1e400', '1.5', '-0.0', '00.25e1'];
  const context = await shared.browser.newContext({ viewport: { width: 1000, height: 750 } });
  const page = await openPage(context, shared.server.url);
  for (const value of kValues) {
    const script = path.join(shared.scratch, 'random.script');
    fs.writeFileSync(script, `random ${value}\n`);
    const run = tryScriptHost(['--script', script]);
    const reason = run.status === 0 ? null : run.stderr.match(/random: .*/)[0];
    await page.evaluate((text) => localStorage.setItem('brax.game.' + sessionStorage.getItem('brax.tab'), text),
      `recording 1 ${version}\nseed 3\nrandom ${value}\n`);
    await page.reload();
    await page.waitForFunction(() => !document.getElementById('recording-line').hidden);
    const said = await line(page);
    if (reason === null) assert.match(said, /:3: not recorded input/, `${value}: read as a value`);
    else assert.ok(said.includes(reason), `${value}: ${said} against the script host's ${reason}`);
  }
  await context.close();
});

// A game brought back replays its busts in silence and at once; the program's
// clock moves over their tones and pauses as the script host's does, so the
// next bust sounds as soon after its throw as one in a game played straight
// through, not after the replayed tones' length of silence (2.8 s each).
test('after a game with a bust is brought back, the next bust sounds right after its throw', { timeout: 120000 }, async () => {
  // Seed 7: ANN accepts 500, BOB busts on his fourth throw, ANN busts on her fifth.
  const kToBobsBust = ['k', '2', 'a', 'n', 'n', 'Enter', 'b', 'o', 'b', 'Enter', 'k', 'k', 'k', 'k',
    'r', '6', 'r', '1', '2', '4', 'r', '1', '2', 'r', '5', '6', 'a', 'r', '1', '2', '5', 'r', '3', 'r', '1', 'r'];
  const kToAnnsLastThrow = ['r', '1', 'r', '1', '2', '5', 'r', '1'];
  const context = await shared.browser.newContext({ viewport: { width: 1000, height: 750 } });
  const page = await openPage(context, kSeeded(shared.server.url));
  // Program time from the throw's key (its @MS in the recording) to the first tone placed after it.
  const keepTones = () => page.evaluate(() => {
    window.tonesAt = [];
    const io = window.Module.braxIo;
    const place = io.placeTone.bind(io);
    io.placeTone = (startMs, durationMs) => { window.tonesAt.push(startMs); return place(startMs, durationMs); };
  });
  const bustAfterKey = async () => {
    await page.waitForFunction(() => window.tonesAt.length > 0);
    return page.evaluate(() => {
      const keyLine = window.Module.braxRecording.text.trimEnd().split('\n').filter((l) => / key r$/.test(l)).pop();
      return window.tonesAt[0] - Number(keyLine.match(/@(\d+) /)[1]);
    });
  };
  await keepTones();
  await press(page, ...kToBobsBust);
  const straightThrough = await bustAfterKey();
  await press(page, ...kToAnnsLastThrow);
  await page.reload();
  await page.waitForFunction(() => (window.Module?.braxRecording?.resumeMs ?? null) !== null);
  await settle(page);
  await keepTones();
  await press(page, 'r');
  const broughtBack = await bustAfterKey();
  assert.match((await page.$$eval('#narration p', (ps) => ps.map((p) => p.textContent))).join('\n'), /ANN throws 3: no die scores\. Bust/);
  console.log(`# bust's first tone after its throw: ${straightThrough.toFixed(0)} ms played straight through, ` +
    `${broughtBack.toFixed(0)} ms after the game was brought back`);
  assert.ok(Math.abs(broughtBack - straightThrough) < 500,
    `${broughtBack.toFixed(0)} ms after the game was brought back against ${straightThrough.toFixed(0)} ms straight through`);
  await context.close();
});
