// The page's side of the browser host (platform/web/page_bridge.cpp calls
// it as Module.braxIo). Input edges are queued here as they happen and taken
// by the program at its next poll; the program hands back frames, the
// pointer's place and tones.
import { kScreenWidth, kScreenHeight } from './screen_size.js';
import { ScreenView } from './screen_view.js';
import { Pointer } from './pointer.js';
import { Speaker } from './speaker.js';
import { screenPoint } from './screen_point.js';
import { pcKeyName, keyPreventsDefault } from './keys.js';
import { kButtons, keyEdge, moveEdge, pressEdge, releaseEdge } from './input_edge.js';

const kQueueLimit = 1024;      // a program that stops polling cannot grow memory without end
const kWakeFallbackMs = 250;   // the longest a poll sleeps without input (frames stop in a hidden tab)

export class BraxIo {
  constructor(canvas, pointerCanvas) {
    this.canvas = canvas;
    this.view = new ScreenView(canvas, kScreenWidth, kScreenHeight);
    this.pointer = new Pointer(pointerCanvas);
    this.speaker = new Speaker();
    this.queue = [];
    this.heldButtons = 0;
    this.wake = null;
    this.ended = false;
    this.onEnded = null;
    this.onNotice = null;
    this.computer = null;  // the page's computer seat (computer.js), if it offers one
    this.requests = [];
    // Read by the tests and the benchmark: when the first frame was shown,
    // how many frames were drawn, and how many polls in a row found nothing new.
    this.stats = { firstFrameMs: null, frames: 0, idlePolls: 0 };
    this.listen();
  }

  // ---- Input ----

  push(event) {
    this.stats.idlePolls = 0;
    const last = this.queue[this.queue.length - 1];
    if (event.kind === 'move' && last && last.kind === 'move') {
      this.queue[this.queue.length - 1] = event;  // only the latest place of a run of moves matters
    } else if (this.queue.length < kQueueLimit) {
      this.queue.push(event);
    }
    if (this.wake) this.wake();
  }

  // Input the program was given from elsewhere (a room's log, a computer
  // seat): as the page's own, it is something new for the idle count.
  inputGiven() {
    this.stats.idlePolls = 0;
  }

  // The screen pixel shown under the pointer (screen_point.js).
  screenPoint(event) {
    return screenPoint(event.clientX, event.clientY, this.canvas.getBoundingClientRect(),
      window.devicePixelRatio || 1, kScreenWidth, kScreenHeight);
  }

  // Every pointer event carries the buttons held after it; the edges are
  // what changed, so chords and quick clicks each give their own press and release.
  pointerEvent(event, buttons) {
    if (this.ended) return;
    const [x, y] = this.screenPoint(event);
    this.push(moveEdge(x, y));
    for (const bit of kButtons) {
      if ((buttons & bit) && !(this.heldButtons & bit)) this.push(pressEdge(bit));
      if (!(buttons & bit) && (this.heldButtons & bit)) this.push(releaseEdge(bit));
    }
    this.heldButtons = buttons;
  }

  releaseAll() {
    for (const bit of kButtons) {
      if (this.heldButtons & bit) this.push(releaseEdge(bit));
    }
    this.heldButtons = 0;
  }

  listen() {
    const canvas = this.canvas;
    canvas.addEventListener('pointerdown', (event) => {
      this.speaker.start();
      canvas.focus();
      canvas.setPointerCapture(event.pointerId);  // the release is seen even off the canvas
      this.pointerEvent(event, event.buttons & 7);
      event.preventDefault();
    });
    canvas.addEventListener('pointermove', (event) => this.pointerEvent(event, event.buttons & 7));
    canvas.addEventListener('pointerup', (event) => this.pointerEvent(event, event.buttons & 7));
    canvas.addEventListener('pointercancel', () => this.releaseAll());
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('blur', () => this.releaseAll());
    window.addEventListener('keydown', (event) => {
      if (this.ended) return;
      // Enter and Space on a page button work that button.
      const onButton = event.target instanceof HTMLButtonElement;
      if (onButton && (event.key === 'Enter' || event.key === ' ')) return;
      // F9 is the page's own key while the computer plays: it hurries its turn.
      if (event.key === 'F9' && this.computer && this.computer.plan) {
        this.request('hurry');
        event.preventDefault();
        return;
      }
      const key = pcKeyName(event);
      if (!key) return;
      this.speaker.start();
      if (keyPreventsDefault(event)) event.preventDefault();
      this.push(keyEdge(key));
    });
  }

  // A request of the page's own (its hurry key and button) for the program's next poll.
  request(what) {
    this.requests.push(what);
    if (this.wake) this.wake();
  }

  // ---- Called by the program ----

  takeRequest() {
    return this.requests.shift() || null;
  }

  // The computer seats for the program (null: none), and the two-player
  // table once fetched for a perfect seat or the coach (null before).
  computerSeats() {
    return this.computer ? this.computer.seats() : null;
  }

  strategyTable() {
    return (this.computer && this.computer.table) || (this.coach && this.coach.table) || null;
  }

  takeEvent() {
    return this.queue.shift() || null;
  }

  present(pixels, width, height) {
    this.view.present(pixels);
    if (this.stats.firstFrameMs === null) this.stats.firstFrameMs = performance.now();
    this.stats.frames++;
  }

  setPointerShape(rgba, width, height) {
    this.pointer.setShape(rgba, width, height);
  }

  showPointer(shown, x, y) {
    this.pointer.show(shown, x, y);
  }

  // Resolves at the next input edge, at the next animation frame when
  // `orFrame`, and at the latest after kWakeFallbackMs.
  waitForInput(orFrame) {
    this.stats.idlePolls++;
    return this.wakeUp(orFrame, kWakeFallbackMs);
  }

  // A pause of the program: resolves after `ms`, or sooner at an input
  // edge, so that the pointer follows the mouse while the program waits.
  sleep(ms) {
    return this.wakeUp(false, ms);
  }

  // A poll that found nothing new, with a move of the program's own due in `ms`: idle as waitForInput's.
  waitForInputFor(ms) {
    this.stats.idlePolls++;
    return this.wakeUp(false, ms);
  }

  wakeUp(orFrame, timeoutMs) {
    if (this.queue.length > 0) return Promise.resolve();
    return new Promise((resolve) => {
      let frame = 0;
      let timer = 0;
      const finish = () => {
        this.wake = null;
        cancelAnimationFrame(frame);
        clearTimeout(timer);
        resolve();
      };
      this.wake = finish;
      if (orFrame) frame = requestAnimationFrame(finish);
      timer = setTimeout(finish, timeoutMs);
    });
  }

  placeTone(startMs, durationMs) {
    return this.speaker.place(startMs, durationMs);
  }

  playTone(samples, tail) {
    this.speaker.play(samples, tail);
  }

  // The text of ?seed= (null without one): the program reads it as --seed's value.
  seedText() {
    return new URLSearchParams(window.location.search).get('seed');
  }

  // A one-line message from the program, for the page to show beside the screen.
  notice(line) {
    if (this.onNotice) this.onNotice(line);
  }

  programEnded(exitCode) {
    this.ended = true;
    this.queue = [];
    if (this.onEnded) this.onEnded(exitCode);
  }
}
