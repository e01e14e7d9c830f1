// The canvas against a script host screenshot: every pixel's colour must be
// the same, and a mismatch names how many differ and the first of them.
'use strict';

const assert = require('node:assert');

// `actual`: RGBA bytes of the 640x350 canvas; `expected`: a decoded PNG.
function assertSamePixels(actual, expected, what) {
  assert.strictEqual(expected.width, 640);
  assert.strictEqual(expected.height, 350);
  let differing = 0;
  let first = null;
  for (let i = 0; i < expected.rgba.length; i += 4) {
    if (actual[i] !== expected.rgba[i] || actual[i + 1] !== expected.rgba[i + 1] || actual[i + 2] !== expected.rgba[i + 2]) {
      if (!first) first = { x: (i / 4) % 640, y: Math.floor(i / 4 / 640), page: [...actual.subarray(i, i + 3)], script: [...expected.rgba.subarray(i, i + 3)] };
      differing++;
    }
  }
  assert.strictEqual(differing, 0, `${what}: ${differing} pixels differ, the first ${JSON.stringify(first)}`);
}

module.exports = { assertSamePixels };
