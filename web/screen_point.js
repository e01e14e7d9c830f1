// Which screen pixel a pointer is on: the one shown at the device pixel under
// it. The canvas's box is laid on whole device pixels, and scaling shows at
// each device pixel the screen pixel whose area holds that device pixel's
// centre; so a point maps through the device pixel it lies in, never by
// rounding its page coordinate down (which, at a scale that is not a whole
// number, lands on the neighbour for about half of all pixel edges).
// A hair of a device pixel: a page coordinate times the pixel ratio may
// come out just below the whole number it stands for.
const kEpsilon = 1e-6;

// The screen coordinate (0..size-1) shown at device coordinate `p`, on an
// axis where the canvas starts at device `start` and is `length` long. A
// centre exactly on the line between two cells belongs to the lower cell,
// as nearest-neighbour scaling shows it.
function axis(p, start, length, size) {
  if (length <= 0) return 0;
  const device = Math.floor(p + kEpsilon) - start;
  const s = Math.floor(((2 * device + 1) * size - 1) / (2 * length));
  return Math.min(Math.max(s, 0), size - 1);
}

// `box` is the canvas's getBoundingClientRect() in page pixels, `ratio`
// the device pixel ratio; returns [x, y] on a screen of width x height.
export function screenPoint(clientX, clientY, box, ratio, width, height) {
  const left = Math.round(box.left * ratio);
  const top = Math.round(box.top * ratio);
  const right = Math.round(box.right * ratio);
  const bottom = Math.round(box.bottom * ratio);
  return [axis(clientX * ratio, left, right - left, width), axis(clientY * ratio, top, bottom - top, height)];
}
