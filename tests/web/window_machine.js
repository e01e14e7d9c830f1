// The window as a machine of a room, for the rooms' tests and benchmark that
// put pages and the window in one room: a virtual X server of its own
// (Xvfb), brax's window in a folder of its own (its settings and room state
// there, never the user's), keys sent to it alone with xdotool, and its
// screen as F12 writes it (the emulated screen, 640x350, as a PNG).
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawn, execFileSync } = require('node:child_process');
const { decodePng } = require('./png.js');

// Beyond the room's 30 s for a member's dice reveal, after which the room goes on without that member's part.
const kWaitMs = 75000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, check, timeoutMs = kWaitMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const found = await check();
    if (found) return found;
    if (Date.now() > deadline) assert.fail(`${what}: not within ${timeoutMs / 1000} s`);
    await sleep(50);
  }
}

// Xvfb on a display it chooses; resolves to { display, stop() }.
async function startXServer() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let number = '';
  server.stdio[3].on('data', (data) => { number += data; });
  await until('Xvfb gives its display', () => /\n/.test(number));
  return { display: `:${number.trim()}`, stop: () => server.kill() };
}

class WindowMachine {
  // `args`: the room's options (--room-join LINK --room-broker URL --room-seats N ...).
  constructor(binary, folder, display, args) {
    this.folder = folder;
    this.display = display;
    fs.mkdirSync(folder, { recursive: true });
    this.err = '';
    this.exited = null;
    this.process = spawn(binary, ['--scale', '1', '--filter', 'nearest', '--mute', '--no-config', ...args], {
      cwd: folder,
      env: { ...process.env, DISPLAY: display, XDG_CONFIG_HOME: path.join(folder, 'config'),
        XDG_STATE_HOME: path.join(folder, 'state'), XDG_CACHE_HOME: path.join(folder, 'cache') },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    this.process.stderr.on('data', (data) => { this.err += data; });
    this.process.stdout.on('data', () => {});
    this.process.on('exit', (code) => { this.exited = code; });
  }

  xdotool(...args) {
    return execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: this.display }, encoding: 'utf8' }).trim();
  }

  // Until its window is there.
  async opened() {
    this.window = await until(`the window (${this.err})`, () => {
      if (this.exited !== null) assert.fail(`the window ended (${this.exited}): ${this.err}`);
      try {
        return this.xdotool('search', '--pid', String(this.process.pid), '--name', '^BRAX').split('\n')[0];
      } catch {
        return null;
      }
    });
    return this;
  }

  title() {
    try { return this.xdotool('getwindowname', this.window); } catch { return ''; }
  }

  keys(...keys) {
    this.xdotool('key', '--window', this.window, '--delay', '30', ...keys);
  }

  // The screen as F12 writes it: RGBA bytes, 640x350.
  async screen() {
    const before = new Set(fs.readdirSync(this.folder).filter((name) => /^brax-.*\.png$/.test(name)));
    this.keys('F12');
    const file = await until(`F12's screenshot (${this.err})`, () =>
      fs.readdirSync(this.folder).find((name) => /^brax-.*\.png$/.test(name) && !before.has(name)));
    await sleep(20);  // written whole before it is named? read once more if it is short
    let image;
    try {
      image = decodePng(fs.readFileSync(path.join(this.folder, file)));
    } catch {
      await sleep(200);
      image = decodePng(fs.readFileSync(path.join(this.folder, file)));
    }
    fs.rmSync(path.join(this.folder, file));
    return Buffer.from(image.rgba);
  }

  stop() {
    if (this.exited === null) this.process.kill();
  }
}

module.exports = { startXServer, WindowMachine, until };
