// The screen on the page, with the window's two filters. Each frame is put
// whole on a 640x350 frame canvas kept off the page; the canvas shown holds
// it scaled by whole factors, without smoothing, and the browser scales that
// to the size shown. Sharp (the default): the whole factors are the largest
// that fit the device pixels shown, and the browser's step for the rest is
// linear, so every screen row and column is equally wide and only the device
// pixels on an edge between two screen pixels mix them. Nearest: the frame is
// shown as it is and the browser picks the screen pixel under each device
// pixel's centre (rows of 2 and 3 device pixels at a size that is not a
// whole multiple), for exact pixels. Either way the pixel that weighs most in
// a device pixel is the one under its centre, where a click lands
// (screen_point.js).
const kFilters = ['sharp', 'nearest'];

export class ScreenView {
  constructor(canvas, width, height) {
    this.canvas = canvas;
    this.width = width;
    this.height = height;
    // Desynchronized: a new picture goes to the screen without being copied
    // in the page's rendering pass, which was most of the title's cost.
    this.context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    this.frame = document.createElement('canvas');
    this.frame.width = width;
    this.frame.height = height;
    this.frameContext = this.frame.getContext('2d', { alpha: false });
    this.filter = 'sharp';
    this.framed = false;  // a frame has been given
    if (window.ResizeObserver) new ResizeObserver(() => this.fit()).observe(canvas);
    else window.addEventListener('resize', () => this.fit());
    this.setFilter('sharp');
  }

  static isFilter(name) {
    return kFilters.includes(name);
  }

  setFilter(filter) {
    this.filter = ScreenView.isFilter(filter) ? filter : 'sharp';
    this.canvas.classList.toggle('sharp', this.filter === 'sharp');
    this.fit(true);
  }

  // Sizes the canvas shown to the whole factors for its device pixels, and redraws.
  fit(always = false) {
    const box = this.canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const factor = (shown, size) => this.filter === 'sharp' ? Math.max(1, Math.floor(Math.round(shown * ratio) / size)) : 1;
    const width = this.width * factor(box.width, this.width);
    const height = this.height * factor(box.height, this.height);
    if (!always && width === this.canvas.width && height === this.canvas.height) return;
    this.canvas.width = width;  // also resets the context's settings
    this.canvas.height = height;
    this.context.imageSmoothingEnabled = false;
    this.draw();
  }

  present(pixels) {
    this.frameContext.putImageData(new ImageData(pixels, this.width, this.height), 0, 0);
    this.framed = true;
    this.draw();
  }

  draw() {
    if (this.framed) this.context.drawImage(this.frame, 0, 0, this.canvas.width, this.canvas.height);
  }
}
