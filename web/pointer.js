// The mouse pointer as the DOS driver draws it: our own arrow, its hot spot
// at the tip, laid over the canvas in screen pixels so that it scales and
// stretches with the screen. The system cursor is hidden over the canvas.
(function (brax) {
  'use strict';

  // X outline (black), # fill (white), . transparent; the tip is the hot spot.
  const kArrow = [
    'X.........',
    'XX........',
    'X#X.......',
    'X##X......',
    'X###X.....',
    'X####X....',
    'X#####X...',
    'X######X..',
    'X#######X.',
    'X####XXXXX',
    'X##X##X...',
    'X#X.X##X..',
    'XX..X##X..',
    'X....X##X.',
    '.....X##X.',
    '......XX..',
  ];

  class Pointer {
    // `element` is a canvas inside the positioned box that holds the screen.
    constructor(element, screenWidth, screenHeight) {
      this.element = element;
      element.width = kArrow[0].length;
      element.height = kArrow.length;
      element.style.width = (100 * element.width / screenWidth) + '%';
      element.style.height = (100 * element.height / screenHeight) + '%';
      this.screenWidth = screenWidth;
      this.screenHeight = screenHeight;
      const context = element.getContext('2d');
      kArrow.forEach((row, y) => {
        [...row].forEach((cell, x) => {
          if (cell === '.') return;
          context.fillStyle = cell === 'X' ? '#000' : '#fff';
          context.fillRect(x, y, 1, 1);
        });
      });
      this.show(false, 0, 0);
    }

    show(shown, x, y) {
      const style = this.element.style;
      style.display = shown ? 'block' : 'none';
      style.left = (100 * x / this.screenWidth) + '%';
      style.top = (100 * y / this.screenHeight) + '%';
    }
  }

  brax.Pointer = Pointer;
})(window.brax = window.brax || {});
