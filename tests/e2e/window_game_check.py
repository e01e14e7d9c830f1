#!/usr/bin/env python3
"""Checks for tests/e2e/window_game.sh.

  window_game_check.py match SHOT.png STATE.json CAPTURE.ppm WIDTH HEIGHT [--flashing]
      The capture of the whole window (a binary PPM) must be WIDTH x HEIGHT and
      show the 640x350 shot at the 4:3 shape, scaled to fit and centred, with
      black bars; each window pixel shows the screen pixel whose area holds its
      centre, in the colour the shot's palette gives it (where the centre lies
      exactly on the line between two screen pixels, the upper or left one,
      the same pixel a click there lands on). Where the state says
      the pointer is shown, its 16x16 cell is left out. With --flashing (the
      title), attribute 1 may show any one of the colours 0 to 15, the same on
      every pixel, since the title cycles that palette entry.
  window_game_check.py twin FOLDER
      The script host's run went through the moments the test is about.

The mapping from window to screen is worked out here on its own, not taken
from the window host, so that a fault in the host's arithmetic shows.
"""

import json
import struct
import sys
import zlib
from fractions import Fraction

SCREEN_W, SCREEN_H = 640, 350
SHAPE_W, SHAPE_H = 640, 480  # the monitors the EGA mode was made for
POINTER_SIZE = 16


def read_indexed_png(path):
    """Returns (width, height, indices as bytes, palette as a list of (r, g, b))."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, palette = 8, b"", []
    width = height = depth = colour_type = None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if colour_type != 3 or interlace != 0 or depth not in (1, 2, 4, 8):
                raise ValueError(f"{path}: not a plain indexed PNG")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    bpp = 1
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        filt = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
            elif filt != 0:
                raise ValueError(f"{path}: bad filter {filt}")
        prev = line
        if depth == 8:
            rows.append(bytes(line))
        else:
            per = 8 // depth
            mask = (1 << depth) - 1
            rows.append(bytes((line[x // per] >> (8 - depth * (x % per + 1))) & mask for x in range(width)))
    return width, height, b"".join(rows), palette


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1  # the one white-space byte before the samples
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos:pos + width * height * 3]


def ega_colour(c):
    """RGB of display colour c (0..63): bits 0-2 are blue, green, red at 2/3, bits 3-5 the same at 1/3."""
    return (170 * (c >> 2 & 1) + 85 * (c >> 5 & 1), 170 * (c >> 1 & 1) + 85 * (c >> 4 & 1), 170 * (c & 1) + 85 * (c >> 3 & 1))


def view_of(width, height):
    """The largest 4:3 rectangle in the window, centred: (x, y, w, h)."""
    if width * SHAPE_H > height * SHAPE_W:
        w, h = round(Fraction(height * SHAPE_W, SHAPE_H)), height
    else:
        w, h = width, round(Fraction(width * SHAPE_H, SHAPE_W))
    return (width - w) // 2, (height - h) // 2, w, h


def screen_axis(p, origin, length, size):
    """The screen coordinate whose area holds the centre of output pixel p; a
    centre exactly on the line between two belongs to the upper or left one."""
    return ((2 * (p - origin) + 1) * size - 1) // (2 * length)


def match(args):
    shot_path, state_path, capture_path = args[0], args[1], args[2]
    want_w, want_h = int(args[3]), int(args[4])
    flashing = "--flashing" in args[5:]
    sw, sh, indices, palette = read_indexed_png(shot_path)
    if (sw, sh) != (SCREEN_W, SCREEN_H):
        return fail(f"{shot_path} is {sw}x{sh}, not a 640x350 screen")
    with open(state_path) as f:
        mouse = json.load(f)["mouse"]
    width, height, rgb = read_ppm(capture_path)
    if (width, height) != (want_w, want_h):
        return fail(f"the window is {width}x{height}, not {want_w}x{want_h}")
    pointer_shown = mouse["present"] and mouse["visibility"] == 0
    px0, py0 = mouse["x"], mouse["y"]

    vx, vy, vw, vh = view_of(width, height)
    columns = [screen_axis(px, vx, vw, SCREEN_W) if vx <= px < vx + vw else None for px in range(width)]
    lines = [screen_axis(py, vy, vh, SCREEN_H) if vy <= py < vy + vh else None for py in range(height)]
    colours = list(palette)
    if flashing:
        # The flashing entry shows whatever colour the frame caught; it must be
        # one of the sixteen, and the same everywhere (checked below).
        caught = first_caught(indices, columns, lines, rgb, width, 1, pointer_shown, px0, py0)
        if caught is not None:
            if caught[0] not in {ega_colour(c) for c in range(16)}:
                return fail(f"the flashing colour at {caught[1]} is {caught[0]}, none of the colours 0..15")
            colours[1] = caught[0]
    colour_bytes = [bytes(c) for c in colours]
    expected_rows = {}
    differing, first = 0, None
    for py in range(height):
        sy = lines[py]
        row = rgb[py * width * 3:(py + 1) * width * 3]
        if sy not in expected_rows:
            if sy is None:
                expected_rows[sy] = bytes(width * 3)
            else:
                line = indices[sy * SCREEN_W:(sy + 1) * SCREEN_W]
                expected_rows[sy] = b"".join(b"\0\0\0" if sx is None else colour_bytes[line[sx] & 15] for sx in columns)
        expected = expected_rows[sy]
        if row == expected:
            continue
        for px in range(width):
            got, want = row[px * 3:px * 3 + 3], expected[px * 3:px * 3 + 3]
            if got == want:
                continue
            sx = columns[px]
            if in_pointer(sx, sy, pointer_shown, px0, py0):
                continue
            differing += 1
            if first is None:
                where = f"window pixel ({px}, {py})"
                if sx is not None and sy is not None:
                    where += f", screen pixel ({sx}, {sy}), attribute {indices[sy * SCREEN_W + sx] & 15}"
                first = f"first difference at {where}: expected {tuple(want)}, got {tuple(got)}"
    if differing:
        return fail(f"{first}; {differing} of {width * height} window pixels differ (view {vx},{vy} {vw}x{vh})")
    return 0


def in_pointer(sx, sy, shown, x, y):
    """Whether screen pixel (sx, sy) lies in the cell of a shown pointer whose hot spot is (x, y)."""
    return shown and sx is not None and sy is not None and x <= sx < x + POINTER_SIZE and y <= sy < y + POINTER_SIZE


def first_caught(indices, columns, lines, rgb, width, attribute, pointer_shown, x, y):
    """The colour of the first window pixel that shows `attribute`, and where, or None."""
    for py, sy in enumerate(lines):
        if sy is None:
            continue
        for px, sx in enumerate(columns):
            if sx is None or in_pointer(sx, sy, pointer_shown, x, y):
                continue
            if indices[sy * SCREEN_W + sx] & 15 == attribute:
                at = (py * width + px) * 3
                return tuple(rgb[at:at + 3]), f"window pixel ({px}, {py})"
    return None


def twin(args):
    folder = args[0]

    def state(name):
        with open(f"{folder}/{name}.json") as f:
            return json.load(f)

    problems = []

    def expect(name, what, got, want):
        if got != want:
            problems.append(f"{name}: {what} is {got!r}, expected {want!r}")

    s = state("setup")
    expect("setup", "text of row 16", s["text"][15][14:37].rstrip(), "NAME OF PLAYER 1 : ANN")
    expect("setup", "text of row 18", s["text"][17][14:38].rstrip(), "NAME OF PLAYER 2 : BOB_")
    s = state("order")
    expect("order", "names in playing order", [p["name"] for p in s["players"][:2]], ["ANN     ", "BOB     "])
    for name, dice, phase, points, kept in [
        ("roll1", [0, 2, 2, 3, 3, 4, 5], 3, 0, 1),
        ("pick1", [0, 2, 2, 3, 3, 4, 0], 4, 50, 2),
        ("roll2", [0, 1, 1, 3, 5, 6, 0], 3, 50, 2),
        ("pick2", [0, 0, 0, 3, 0, 6, 0], 4, 300, 5),
        ("hot", [0, 0, 0, 0, 0, 0, 0], 4, 400, 7),
        ("roll4", [0, 2, 3, 4, 4, 5, 5], 3, 400, 1),
    ]:
        s = state(name)
        expect(name, "dice", s["dice"], dice)
        expect(name, "turnPhase", s["turnPhase"], phase)
        expect(name, "turnPoints", s["turnPoints"], points)
        expect(name, "keptSlot", s["keptSlot"], kept)
    s = state("accepted")
    expect("accepted", "scores", [p["score"] for p in s["players"][:2]], [500, 0])
    expect("accepted", "turnPhase", s["turnPhase"], 0)
    s = state("dialog")
    expect("dialog", "pointer limits", s["mouse"]["limits"], [111, 328, 239, 320])
    expect("dialog", "text of row 34", s["text"][33][21:34], "ARE YOU SURE?")
    expect("dialog", "pointer", [s["mouse"]["x"], s["mouse"]["y"]], [200, 270])
    s = state("declined")
    expect("declined", "pointer limits", s["mouse"]["limits"], [0, 639, 0, 349])
    expect("declined", "turnPhase", s["turnPhase"], 3)
    if "ARE YOU SURE?" in s["text"][33]:
        problems.append("declined: the dialog is still on the screen")
    s = state("dialog_key")
    expect("dialog_key", "pointer", [s["mouse"]["x"], s["mouse"]["y"], s["mouse"]["visibility"]], [320, 239, 0])
    s = state("closing")
    expect("closing", "screen mode", s["screenMode"], "text")
    expect("closing", "text of row 2", s["text"][1][27:51], "THANKS FOR PLAYING BRAX!")
    if problems:
        return fail("the script host's game did not go as the test means it to:\n  " + "\n  ".join(problems))
    return 0


def fail(message):
    print(f"window_game_check: {message}", file=sys.stderr)
    return 1


def main():
    if len(sys.argv) >= 7 and sys.argv[1] == "match":
        return match(sys.argv[2:])
    if len(sys.argv) == 3 and sys.argv[1] == "twin":
        return twin(sys.argv[2:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
