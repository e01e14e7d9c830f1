// The PNG reader checked against PNG files made here byte by byte, so a
// comparison of the canvas with a screenshot rests on a reader that is right.
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const zlib = require('node:zlib');
const { decodePng } = require('./png.js');

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, body) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(body.length);
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), body]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

function png(width, height, depth, colourType, rows, palette) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = depth;
  header[9] = colourType;
  const parts = [Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header)];
  if (palette) parts.push(chunk('PLTE', Buffer.from(palette.flat())));
  parts.push(chunk('IDAT', zlib.deflateSync(Buffer.concat(rows.map((r) => Buffer.from(r))))));
  parts.push(chunk('IEND', Buffer.alloc(0)));
  return Buffer.concat(parts);
}

const kPalette = [[0, 0, 0], [0, 0, 170], [170, 85, 0], [255, 255, 255]];

test('a 4-bit indexed image with every filter type reads back its indices and colours', () => {
  // 3x5 pixels, indices i(x, y) = (x + 2y) % 4; two pixels per byte, high nibble first.
  const index = (x, y) => (x + 2 * y) % 4;
  const packed = (y) => [(index(0, y) << 4) | index(1, y), index(2, y) << 4];
  const raw = [0, 1, 2, 3, 4].map(packed);
  // Filter each row with its own type (0..4), bpp 1 for sub-byte depths.
  const filtered = raw.map((row, y) => {
    const up = y > 0 ? raw[y - 1] : [0, 0];
    return [y, ...row.map((v, x) => {
      const a = x > 0 ? row[x - 1] : 0, b = up[x], c = x > 0 ? up[x - 1] : 0;
      const predictor = [0, a, b, (a + b) >> 1, (() => {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      })()][y];
      return (v - predictor) & 0xff;
    })];
  });
  const image = decodePng(png(3, 5, 4, 3, filtered, kPalette));
  assert.strictEqual(image.width, 3);
  assert.strictEqual(image.height, 5);
  for (let y = 0; y < 5; y++) {
    for (let x = 0; x < 3; x++) {
      const i = index(x, y);
      assert.strictEqual(image.indices[y * 3 + x], i, `index at (${x}, ${y})`);
      assert.deepStrictEqual([...image.rgba.subarray((y * 3 + x) * 4, (y * 3 + x) * 4 + 4)], [...kPalette[i], 255]);
    }
  }
});

test('an 8-bit RGB image reads back its colours', () => {
  const image = decodePng(png(2, 1, 8, 2, [[0, 1, 2, 3, 250, 251, 252]], null));
  assert.deepStrictEqual([...image.rgba], [1, 2, 3, 255, 250, 251, 252, 255]);
});

test('a damaged signature and an index beyond the palette are refused', () => {
  const good = png(1, 1, 8, 3, [[0, 2]], kPalette.slice(0, 2));
  assert.throws(() => decodePng(Buffer.from('not a png at all')), /signature/);
  assert.throws(() => decodePng(good), /outside the palette/);
});
