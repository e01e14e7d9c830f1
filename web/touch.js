// A finger (or a pen) on the canvas as the mouse's left button: a tap is a
// press and a release at the screen pixel under the finger, a drag moves the
// pointer. The press goes to the host marked as a touch, so that it stays
// down until the program has read it once: a quick tap is then seen even by
// a screen that looks at the button only between its colour cycles. One
// finger at a time: a second finger on the screen is ignored. The mouse is
// left to brax-io.js, untouched.
import { kLeftButton, moveEdge, touchEdge, releaseEdge } from './input_edge.js';

export class TouchInput {
  constructor(io) {
    this.io = io;
    this.finger = null;  // pointerId of the finger that holds the button
    const canvas = io.canvas;
    // Capture listeners on the canvas run before brax-io.js's own, which
    // then never see a finger.
    const options = { capture: true };
    canvas.addEventListener('pointerdown', (event) => this.down(event), options);
    canvas.addEventListener('pointermove', (event) => this.move(event), options);
    canvas.addEventListener('pointerup', (event) => this.up(event), options);
    canvas.addEventListener('pointercancel', (event) => this.up(event), options);
    // Safari's pinch gesture would zoom the page under the game.
    document.addEventListener('gesturestart', (event) => event.preventDefault());
  }

  static isFinger(event) {
    return event.pointerType === 'touch' || event.pointerType === 'pen';
  }

  down(event) {
    if (!TouchInput.isFinger(event)) return;
    event.stopImmediatePropagation();
    event.preventDefault();
    if (this.io.ended || this.finger !== null || !event.isPrimary) return;
    this.finger = event.pointerId;
    this.io.speaker.start();
    const [x, y] = this.io.screenPoint(event);
    this.io.push(moveEdge(x, y));
    this.io.push(touchEdge(kLeftButton));
    try {
      this.io.canvas.setPointerCapture(event.pointerId);  // the lift is seen off the canvas too
    } catch {
      // A pointer the browser no longer knows (already lifted): nothing to capture.
    }
  }

  move(event) {
    if (!TouchInput.isFinger(event)) return;
    event.stopImmediatePropagation();
    if (this.io.ended || event.pointerId !== this.finger) return;
    const [x, y] = this.io.screenPoint(event);
    this.io.push(moveEdge(x, y));
  }

  up(event) {
    if (!TouchInput.isFinger(event)) return;
    event.stopImmediatePropagation();
    if (event.pointerId !== this.finger) return;
    this.finger = null;
    if (this.io.ended) return;
    if (event.type === 'pointerup') {
      const [x, y] = this.io.screenPoint(event);
      this.io.push(moveEdge(x, y));
    }
    this.io.push(releaseEdge(kLeftButton));
  }
}
