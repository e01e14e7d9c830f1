// The mouse pointer as the DOS driver draws it, laid over the canvas in
// screen pixels so that it scales and stretches with the screen. Its picture
// is the driver's arrow the window draws (platform/pointer_sprite.cpp), handed over by the
// program through the bridge, hot spot at the top-left corner. The system
// cursor is hidden over the canvas.
import { kScreenWidth, kScreenHeight } from './screen_size.js';

export class Pointer {
  // `element` is a canvas inside the positioned box that holds the screen.
  constructor(element) {
    this.element = element;
    this.show(false, 0, 0);
  }

  // The arrow as RGBA bytes, `width` x `height`; clear where the screen shows through.
  setShape(rgba, width, height) {
    const element = this.element;
    element.width = width;
    element.height = height;
    element.style.width = (100 * width / kScreenWidth) + '%';
    element.style.height = (100 * height / kScreenHeight) + '%';
    element.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  }

  show(shown, x, y) {
    const style = this.element.style;
    style.display = shown ? 'block' : 'none';
    style.left = (100 * x / kScreenWidth) + '%';
    style.top = (100 * y / kScreenHeight) + '%';
  }
}
