// The page on a phone: headless Chromium with a phone's screen, touch and no
// keyboard, in portrait and in landscape. A whole game for two is played
// with taps only, on the canvas and on the page's own keys, and at each
// checkpoint the canvas must equal the script host's screenshot of the same
// input with the same dice (?seed=7 and --seed 7).
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const { sharedBrowser, settle, canvasPixels, pagePoint } = require('./browser.js');
const { runScriptHost } = require('./script_host.js');
const { decodePng } = require('./png.js');
const { assertSamePixels } = require('./pixels.js');

const kSeed = 7;
const kPhones = {
  portrait: { width: 412, height: 915 },
  landscape: { width: 915, height: 412 },
};
// Phones from the smallest in use up, held either way: 320x568 is the
// smallest iPhone still about, 360x640 and 375x667 small Androids and
// iPhones, 568x320 the smallest held sideways.
const kSmallPhones = [
  { width: 320, height: 568 }, { width: 360, height: 640 }, { width: 375, height: 667 }, { width: 568, height: 320 },
];
// Where a README picture of the page goes when BRAX_PHONE_PICTURES names a folder.
const kPictures = process.env.BRAX_PHONE_PICTURES;

const shared = sharedBrowser();

function phoneContext(viewport) {
  return shared.browser.newContext({ viewport, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
}

// One step, given once for the page and once for the script host. A tap on
// the screen is a press the program sees once and then a release: in the
// script a press and, once the program has settled, the release.
const tap = (x, y) => ({
  script: `move ${x} ${y}\ndown\nup`,
  play: async (page) => {
    const point = await pagePoint(page, x, y);
    await page.touchscreen.tap(point.x, point.y);
  },
});
// A tap on one of the page's keys, which gives the PC key `scriptKey`.
const panel = (name, scriptKey) => ({
  script: `key ${scriptKey}`,
  play: (page) => page.getByRole('button', { name, exact: true }).tap(),
});
const letters = (text) => [...text].map((c) => panel(c, c));
// A tap on a key, and the phone turned at once, while the program answers it.
const panelThenTurn = (name, scriptKey) => ({
  script: `key ${scriptKey}`,
  play: async (page) => {
    await page.getByRole('button', { name, exact: true }).tap();
    const { width, height } = page.viewportSize();
    await page.setViewportSize({ width: height, height: width });
  },
});
const checkpoint = (name) => ({ checkpoint: name });

const kRoll = [122, 28];
const kAccept = [227, 28];
const kQuit = [491, 308];
const kNo = [280, 297];
const marker = (place) => [20, 40 * place + 25];  // the strip beside a die's place

// With this seed: Ann opens with 500 over two throws and a hot dice, Bob
// busts on his third throw; then QUIT answered NO, QUIT answered YES. The
// taps after the bust are made with the phone held the other way.
const kGame = [
  tap(200, 100),                                   // the title
  panel('2', '2'), ...letters('ANX'), panel('Backspace', 'Backspace'), ...letters('N'), panel('Enter', 'Enter'),
  ...letters('BOB'), panel('Enter', 'Enter'),
  checkpoint('setup'),
  tap(320, 175),                                   // Ann's order throw
  panel('Any key', 'Space'),                       // Bob's
  checkpoint('playing order'),
  tap(320, 175), panel('Any key', 'Space'),        // on to the board
  tap(...kRoll),                                   // 2 2 3 3 4 5
  checkpoint('first throw'),
  tap(...marker(6)),                               // the 5
  panel('Roll, R', 'r'),                           // 1 1 3 5 6
  panel('1', '1'), panel('2', '2'), tap(...marker(4)),
  panel('Roll, R', 'r'),                           // 5 5
  panel('1', '1'), panel('2', '2'),                // all six aside: hot dice
  tap(...kRoll), panel('5', '5'), tap(...marker(6)),
  tap(...kAccept),                                 // Ann banks 500
  checkpoint('accepted'),
  tap(...kRoll), panel('1', '1'), panel('Roll, R', 'r'), panel('1', '1'),
  panelThenTurn('Roll, R', 'r'),                   // Bob's bust, the phone turned during its tones
  checkpoint('bust'),
  tap(...kQuit),
  checkpoint('quit dialog'),
  tap(...kNo),
  checkpoint('after NO'),
  panel('Quit, Q', 'q'), panel('Yes, Y', 'y'),
  checkpoint('closing screen'),
];

// The script host's screenshot and state at every checkpoint of `steps`.
function scriptHostCheckpoints(steps) {
  const lines = [];
  const names = [];
  for (const step of steps) {
    if (step.checkpoint) {
      const index = names.push(step.checkpoint) - 1;
      lines.push(`shot ${path.join(shared.scratch, `${index}.png`)}`, `state ${path.join(shared.scratch, `${index}.json`)}`);
    } else {
      lines.push(step.script);
    }
  }
  const script = path.join(shared.scratch, 'phone.script');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  runScriptHost(['--script', script, '--seed', String(kSeed)]);
  return names.map((name, index) => ({
    name,
    image: decodePng(fs.readFileSync(path.join(shared.scratch, `${index}.png`))),
    state: JSON.parse(fs.readFileSync(path.join(shared.scratch, `${index}.json`), 'utf8')),
  }));
}

// A phone held as `orientation` (kPhones) or of the size `viewport`.
async function openPhone(orientation, query = `?seed=${kSeed}`) {
  const context = await phoneContext(kPhones[orientation] || orientation);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(shared.server.url + query);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  return { context, page, errors };
}

test('the script host\'s run reaches every point of the game the phone is to play', () => {
  const states = Object.fromEntries(scriptHostCheckpoints(kGame).map((c) => [c.name, c.state]));
  assert.deepStrictEqual(states.setup.players.slice(0, 2).map((p) => p.name), ['ANN     ', 'BOB     ']);
  assert.deepStrictEqual(states['first throw'].dice.slice(1), [2, 2, 3, 3, 4, 5]);
  assert.deepStrictEqual(states.accepted.players.slice(0, 2).map((p) => p.score), [500, 0]);
  assert.ok(states.bust.tonesPlayed > 0 && states.bust.turnPhase === 0 && states.bust.turnPoints === 0, 'Bob busts');
  assert.ok(states['quit dialog'].text.some((row) => row.includes('ARE YOU SURE?')));
  assert.ok(!states['after NO'].text.some((row) => row.includes('ARE YOU SURE?')));
  assert.strictEqual(states['closing screen'].screenMode, 'text');
});

// Plays `steps` on the page, and at each checkpoint compares the canvas
// with the script host's screenshot in `expected`; `onCheckpoint(name)`
// runs after each comparison.
async function playSteps(page, steps, expected, where, onCheckpoint = async () => {}) {
  let next = 0;
  for (const step of steps) {
    if (step.checkpoint) {
      const { name, image } = expected[next++];
      assertSamePixels(await canvasPixels(page), image, `${where}: ${name}`);
      await onCheckpoint(name);
      continue;
    }
    await step.play(page);
    await settle(page);
  }
}

for (const orientation of Object.keys(kPhones)) {
  test(`a whole game with taps only, begun in ${orientation}, looks as in the script host`, { timeout: 240000 }, async () => {
    const expected = scriptHostCheckpoints(kGame);
    const { context, page, errors } = await openPhone(orientation);
    assert.strictEqual(await page.isVisible('#keys'), true, 'a phone shows the keys at once');
    assert.match(await page.textContent('#hint'), /^Tap /);
    await playSteps(page, kGame, expected, orientation, async (name) => {
      if (kPictures && name === 'first throw') {
        await page.screenshot({ path: path.join(kPictures, `phone-${orientation}.png`), scale: 'css' });
      }
    });
    // Any key ends the program, and the page offers to play again.
    await page.getByRole('button', { name: 'Any key', exact: true }).tap();
    await page.waitForSelector('#ended', { state: 'visible', timeout: 10000 });
    // Nothing ever scrolled, zoomed or was selected under the game: the screen
    // and the keys take every touch, while the page itself may still be
    // pinched larger (the viewport forbids no zoom).
    assert.deepStrictEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale,
      getComputedStyle(document.body).userSelect, getComputedStyle(document.body).touchAction,
      getComputedStyle(document.getElementById('screen')).touchAction,
      [...document.querySelectorAll('#keys, #keys .key')].every((e) => getComputedStyle(e).touchAction === 'none'),
      document.querySelector('meta[name=viewport]').content]),
    [0, 0, 1, 'none', 'auto', 'none', true, 'width=device-width, initial-scale=1, viewport-fit=cover']);
    assert.deepStrictEqual(errors, []);
    await context.close();
  });
}

test('the screen fills the width in portrait and the height in landscape, the keys beside it', { timeout: 60000 }, async () => {
  for (const [orientation, viewport] of Object.entries(kPhones)) {
    const { context, page } = await openPhone(orientation);
    const screen = await page.locator('#screen').boundingBox();
    const keys = await page.locator('#keys').boundingBox();
    assert.ok(Math.abs(screen.width / screen.height - 4 / 3) < 0.01, `${orientation}: 4:3`);
    if (orientation === 'portrait') {
      assert.ok(screen.width >= viewport.width - 1 && screen.y <= 1, `portrait: the screen at full width on top, ${JSON.stringify(screen)}`);
      assert.ok(keys.y >= screen.y + screen.height - 1, 'the keys below it');
    } else {
      assert.ok(screen.height >= viewport.height - 1 && screen.x <= 1, `landscape: the screen as tall as the viewport, ${JSON.stringify(screen)}`);
      assert.ok(keys.x >= screen.x + screen.width - 1, 'the keys at its side');
    }
    // Every key is a thumb's size and inside the viewport.
    for (const box of await page.locator('#keys button').evaluateAll((buttons) => buttons.map((b) => b.getBoundingClientRect().toJSON()))) {
      assert.ok(box.width >= 30 && box.height >= 40, `${orientation}: a key of ${box.width}x${box.height}`);
      assert.ok(box.right <= viewport.width + 0.5 && box.bottom <= viewport.height + 0.5, `${orientation}: a key outside the viewport`);
    }
    await context.close();
  }
});

// The boxes of the page's parts as laid out now: the screen, the keys' panel
// and each key, the bar and each control shown on it (a hidden one has no box).
async function phoneLayout(page) {
  return page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const shown = (selector) => [...document.querySelectorAll(selector)].filter((e) => e.getClientRects().length > 0);
    return {
      screen: box(document.getElementById('screen')),
      area: box(document.getElementById('area')),
      panel: box(document.getElementById('keys')),
      keys: shown('#keys .key').map((key) => ({ name: key.getAttribute('aria-label') || key.textContent, ...box(key) })),
      bar: box(document.getElementById('bar')),
      controls: shown('#bar button, #bar select').map((control) => ({ id: control.id, ...box(control) })),
      menu: shown('#game-menu').map(box),
    };
  });
}

const inside = (box, viewport) => box.left >= -0.5 && box.top >= -0.5 && box.right <= viewport.width + 0.5 &&
  box.bottom <= viewport.height + 0.5;
const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

// Every key a finger's size and inside the viewport, the screen of 4:3 and
// the keys' panel and the bar (and the Game menu if open) apart, inside it.
function assertPhoneLayout(layout, viewport, where) {
  for (const key of layout.keys) {
    assert.ok(key.width >= 30 && key.height >= 40, `${where}: the key ${key.name} is ${key.width}x${key.height}`);
    assert.ok(inside(key, viewport), `${where}: the key ${key.name} outside the viewport`);
  }
  const { screen } = layout;
  assert.ok(Math.abs(screen.width / screen.height - 4 / 3) < 0.01, `${where}: a screen of ${screen.width}x${screen.height}`);
  const parts = { screen, keys: layout.panel, bar: layout.bar, ...(layout.menu.length ? { menu: layout.menu[0] } : {}) };
  const names = Object.keys(parts);
  for (const [i, name] of names.entries()) {
    assert.ok(inside(parts[name], viewport), `${where}: the ${name} outside the viewport, ${JSON.stringify(parts[name])}`);
    for (const other of names.slice(i + 1)) {
      assert.ok(!overlap(parts[name], parts[other]), `${where}: the ${name} and the ${other} overlap`);
    }
  }
}

test('on phones from 320x568 up, either way round, the keys are a finger\'s size and the screen, the keys and the bar lie apart', { timeout: 120000 }, async () => {
  for (const viewport of [...kSmallPhones, ...Object.values(kPhones)]) {
    const where = `${viewport.width}x${viewport.height}`;
    const { context, page, errors } = await openPhone(viewport);
    const layout = await phoneLayout(page);
    assertPhoneLayout(layout, viewport, where);
    // The screen as large as fits: the viewport's width upright; held
    // sideways, its height or all the width the keys leave it.
    const { screen, panel } = layout;
    if (viewport.height > viewport.width) {
      assert.ok(screen.width >= viewport.width - 1 && screen.top <= 1, `${where}: the screen at full width, ${JSON.stringify(screen)}`);
    } else {
      assert.ok(screen.height >= viewport.height - 1 || (screen.left <= 1 && screen.right >= panel.left - 1),
        `${where}: the screen as tall as the viewport or as wide as the keys leave it, ${JSON.stringify(screen)}`);
    }
    // The bar's controls are one row of thumb-sized targets, each of which
    // can be brought into view on the bar without the page scrolling.
    const tops = new Set(layout.controls.map((control) => Math.round(control.top)));
    assert.strictEqual(tops.size, 1, `${where}: the bar's controls in one row, at ${[...tops]}`);
    for (const { id } of layout.controls) {
      const box = await page.evaluate((id) => {
        const control = document.getElementById(id);
        control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
        return control.getBoundingClientRect().toJSON();
      }, id);
      assert.ok(box.height >= 44 && box.width >= 44, `${where}: #${id} is ${box.width}x${box.height}`);
      assert.ok(box.left >= layout.bar.left - 0.5 && box.right <= layout.bar.right + 0.5 && box.top >= layout.bar.top - 0.5 &&
        box.bottom <= layout.bar.bottom + 0.5, `${where}: #${id} in view on the bar, ${JSON.stringify(box)}`);
    }
    // The Game button, at the row's far end, opens its menu with a tap; the
    // menu takes its room from the screen or beside the keys, never over them.
    await page.locator('#game-menu-toggle').tap();
    await page.waitForSelector('#download', { state: 'visible' });
    // The screen is fitted to its new room before the next frame is drawn.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const opened = await phoneLayout(page);
    assert.strictEqual(opened.menu.length, 1, `${where}: the Game menu shown`);
    assertPhoneLayout(opened, viewport, `${where}, Game menu open`);
    assert.deepStrictEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0], `${where}: the page never scrolled`);
    assert.deepStrictEqual(errors, []);
    await context.close();
  }
});

test('on the smallest phones a whole turn is played with taps only and looks as in the script host', { timeout: 240000 }, async () => {
  const turn = kGame.slice(0, kGame.findIndex((step) => step.checkpoint === 'accepted') + 1);
  const expected = scriptHostCheckpoints(turn);
  for (const viewport of kSmallPhones) {
    const where = `${viewport.width}x${viewport.height}`;
    const { context, page, errors } = await openPhone(viewport);
    await playSteps(page, turn, expected, where);
    assert.deepStrictEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]), [0, 0, 1]);
    assert.deepStrictEqual(errors, []);
    await context.close();
  }
});

test('two fingers, a tap beside the screen and a turned phone give one press each', { timeout: 60000 }, async () => {
  const { context, page, errors } = await openPhone('portrait', 'probe/');
  const log = async () => page.evaluate(() => window.Module.braxProbeLog.filter((l) => l.startsWith('mouse') || l.startsWith('key')));
  const before = (await log()).length;
  // A second finger goes down while the first is held, then both lift: only the first presses.
  await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const at = (x, y) => ({ clientX: box.left + (x + 0.5) * box.width / 640, clientY: box.top + (y + 0.5) * box.height / 350 });
    const fire = (type, id, primary, x, y, buttons) => canvas.dispatchEvent(new PointerEvent(type, {
      ...at(x, y), pointerId: id, pointerType: 'touch', isPrimary: primary, buttons, bubbles: true, cancelable: true,
    }));
    fire('pointerdown', 11, true, 100, 50, 1);
    fire('pointerdown', 12, false, 500, 300, 1);
    fire('pointerup', 12, false, 500, 300, 0);
    fire('pointerup', 11, true, 100, 50, 0);
  });
  await settle(page);
  // A tap below the screen, on the empty part of the page between it and the keys, does nothing.
  const gap = await page.evaluate(() => [document.getElementById('screen').getBoundingClientRect().bottom,
    document.querySelector('#keys button').getBoundingClientRect().top]);
  assert.ok(gap[1] - gap[0] > 10, `room between the screen and the keys: ${gap}`);
  await page.touchscreen.tap(200, (gap[0] + gap[1]) / 2);
  await settle(page);
  // The phone turns, then a key tap.
  await page.setViewportSize(kPhones.landscape);
  await page.getByRole('button', { name: 'Any key', exact: true }).tap();
  await settle(page);
  assert.deepStrictEqual((await log()).slice(before), ['mouse 1 100 50', 'mouse 0 100 50', 'key 32']);
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('on a desktop the keys stay hidden until asked for, and typed keys still play', { timeout: 60000 }, async () => {
  const page = await shared.browser.newPage({ viewport: { width: 1000, height: 750 } });
  await page.goto(shared.server.url + 'probe/');
  await page.waitForFunction(() => (window.Module.braxProbeLog || []).includes('ready'));
  assert.strictEqual(await page.isVisible('#keys'), false);
  assert.match(await page.textContent('#hint'), /click with the mouse/);
  await page.click('#keys-toggle');
  assert.strictEqual(await page.isVisible('#keys'), true);
  assert.strictEqual(await page.getAttribute('#keys-toggle', 'aria-expanded'), 'true');
  const start = await page.evaluate(() => window.Module.braxProbeLog.length);
  await page.getByRole('button', { name: 'Enter', exact: true }).click();  // a click on a key, then a typed key
  await settle(page);
  await page.keyboard.press('r');
  await settle(page);
  const keys = (await page.evaluate((from) => window.Module.braxProbeLog.slice(from), start)).filter((l) => l.startsWith('key'));
  assert.deepStrictEqual(keys, ['key 13', 'key 114']);
  // Worked from the keyboard, a key keeps the focus for the next one.
  await page.getByRole('button', { name: 'Enter', exact: true }).focus();
  await page.keyboard.press('Enter');
  await settle(page);
  assert.strictEqual(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Enter');
  await page.click('#keys-toggle');
  assert.strictEqual(await page.isVisible('#keys'), false);
  await page.close();
});

test('where the browser has no full-screen API, full screen covers the viewport', { timeout: 60000 }, async () => {
  const context = await phoneContext(kPhones.portrait);
  // As on an iPhone: no requestFullscreen on elements, full screen never enabled.
  await context.addInitScript(() => {
    delete Element.prototype.requestFullscreen;
    delete Element.prototype.webkitRequestFullscreen;
    Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false });
  });
  const page = await context.newPage();
  await page.goto(shared.server.url + '?seed=7');
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await page.getByRole('button', { name: 'Full screen' }).tap();
  const player = await page.locator('#player').boundingBox();
  assert.deepStrictEqual([player.x, player.y, player.width, player.height], [0, 0, kPhones.portrait.width, kPhones.portrait.height]);
  assert.strictEqual(await page.isVisible('#hint'), false, 'the hint makes room');
  assert.strictEqual(await page.textContent('#fullscreen'), 'Leave full screen');
  await page.getByRole('button', { name: 'Leave full screen' }).tap();
  assert.strictEqual(await page.isVisible('#hint'), true);
  await context.close();
});

test('a first tap on a touch screen beside a mouse lands where the finger was, then the keys appear', { timeout: 60000 }, async () => {
  // A laptop with a mouse and a touch screen: no keys until a finger is seen.
  const page = await shared.browser.newPage({ viewport: { width: 1000, height: 750 } });
  await page.goto(shared.server.url + 'probe/');
  await page.waitForFunction(() => (window.Module.braxProbeLog || []).includes('ready'));
  await settle(page);
  assert.strictEqual(await page.isVisible('#keys'), false);
  assert.strictEqual(await page.textContent('#recap'), 'Scores (F2)');
  const start = await page.evaluate(() => window.Module.braxProbeLog.length);
  // The finger goes down, rests a moment, and is lifted at the same place.
  const at = await pagePoint(page, 150, 125);
  for (const [type, buttons] of [['pointerdown', 1], ['pointerup', 0]]) {
    await page.evaluate(({ type, buttons, at }) => {
      document.getElementById('screen').dispatchEvent(new PointerEvent(type, {
        clientX: at.x, clientY: at.y, pointerId: 21, pointerType: 'touch', isPrimary: true, buttons, bubbles: true, cancelable: true,
      }));
    }, { type, buttons, at });
    await page.waitForTimeout(50);
  }
  await settle(page);
  assert.deepStrictEqual(await page.evaluate((from) => window.Module.braxProbeLog.slice(from), start),
    ['mouse 1 150 125', 'mouse 0 150 125']);
  assert.strictEqual(await page.isVisible('#keys'), true);
  assert.match(await page.textContent('#hint'), /^Tap /);
  // A finger has no function keys: the buttons stop naming them, until a key is typed.
  const labels = () => page.evaluate(() => ['recap', 'hint-button', 'hurry'].map((id) => document.getElementById(id).textContent));
  assert.deepStrictEqual(await labels(), ['Scores', 'Hint', 'Hurry']);
  await page.keyboard.press('Shift');
  assert.deepStrictEqual(await labels(), ['Scores (F2)', 'Hint (F1)', 'Hurry (F9)']);
  await page.close();
});

// ---- Sharing and the keys' room on a phone ----

test('Share is on the bar of a phone, a thumb\'s size, and uses the share sheet where there is one', { timeout: 60000 }, async () => {
  for (const orientation of Object.keys(kPhones)) {
    const context = await phoneContext(kPhones[orientation]);
    await context.addInitScript(() => {
      window.sharedWith = [];
      navigator.share = async (data) => { window.sharedWith.push(data.url); };
    });
    const page = await context.newPage();
    await page.goto(shared.server.url + `?seed=${kSeed}`);
    await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
    await page.touchscreen.tap(100, 100);  // a finger: the keys show
    await settle(page);
    const share = page.locator('#share-now');
    assert.strictEqual(await share.isVisible(), true, `${orientation}: Share shown beside the keys`);
    const box = await share.boundingBox();
    assert.ok(box.width >= 44 && box.height >= 44, `${orientation}: a target of ${box.width}x${box.height}`);
    await share.tap();
    await page.waitForFunction(() => window.sharedWith.length === 1);
    const url = await page.evaluate(() => window.sharedWith[0]);
    assert.ok(url.startsWith(shared.server.url) && url.includes('#'), `the game's link: ${url}`);
    assert.match(await page.textContent('#recording-text'), /^Link shared\. It holds the seed of its dice: whoever has it can foresee every throw\.$/);
    await context.close();
  }
});

test('without a share sheet, Share copies the link and says so', { timeout: 60000 }, async () => {
  const context = await phoneContext(kPhones.portrait);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await context.addInitScript(() => { delete Navigator.prototype.share; });
  const page = await context.newPage();
  await page.goto(shared.server.url + `?seed=${kSeed}`);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await page.touchscreen.tap(100, 100);
  await settle(page);
  await page.locator('#share-now').tap();
  await page.waitForFunction(() => /copied/.test(document.getElementById('recording-text').textContent));
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.strictEqual(copied, await page.inputValue('#share-link'));
  assert.ok(copied.includes('#'));
  await context.close();
});

test('storage full on a phone: the message names what the phone shows to keep the game', { timeout: 60000 }, async () => {
  const context = await phoneContext(kPhones.landscape);
  await context.addInitScript(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (key.startsWith('brax.game.')) throw new DOMException('full', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  const page = await context.newPage();
  await page.goto(shared.server.url + `?seed=${kSeed}`);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await page.touchscreen.tap(100, 100);
  await page.waitForFunction(() => !document.getElementById('recording-line').hidden);
  const said = await page.textContent('#recording-text');
  assert.match(said, /storage for this page is full/);
  assert.ok(await page.isVisible('#recording-line'), 'the message is on the screen');
  // Whatever it names to keep the game is there to tap.
  if (/Share/.test(said)) assert.ok(await page.isVisible('#share-now'), 'Share is shown');
  if (/Download recording/.test(said)) {
    assert.ok(await page.isVisible('#game-menu-toggle'), 'the Game menu is shown');
    await page.locator('#game-menu-toggle').tap();
    assert.ok(await page.isVisible('#download'), 'Download recording is in it');
  }
  await context.close();
});

test('on landscape phones up to 740 px wide ACCEPT fits its key; at 640x360 the letters have a thumb\'s room', { timeout: 60000 }, async () => {
  for (const viewport of [{ width: 640, height: 360 }, { width: 667, height: 375 }, { width: 736, height: 414 },
    { width: 740, height: 360 }]) {
    const context = await phoneContext(viewport);
    const page = await context.newPage();
    await page.goto(shared.server.url + `?seed=${kSeed}`);
    await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
    const sizes = await page.evaluate(() => {
      const keys = [...document.querySelectorAll('#keys button')];
      const accept = keys.find((key) => key.textContent === 'ACCEPT');
      const letters = keys.filter((key) => key.classList.contains('letter')).map((key) => key.getBoundingClientRect());
      return {
        accept: [accept.scrollWidth, accept.clientWidth],
        letterWidth: Math.min(...letters.map((r) => r.width)),
        letterHeight: Math.min(...letters.map((r) => r.height)),
        inside: keys.every((key) => key.getBoundingClientRect().bottom <= window.innerHeight + 0.5 &&
          key.getBoundingClientRect().right <= window.innerWidth + 0.5),
      };
    });
    const size = `${viewport.width}x${viewport.height}`;
    assert.ok(sizes.accept[0] <= sizes.accept[1], `${size}: ACCEPT's label (${sizes.accept[0]} px) fits its key (${sizes.accept[1]} px)`);
    assert.ok(sizes.inside, `${size}: every key inside the viewport`);
    if (viewport.width === 640) {
      assert.ok(sizes.letterHeight >= 44, `${size}: letter keys ${sizes.letterHeight} px tall`);
      assert.ok(sizes.letterWidth >= 30, `${size}: letter keys ${sizes.letterWidth} px wide`);
    }
    await context.close();
  }
});
