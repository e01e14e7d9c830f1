// Nothing a person did not choose ends a game on the page: a link pasted
// into the open tab asks before it replaces the game, and the game left can
// be brought back; a file that is not a recording is refused; two tabs keep
// two games; a damaged link in another tab, a file too large to carry or
// full storage leave the saved game as it was; a recording that asks for a
// poll that never comes does not freeze the tab, now or on a later visit;
// junk carried across a reload is said and kept aside; and after a page
// button the keys go to the game. (A game passed by link between two
// browsers and back: passing.test.js.)
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const { sharedBrowser, settle, canvasPixels } = require('./browser.js');
const { loadPage, openPage, press, toMiddleOfATurn, resumed, reloadedBy, recordingLine, playsANewGame,
  throwsAskedFor, recordingFigures } = require('./game_steps.js');
const { scriptHostVersion } = require('./script_host.js');
const { assertSamePixels } = require('./pixels.js');

const shared = sharedBrowser();
const kDesktop = { width: 1000, height: 750 };
const kPhone = { width: 412, height: 915 };
const screen = (rgba) => ({ width: 640, height: 350, rgba });

// A game in progress of its own in a new context: the page and the screen it shows.
async function gameInProgress(viewport, seed) {
  const context = await shared.browser.newContext({ viewport, acceptDownloads: true });
  const page = await openPage(context, `${shared.server.url}?seed=${seed}`);
  await toMiddleOfATurn(page);
  return { context, page, shown: await canvasPixels(page) };
}

// The page's Share link for the game it shows.
async function shareLink(page) {
  await page.locator('#game-menu-toggle').click();
  await page.locator('#share').click();
  await page.waitForFunction(() => document.getElementById('share-link').value !== '');
  const link = await page.locator('#share-link').inputValue();
  await page.locator('#game-menu-toggle').click();
  return link;
}

// Drops a file of `bytes` named `name` on the page.
function dropFile(page, name, bytes) {
  return page.evaluate(({ name, bytes }) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], name));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, { name, bytes: [...bytes] });
}

const savedGame = (page) => page.evaluate(() => localStorage.getItem('brax.game.' + sessionStorage.getItem('brax.tab')));

for (const [size, viewport] of [['desktop', kDesktop], ['phone', kPhone]]) {
  test(`a link pasted into the open tab asks first, opens the game, and the game left comes back (${size})`,
    { timeout: 180000 }, async () => {
      const friend = await gameInProgress(viewport, 7);
      const link = await shareLink(friend.page);
      const hash = link.slice(link.indexOf('#'));
      await friend.context.close();

      const own = await gameInProgress(viewport, 3);
      const { page } = own;
      // Kept: the question goes, the game is as it was, the # is gone.
      await page.evaluate((h) => { window.location.hash = h; }, hash);
      await page.locator('#replace-open').waitFor();
      assert.match(await recordingLine(page), /^Open the game in the link\? The game you are playing is kept/);
      await page.locator('#replace-keep').click();
      await settle(page);
      assertSamePixels(await canvasPixels(page), screen(own.shown), 'the game kept');
      assert.strictEqual(await page.evaluate(() => window.location.hash), '');
      // Opened: the friend's game, from the link.
      await page.evaluate((h) => { window.location.hash = h; }, hash);
      await page.locator('#replace-open').waitFor();
      await reloadedBy(page, () => page.locator('#replace-open').click());
      assertSamePixels(await canvasPixels(page), screen(friend.shown), 'the link\'s game');
      assert.match(await recordingLine(page), /^The game was brought back from the link \(\d+ inputs replayed\)\.$/);
      if (size === 'desktop') {
        // The game left is among the earlier games, and comes back.
        await page.locator('#game-menu-toggle').click();
        assert.strictEqual(await page.locator('#earlier option').count(), 1);
        await page.locator('#bring-back').click();
        await page.locator('#replace-open').waitFor();
        await reloadedBy(page, () => page.locator('#replace-open').click());
        assertSamePixels(await canvasPixels(page), screen(own.shown), 'the game left, brought back');
      }
      assert.deepStrictEqual(page.errors, []);

      // A link cut short by a chat app says so in plain words.
      const cut = await openPage(own.context, link.slice(0, link.indexOf('#') + Math.floor(hash.length / 2)));
      await cut.waitForFunction(() => !document.getElementById('recording-line').hidden);
      const said = await recordingLine(cut);
      assert.match(said, /^The link could not be read: it is cut short or damaged/);
      assert.doesNotMatch(said, /Failed to fetch/);
      await own.context.close();
    });
}

test('a file that is not a recording is refused, and a recording dropped on a game asks first', { timeout: 120000 }, async () => {
  const { context, page, shown } = await gameInProgress(kDesktop, 7);
  const saved = await savedGame(page);
  const png = Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex');
  await dropFile(page, 'photo.png', png);
  await page.waitForFunction(() => /not a BRAX recording/.test(document.getElementById('recording-text').textContent));
  assert.match(await recordingLine(page), /^photo\.png is not a BRAX recording .*The game goes on\.$/);
  await dropFile(page, 'other.brax', Buffer.from(saved));
  await page.locator('#replace-keep').waitFor();
  await page.locator('#replace-keep').click();
  await press(page, '6');  // the game goes on: the 5 is taken
  assert.notDeepStrictEqual(await canvasPixels(page), shown);
  await page.reload();
  await resumed(page);
  assert.ok((await savedGame(page)).startsWith(saved), 'the saved game is the one played on');
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

for (const [size, viewport] of [['desktop', kDesktop], ['phone', kPhone]]) {
  test(`two tabs keep two games, each across its reloads; a damaged link in a third leaves both (${size})`,
    { timeout: 180000 }, async () => {
      const context = await shared.browser.newContext({ viewport });
      const first = await openPage(context, `${shared.server.url}?seed=7`);
      await toMiddleOfATurn(first);
      const firstShown = await canvasPixels(first);
      const second = await openPage(context, `${shared.server.url}?seed=3`);
      assert.ok(await second.locator('#recording-line').isHidden(), 'the second tab starts its own game');
      await toMiddleOfATurn(second);
      const secondShown = await canvasPixels(second);
      const damaged = await openPage(context, `${shared.server.url}#r1:AAAA`);
      await damaged.close();
      for (const [page, shown, which] of [[first, firstShown, 'first'], [second, secondShown, 'second']]) {
        await page.reload();
        await resumed(page);
        assertSamePixels(await canvasPixels(page), screen(shown), `the ${which} tab's game`);
        assert.match(await recordingLine(page), /^The game was brought back where it was left \([1-9]\d* inputs replayed\)\.$/);
      }
      await context.close();
    });
}

test('a file too large to carry across the reload is refused with the game kept', { timeout: 120000 }, async () => {
  const { context, page, shown } = await gameInProgress(kDesktop, 7);
  const saved = await savedGame(page);
  await page.evaluate(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (key === 'brax.carried') throw new DOMException('full', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  await dropFile(page, 'big.brax', Buffer.from(saved));
  await page.locator('#replace-open').waitFor();
  await page.locator('#replace-open').click();
  await page.waitForFunction(() => /too large to open here/.test(document.getElementById('recording-text').textContent));
  assert.strictEqual(await savedGame(page), saved);
  await page.reload();
  await resumed(page);
  assertSamePixels(await canvasPixels(page), screen(shown), 'the game kept');
  await context.close();
});

// One line asks for poll 10^11, which the program never reaches while the page waits for it.
test('a recording that asks for a far poll never freezes the tab, and the page opens normally after',
  { timeout: 240000 }, async () => {
    const far = `recording 1 ${scriptHostVersion()}\nseed 3\nat 100000000000 key r\n`;
    for (const [how, viewport] of [['saved', kDesktop], ['link', kPhone], ['file', kDesktop]]) {
      const context = await shared.browser.newContext({ viewport });
      if (how === 'saved') {
        await context.addInitScript((text) => {
          if (!localStorage.getItem('seeded')) {
            localStorage.setItem('seeded', '1');
            localStorage.setItem('brax.recording', text);
          }
        }, far);
      }
      // While a game is brought back nothing is drawn: the page is only loaded.
      let page = await loadPage(context, shared.server.url);
      if (how === 'link') {
        const hash = await page.evaluate(async (text) =>
          (await import(new URL('/source/link_codec.js', document.baseURI).href)).encodeLink(text), far);
        await page.close();
        page = await loadPage(context, `${shared.server.url}#${hash}`);
      } else if (how === 'file') {
        await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
        await dropFile(page, 'far.brax', Buffer.from(far));
      }
      // Either the reader refuses the line, or the page shows how far it is with a way to stop.
      await page.waitForFunction(() => !document.getElementById('stop-replay').hidden ||
        /could not be played/.test(document.getElementById('recording-text').textContent), null, { timeout: 20000 });
      assert.strictEqual(await page.evaluate(() => 1 + 1), 2, `${how}: the tab answers`);
      if (how === 'file' && !(await page.locator('#stop-replay').isVisible())) {
        assert.match(await recordingLine(page), /^far\.brax could not be played/, 'a file is named as it is, not capitalised');
      }
      if (await page.locator('#stop-replay').isVisible()) {
        assert.match(await recordingLine(page), /^Bringing .* back: \d+ %\.$/);
        const loaded = page.waitForEvent('load');
        await page.locator('#stop-replay').click();
        await loaded;
        await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
        await settle(page);
      }
      await playsANewGame(page);
      // The next visit brings back the new game at once.
      await page.reload();
      await resumed(page);
      assert.match(await recordingLine(page), /^The game was brought back where it was left \(1 inputs replayed\)\.$/,
        `${how}: the next visit opens normally`);
      await context.close();
    }
  });

test('junk carried across a reload is said and kept aside, and a new game starts', { timeout: 60000 }, async () => {
  const context = await shared.browser.newContext({ viewport: kDesktop });
  await context.addInitScript(() => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      sessionStorage.setItem('brax.carried', '{"line": tru');
    }
  });
  const page = await openPage(context, shared.server.url);
  assert.match(await recordingLine(page), /^What this tab carried across its last reload could not be read .*A new game starts\.$/);
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('brax.carried.junk')), '{"line": tru');
  await playsANewGame(page);
  await context.close();
});

test('a saved game brought back says what it holds, a ?seed= it leaves unused, and storage that is full',
  { timeout: 120000 }, async () => {
    const version = scriptHostVersion();
    const cases = [
      { saved: `recording 1 ${version}\nseed 3\n`, query: '',
        says: /^The game was brought back where it was left \(nothing had been played in it yet\)\.$/ },
      { saved: `recording 1 ${version}\nseed 3\nat 900 key x\n`, query: '?seed=12',
        says: /^The game was brought back where it was left \(1 inputs replayed\)\.$/,
        notice: '?seed=12 not used: the game brought back has dice of its own; Start afresh plays a new game with it.' },
      { saved: `recording 1 ${version}\nseed 3\nat 900 key x\n`, query: '', full: true,
        says: /^The browser's storage for this page is full: the game goes on, but a reload brings it back only as far as it was kept/ },
    ];
    for (const c of cases) {
      const context = await shared.browser.newContext({ viewport: kDesktop });
      await context.addInitScript(({ saved, full }) => {
        sessionStorage.setItem('brax.tab', 'one');
        if (!sessionStorage.getItem('seeded')) {
          sessionStorage.setItem('seeded', '1');
          localStorage.setItem('brax.game.one', saved);
        }
        if (full) Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
      }, c);
      const page = await openPage(context, shared.server.url + c.query);
      await resumed(page);
      assert.match(await recordingLine(page), c.says);
      if (c.notice) assert.strictEqual(await page.textContent('#notice'), c.notice);
      assert.strictEqual(await page.evaluate(() => localStorage.getItem('brax.game.one')), c.saved);
      await context.close();
    }
  });

// After a click on a page button the game has the keys: Enter goes to the
// game, not to the button (which would close the menu or download again).
test('after a click on a page button the keys go to the game', { timeout: 120000 }, async () => {
  const cases = [
    ['game-menu-toggle', kDesktop], ['sound', kDesktop], ['filter', kDesktop], ['keys-toggle', kPhone],
    ['download', kDesktop],
  ];
  for (const [id, viewport] of cases) {
    const context = await shared.browser.newContext({ viewport, acceptDownloads: true });
    const page = await openPage(context, shared.server.url);
    if (id === 'download') await page.locator('#game-menu-toggle').click();
    const title = await canvasPixels(page);
    await page.locator('#' + id).click();
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen', id);
    const menuBefore = await page.locator('#game-menu').isHidden();
    await press(page, 'Enter');
    assert.strictEqual(await page.locator('#game-menu').isHidden(), menuBefore, `${id}: Enter left the menu alone`);
    assert.notDeepStrictEqual(await canvasPixels(page), title, `${id}: Enter went to the game`);
    await context.close();
  }
});

// The same throws by keys and by a hand that moves over the board before
// each click: the mouse's link stays under twice the keys'.
test('a game by mouse makes a link under twice as long as the same game by keys', { timeout: 120000 }, async () => {
  const kRolls = 4;
  const figures = [];
  for (const byMouse of [false, true]) {
    const context = await shared.browser.newContext({ viewport: kDesktop });
    const page = await openPage(context, `${shared.server.url}?seed=7`);
    await throwsAskedFor(page, kRolls, byMouse);
    figures.push(await recordingFigures(page));
    await context.close();
  }
  const [keys, mouse] = figures;
  console.log(`# links: ${keys.linkChars} characters by keys, ${mouse.linkChars} by mouse`);
  assert.ok(mouse.lines > keys.lines, 'the hand\'s clicks are in the recording');
  assert.ok(mouse.linkChars < 2 * keys.linkChars, `${mouse.linkChars} characters by mouse against ${keys.linkChars} by keys`);
});
