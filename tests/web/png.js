// Reads the PNG files the script host writes (indexed colour, as well as
// grey and RGB(A) at 8 bits) into RGBA pixels, with node's zlib.
'use strict';

const zlib = require('node:zlib');

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const kChannels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };  // by colour type

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; `bpp` is the bytes per complete pixel (at least 1).
function unfilter(data, height, stride, bpp) {
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const type = data[y * (stride + 1)];
    const row = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? out[y * stride + x - bpp] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      let value;
      switch (type) {
        case 0: value = row[x]; break;
        case 1: value = row[x] + a; break;
        case 2: value = row[x] + b; break;
        case 3: value = row[x] + ((a + b) >> 1); break;
        case 4: value = row[x] + paeth(a, b, c); break;
        default: throw new Error(`PNG: unknown filter ${type} on row ${y}`);
      }
      out[y * stride + x] = value & 0xff;
    }
  }
  return out;
}

// { width, height, rgba: Buffer, indices: Uint8Array|null, palette: [[r,g,b]]|null }
function decodePng(buffer) {
  if (buffer.length < 8 || !buffer.subarray(0, 8).equals(kSignature)) throw new Error('PNG: bad signature');
  let offset = 8;
  let header = null;
  let palette = null;
  const parts = [];
  while (offset + 8 <= buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    offset += 12 + length;
    if (type === 'IHDR') {
      header = {
        width: body.readUInt32BE(0), height: body.readUInt32BE(4),
        depth: body[8], colourType: body[9], interlace: body[12],
      };
    } else if (type === 'PLTE') {
      palette = [];
      for (let i = 0; i + 2 < body.length; i += 3) palette.push([body[i], body[i + 1], body[i + 2]]);
    } else if (type === 'IDAT') {
      parts.push(body);
    } else if (type === 'IEND') {
      break;
    }
  }
  if (!header) throw new Error('PNG: no IHDR');
  const { width, height, depth, colourType, interlace } = header;
  if (interlace !== 0) throw new Error('PNG: interlaced images are not read');
  const channels = kChannels[colourType];
  if (!channels) throw new Error(`PNG: colour type ${colourType}`);
  if (colourType !== 3 && colourType !== 0 && depth !== 8) throw new Error(`PNG: depth ${depth} for colour type ${colourType}`);
  if (colourType === 3 && !palette) throw new Error('PNG: indexed without PLTE');
  const bitsPerPixel = depth * channels;
  const stride = Math.ceil(width * bitsPerPixel / 8);
  const raw = unfilter(zlib.inflateSync(Buffer.concat(parts)), height, stride, Math.max(1, bitsPerPixel >> 3));

  const rgba = Buffer.alloc(width * height * 4);
  const indices = colourType === 3 ? new Uint8Array(width * height) : null;
  const sample = (row, x) => {  // one sub-byte or byte sample of a 1-channel image
    const bit = x * depth;
    return (row[bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
  };
  for (let y = 0; y < height; y++) {
    const row = raw.subarray(y * stride, (y + 1) * stride);
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      if (colourType === 3) {
        const index = sample(row, x);
        if (index >= palette.length) throw new Error(`PNG: index ${index} outside the palette at (${x}, ${y})`);
        indices[y * width + x] = index;
        [rgba[o], rgba[o + 1], rgba[o + 2]] = palette[index];
        rgba[o + 3] = 255;
      } else if (colourType === 0) {
        const grey = Math.round(sample(row, x) * 255 / ((1 << depth) - 1));
        rgba[o] = rgba[o + 1] = rgba[o + 2] = grey;
        rgba[o + 3] = 255;
      } else {
        const p = row.subarray(x * channels, x * channels + channels);
        if (colourType === 4) { rgba[o] = rgba[o + 1] = rgba[o + 2] = p[0]; rgba[o + 3] = p[1]; }
        else { rgba[o] = p[0]; rgba[o + 1] = p[1]; rgba[o + 2] = p[2]; rgba[o + 3] = colourType === 6 ? p[3] : 255; }
      }
    }
  }
  return { width, height, rgba, indices, palette };
}

module.exports = { decodePng };
