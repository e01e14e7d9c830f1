// A game passed by link as two people pass it: from one browser to another
// and back, three times, in the same two tabs. Each Share link is copied
// from the sender's clipboard and opened in the receiver's open tab (the
// address changes only after its #), which asks before it replaces the game
// there; the receiver then plays a whole turn with the mouse alone, the hand
// travelling over the board to each button and die, and shares it back. At
// the end the last receiver's recording shows the script host the same screen.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const { sharedBrowser, launch, settle, canvasPixels, pagePoint } = require('./browser.js');
const { openPage, toMiddleOfATurn, reloadedBy, recordingLine } = require('./game_steps.js');
const { runScriptHost } = require('./script_host.js');
const { decodePng } = require('./png.js');
const { assertSamePixels } = require('./pixels.js');

const shared = sharedBrowser();
const kDesktop = { width: 1000, height: 750 };
const screen = (rgba) => ({ width: 640, height: 350, rgba });

const kPasses = 6;            // there and back, three times
const kMaxThrows = 20;        // a turn that throws on for longer has gone wrong
const kRoll = [122, 28];
const kAccept = [227, 28];
const kPickX = 20;            // the marker strip; each place's pick band, middle row:
const kPickY = [69, 109, 148, 188, 228, 268];

// A browser's tab with a game in progress of its own, whose clipboard the test may read.
async function tabWithAGame(browser) {
  const context = await browser.newContext({ viewport: kDesktop });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  // A desktop browser without a share sheet: Share copies the link.
  await context.addInitScript(() => { delete Navigator.prototype.share; });
  const page = await openPage(context, `${shared.server.url}?seed=7`);
  await toMiddleOfATurn(page);
  return { context, page };
}

// A click by a hand: the pointer travels to the pixel over the board first.
async function handClick(page, [x, y]) {
  const from = await pagePoint(page, 400, 250);
  const to = await pagePoint(page, x, y);
  await page.mouse.move(from.x, from.y, { steps: 3 });
  await page.mouse.move(to.x, to.y, { steps: 6 });
  await page.mouse.down();
  await page.mouse.up();
  await settle(page);
}

// Share from the Game menu, by mouse: the link as the clipboard holds it.
async function copiedLink(page) {
  await page.locator('#game-menu-toggle').click();
  await page.locator('#share').click();
  await page.waitForFunction(() => /^Link copied/.test(document.getElementById('recording-text').textContent));
  const link = await page.evaluate(() => navigator.clipboard.readText());
  await page.locator('#game-menu-toggle').click();
  return link;
}

// The link pasted into the receiver's address bar: the same page with
// another #, so the tab stays and asks; Open it replaces its game.
async function openedInTheSameTab(page, link) {
  await page.evaluate(() => { window.stillThisLoad = true; });
  await page.goto(link);
  await page.locator('#replace-open').waitFor();
  assert.match(await recordingLine(page), /^Open the game in the link\? The game you are playing is kept/);
  assert.ok(await page.evaluate(() => window.stillThisLoad), 'the link alone does not reload the tab');
  await reloadedBy(page, () => page.locator('#replace-open').click());
  assert.match(await recordingLine(page), /^The game was brought back from the link \([1-9]\d* inputs replayed\)\.$/);
}

// Whose turn it is and that player's score, from the document's title ("BRAX - ANN's turn, 500").
// (A game brought back from a link says nothing until it is played on, so the
// receiver learns it from the sender, as the screen shows it to both.)
async function turnOf(page) {
  const title = await page.title();
  const found = title.match(/^BRAX - (\w+)'s turn, (\d+)$/);
  assert.ok(found, `the title says whose turn it is: ${title}`);
  return { name: found[1], score: Number(found[2]) };
}

const narrated = (page) => page.$$eval('#narration p', (lines) => lines.map((line) => line.textContent));

// The places (1 to 6) to click to take every scoring die of a throw: each 1
// and 5, and one die of each value thrown three or more times (which takes them all).
function scoringPlaces(dice) {
  const count = (face) => dice.filter((d) => d === face).length;
  return dice.map((face, i) => ({ face, place: i + 1 }))
    .filter(({ face, place }) => (count(face) >= 3 ? dice.indexOf(face) + 1 === place : face === 1 || face === 5))
    .map(({ place }) => place);
}

// One whole turn by mouse: throw, take every scoring die, and accept once
// the turn holds 150 (500 for a first score), until the turn is accepted or
// busts: the turn of `player` ({name, score}). Returns how it ended, once
// the next player's turn has begun.
async function turnByMouse(page, player) {
  for (let throws = 0; throws < kMaxThrows; throws++) {
    await handClick(page, kRoll);
    const thrown = (await narrated(page)).filter((line) => line.startsWith(`${player.name} throws `)).pop();
    assert.ok(thrown, `${player.name}'s throw is said`);
    let ended = /Bust/.test(thrown) ? 'bust' : null;
    if (!ended) {
      const dice = thrown.match(/throws ([1-6 ]+):/)[1].split(' ').map(Number);
      for (const place of scoringPlaces(dice)) await handClick(page, [kPickX, kPickY[place - 1]]);
      const taken = (await narrated(page)).filter((line) => /Turn \d+\.$/.test(line)).pop();
      const turnPoints = Number(taken.match(/Turn (\d+)\.$/)[1]);
      if (turnPoints >= (player.score === 0 ? 500 : 150)) {
        await handClick(page, kAccept);
        ended = 'accepted';
      }
    }
    if (ended) {
      await page.waitForFunction((name) => !document.title.includes(`${name}'s turn`), player.name, { timeout: 20000 });
      await settle(page);
      return ended;
    }
  }
  throw new Error(`${player.name} threw ${kMaxThrows} times without the turn ending`);
}

test('a game passed by link between two browsers and back three times, each receiver playing a turn by mouse',
  { timeout: 300000 }, async () => {
    const otherBrowser = await launch();
    try {
      const tabs = [await tabWithAGame(shared.browser), await tabWithAGame(otherBrowser)];
      const first = tabs[0].page;
      // The sender's first turn: the one begun by toMiddleOfATurn, ended by mouse.
      await handClick(first, [kPickX, kPickY[5]]);  // the 5 of seed 7's first throw
      const endings = [await turnByMouse(first, await turnOf(first))];
      for (let pass = 0; pass < kPasses; pass++) {
        const sender = tabs[pass % 2].page;
        const receiver = tabs[(pass + 1) % 2].page;
        const link = await copiedLink(sender);
        const shown = await canvasPixels(sender);
        const turn = await turnOf(sender);
        await openedInTheSameTab(receiver, link);
        assertSamePixels(await canvasPixels(receiver), screen(shown), `pass ${pass + 1}: the receiver sees the sender's game`);
        endings.push(await turnByMouse(receiver, turn));
        assert.notStrictEqual((await turnOf(receiver)).name, turn.name, `pass ${pass + 1}: the turn has passed on`);
      }
      console.log(`# turns: ${endings.join(', ')}`);

      // The last receiver's recording holds every turn of both browsers: the script host shows the same screen.
      const last = tabs[kPasses % 2].page;
      const file = path.join(shared.scratch, 'passed.brax');
      const shot = path.join(shared.scratch, 'passed.png');
      fs.writeFileSync(file, await last.evaluate(() => window.Module.braxRecording.text) + `shot ${shot}\n`);
      runScriptHost(['--script', file]);
      assertSamePixels(await canvasPixels(last), decodePng(fs.readFileSync(shot)), 'the passed game in the script host');
      for (const { page } of tabs) assert.deepStrictEqual(page.errors, []);
      for (const { context } of tabs) await context.close();
    } finally {
      await otherBrowser.close();
    }
  });
