// The page around the screen: the sound button's label and state, its mute
// remembered across a reload, the line it shows for a ?seed= the program
// cannot take, and the status line when a part of the game cannot be loaded
// (brax.js or brax.wasm missing) or is no program (a broken wasm), instead of
// a blank page.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const { kRepo, sharedBrowser, settle } = require('./browser.js');
const { serve, address } = require('./serve.js');
const { decodePng } = require('./png.js');

const kDist = path.join(kRepo, 'web', 'dist');

const shared = sharedBrowser();

async function open(query) {
  const page = await shared.browser.newPage({ viewport: { width: 1000, height: 750 } });
  await page.goto(shared.server.url + query);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await settle(page);
  return page;
}

test('the sound button says what aria-pressed says, before and after each press', { timeout: 30000 }, async () => {
  const page = await open('');
  const state = () => page.evaluate(() => {
    const button = document.getElementById('sound');
    return [button.textContent, button.getAttribute('aria-pressed'), window.Module.braxIo.speaker.muted];
  });
  assert.deepStrictEqual(await state(), ['Sound: on', 'true', false]);
  await page.click('#sound');
  assert.deepStrictEqual(await state(), ['Sound: off', 'false', true]);
  await page.click('#sound');
  assert.deepStrictEqual(await state(), ['Sound: on', 'true', false]);
  await page.close();
});

test('the mute is remembered across a reload, and so is unmuting; another profile starts with sound',
  { timeout: 30000 }, async () => {
    const sound = (page) => page.evaluate(() => [document.getElementById('sound').textContent,
      window.Module.braxIo.speaker.muted]);
    const reloaded = async (page) => {
      await page.reload();
      await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
      return page;
    };
    const context = await shared.browser.newContext();
    const page = await context.newPage();
    await page.goto(shared.server.url);
    await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
    await page.click('#sound');
    assert.deepStrictEqual(await sound(await reloaded(page)), ['Sound: off', true]);
    await page.click('#sound');
    assert.deepStrictEqual(await sound(await reloaded(page)), ['Sound: on', false]);
    await page.click('#sound');
    await context.close();
    const other = await open('');  // a page of a fresh profile
    assert.deepStrictEqual(await sound(other), ['Sound: on', false]);
    await other.close();
  });

// The range is named once; a NUL is shown as an escape and does not end the line.
const kRange = ' (a seed is from 0 to 18446744073709551615)';
const kRefused = [
  ['%2B5', "'+5' is not a whole number" + kRange],
  ['-1', '-1 is outside 0..18446744073709551615'],
  ['18446744073709551616', '18446744073709551616 is outside 0..18446744073709551615'],
  ['1e3', "'1e3' is not a whole number" + kRange],
  ['', "'' is not a whole number" + kRange],
  ['1%002', "'1\\x002' is not a whole number" + kRange],
];

test('a seed the program cannot take is named in one line, and the game plays on', { timeout: 60000 }, async () => {
  for (const [query, why] of kRefused) {
    const page = await open(`?seed=${query}`);
    assert.strictEqual(await page.isVisible('#notice'), true, query);
    assert.strictEqual(await page.textContent('#notice'),
      `?seed= not used: ${why}; the dice are not fixed.`);
    await page.keyboard.press('x');  // past the title: the program runs on
    await settle(page);
    assert.strictEqual(await page.evaluate(() => window.Module.braxIo.ended), false);
    await page.close();
  }
  for (const query of ['', '?seed=18446744073709551615', '?seed=007']) {
    const page = await open(query);
    assert.strictEqual(await page.isVisible('#notice'), false, query);
    await page.close();
  }
});

// Serves a copy of the page changed by `spoil`, and returns the status line
// it shows (without a service worker, which would serve a cached copy).
async function statusWhen(spoil) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'brax-page-'));
  fs.cpSync(kDist, folder, { recursive: true });
  spoil(folder);
  const own = await serve([['/', folder]]);
  const context = await shared.browser.newContext({ serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    await page.goto(address(own));
    await page.waitForSelector('#status:not([hidden])', { timeout: 15000 });
    return await page.textContent('#status');
  } finally {
    await context.close();
    own.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

const kSpoiled = [
  ['brax.js missing', (folder) => fs.rmSync(path.join(folder, 'brax.js')),
    /^The game could not start: brax\.js could not be loaded from http:\/\/127\.0\.0\.1:\d+\/brax\.js\.$/],
  ['brax.wasm missing', (folder) => fs.rmSync(path.join(folder, 'brax.wasm')),
    /^The game could not start: brax\.wasm could not be loaded from http:\/\/127\.0\.0\.1:\d+\/brax\.wasm\.$/],
  ['brax.wasm no program', (folder) => fs.writeFileSync(path.join(folder, 'brax.wasm'), 'not a program'),
    /^The game stopped: .*(CompileError|Aborted)/],
];
for (const [what, spoil, says] of kSpoiled) {
  test(`${what}: the status line says what is wrong`, { timeout: 30000 }, async () => {
    assert.match(await statusWhen(spoil), says);
  });
}

// The page's pointer is the arrow the window draws, handed over by the
// program: 16 x 16, its outline black, its body white, and its last row (the
// foot the page's own drawing once lacked) there too.
test('the pointer sprite is the driver\'s arrow from the program', { timeout: 30000 }, async () => {
  const page = await open('');
  const sprite = await page.evaluate(() => {
    const element = document.getElementById('pointer');
    const data = element.getContext('2d').getImageData(0, 0, element.width, element.height).data;
    const at = (x, y) => {
      const i = 4 * (y * element.width + x);
      return data[i + 3] === 0 ? '.' : data[i] === 0 ? '#' : 'o';
    };
    return { width: element.width, height: element.height, rows: [0, 2, 10, 15].map((y) =>
      Array.from({ length: element.width }, (_, x) => at(x, y)).join('')) };
  });
  assert.deepStrictEqual(sprite, { width: 16, height: 16, rows: [
    '#...............',
    '#o#.............',
    '#ooooo#####.....',
    '.....####.......',
  ] });
  await page.close();
});

// The page's scripts are modules: none of their names is left on the window
// but the module object the program reads.
test('the page puts no names of its own on the window', { timeout: 30000 }, async () => {
  const page = await open('');
  const names = await page.evaluate(() => ['brax', 'braxIo', 'braxLayout', 'braxAnnouncer']
    .filter((name) => name in window));
  assert.deepStrictEqual(names, []);
  await page.close();
});

// ---- Reading and seeing the page around the screen ----

// Keys to the board, two players: the title, the count, the names, the order throws.
async function toBoard(page) {
  for (const key of ['x', '2', 'a', 'Enter', 'b', 'Enter', 'x', 'x', 'Enter', 'Enter']) {
    await page.keyboard.press(key);
    await settle(page);
  }
}

test('the live region is a log that announces each new line alone, not the lines before it again', { timeout: 60000 }, async () => {
  const page = await open('?seed=3');
  const region = await page.evaluate(() => {
    const element = document.getElementById('narration');
    return { role: element.getAttribute('role'), atomic: element.getAttribute('aria-atomic') };
  });
  // role=status is atomic: each change makes a screen reader read the whole region again.
  assert.deepStrictEqual(region, { role: 'log', atomic: 'false' });
  await toBoard(page);
  const lines = await page.$$eval('#narration p', (all) => all.map((p) => p.textContent));
  assert.ok(lines.length > 1 && new Set(lines).size === lines.length, `one paragraph a line: ${JSON.stringify(lines)}`);
  await page.close();
});

test('Scores (F2) shows the scores on the page as well as saying them', { timeout: 60000 }, async () => {
  const page = await open('?seed=3');
  await toBoard(page);
  assert.strictEqual(await page.isVisible('#scores'), false);
  await page.keyboard.press('F2');
  const said = await page.$$eval('#narration p', (all) => all[all.length - 1].textContent);
  assert.match(said, /Scores: /);
  assert.strictEqual(await page.isVisible('#scores'), true, 'a sighted player sees the scores');
  assert.strictEqual(await page.textContent('#scores'), said);
  await page.click('#recap');
  assert.strictEqual(await page.isVisible('#scores'), true);
  // The game's next line may change them: the line shown goes.
  await page.keyboard.press('r');
  await settle(page);
  assert.strictEqual(await page.isVisible('#scores'), false);
  await page.close();
});

test('the Full screen button reads Leave full screen while the page is in full screen', { timeout: 60000 }, async () => {
  const page = await open('');
  // The label changes at the browser's fullscreenchange event, just after the element does.
  const label = (text) => page.waitForFunction((want) => document.getElementById('fullscreen').textContent === want,
    text, { timeout: 5000 });
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await label('Leave full screen');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await label('Full screen');
  // Left some other way (Esc, the browser's own control), the button follows.
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => document.getElementById('fullscreen').textContent === 'Full screen');
  await page.close();
});

test('showing the Keys panel on a desktop keeps the Game button', { timeout: 60000 }, async () => {
  const page = await open('');
  await page.click('#keys-toggle');
  assert.strictEqual(await page.isVisible('#keys'), true);
  assert.strictEqual(await page.isVisible('#game-menu-toggle'), true);
  await page.click('#game-menu-toggle');
  assert.strictEqual(await page.isVisible('#download'), true);
  await page.close();
});

test('in a narrow window the bar\'s buttons keep their words on one line and its hint keeps room', { timeout: 60000 }, async () => {
  for (const width of [600, 760]) {
    const page = await shared.browser.newPage({ viewport: { width, height: 700 } });
    await page.goto(shared.server.url);
    await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
    const bar = await page.evaluate(() => {
      const buttons = [...document.querySelectorAll('#bar button, #bar select')].filter((b) => b.offsetParent !== null);
      const hint = document.getElementById('hint');
      const lineHeight = parseFloat(getComputedStyle(buttons[0]).lineHeight);
      return {
        wrapped: buttons.filter((b) => b.clientHeight > 2 * lineHeight).map((b) => b.textContent),
        inside: buttons.every((b) => b.getBoundingClientRect().right <= window.innerWidth + 0.5),
        hintWidth: hint.getBoundingClientRect().width,
        hintWhole: hint.scrollWidth <= hint.clientWidth,
      };
    });
    // Whole controls may go to a second row, never their words.
    assert.ok(bar.inside, `${width} px: every control inside the window`);
    assert.deepStrictEqual(bar.wrapped, [], `${width} px: no button's words wrap`);
    assert.ok(bar.hintWidth >= 300, `${width} px: the hint has room (${bar.hintWidth} px)`);
    await page.close();
  }
});

test('the focus ring goes around the game screen and covers none of its edge', { timeout: 60000 }, async () => {
  const page = await open('');
  await page.focus('#recap');
  await page.keyboard.press('Shift+Tab');  // back to the screen from the keyboard: the ring shows
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.waitForTimeout(200);  // the screen fitted to the room made for the ring
  const box = await page.locator('#screen').boundingBox();
  // The screen's own edge rows and columns, and two pixels further out, as shown.
  const clip = { x: Math.floor(box.x) - 3, y: Math.floor(box.y) - 3, width: Math.ceil(box.width) + 6, height: Math.ceil(box.height) + 6 };
  const shot = async () => {
    await page.evaluate(() => window.Module.braxIo.view.draw());
    return decodePng(await page.screenshot({ clip }));
  };
  const ringed = await shot();
  await page.addStyleTag({ content: '#stage, #screen { outline: none !important; }' });
  const bare = await shot();
  const at = (image, x, y) => Array.from(image.rgba.subarray((y * image.width + x) * 4, (y * image.width + x) * 4 + 3)).join();
  const inset = 4;  // the screen's edge pixels lie 3 px in from the clip, rounding aside
  const onEdge = [];
  const outside = [];
  for (let x = inset; x < bare.width - inset; x += 7) {
    onEdge.push([x, inset], [x, bare.height - 1 - inset]);
    outside.push([x, 1], [x, bare.height - 2]);
  }
  for (let y = inset; y < bare.height - inset; y += 7) {
    onEdge.push([inset, y], [bare.width - 1 - inset, y]);
    outside.push([1, y], [bare.width - 2, y]);
  }
  const changed = (points) => points.filter(([x, y]) => at(ringed, x, y) !== at(bare, x, y));
  assert.deepStrictEqual(changed(onEdge), [], 'the screen\'s edge looks the same with the ring');
  assert.ok(changed(outside).length > outside.length / 2, 'the ring shows around it');
  await page.close();
});
