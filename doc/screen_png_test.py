#!/usr/bin/env python3
"""Checks doc/screen_png.py on screens made here: each cell drawn as the
console font's glyph (read here from the PSF file) in its attribute's
colours, the ninth column, the cursor, the crop; and a terminal's ANSI
text drawn the same as the DOS screen that it leaves.

usage: screen_png_test.py SCREEN_PNG.PY
"""
import gzip
import os
import struct
import subprocess
import sys
import tempfile
import zlib

COLUMNS, ROWS, WIDTH, HEIGHT = 80, 25, 9, 16
FONT = "/usr/share/consolefonts/Lat15-VGA16.psf.gz"
ESC = "\x1b"
script = sys.argv[1]
work = tempfile.mkdtemp()
failures = 0


def check(name, ok, detail=""):
    global failures
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
    failures += not ok


def glyph_rows(char):
    """The font's 16 rows of char (PSF 1 with its Unicode table)."""
    data = gzip.open(FONT).read()
    assert data[:2] == b"\x36\x04" and data[3] == HEIGHT and data[2] & 2
    count = 512 if data[2] & 1 else 256
    table, glyph, at = data[4 + count * HEIGHT:], 0, 0
    while glyph < count:
        (code,) = struct.unpack_from("<H", table, at)
        at += 2
        if code == 0xFFFF:
            glyph += 1
        elif code == ord(char):
            return data[4 + glyph * HEIGHT:4 + (glyph + 1) * HEIGHT]
    raise KeyError(char)


def dump(cells, cursor):
    """A DOS screen dump: {(row, col): (byte, attribute)}, the rest grey blanks."""
    out = bytearray(b" \x07" * (COLUMNS * ROWS))
    for (row, col), (byte, attribute) in cells.items():
        out[(row * COLUMNS + col) * 2:(row * COLUMNS + col) * 2 + 2] = bytes([byte, attribute])
    return bytes(out) + bytes(cursor)


def render(kind, data, *options):
    """(exit status, width, height, palette, rows of palette indices)."""
    source, out = os.path.join(work, "in"), os.path.join(work, "out.png")
    with open(source, "wb") as f:
        f.write(data)
    if os.path.exists(out):
        os.remove(out)
    run = subprocess.run([sys.executable, script, kind, source, out, *options],
                         capture_output=True)
    if run.returncode != 0:
        return run.returncode, 0, 0, [], []
    png = open(out, "rb").read()
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    chunks, at = {}, 8
    while at < len(png):
        (length,), kind_ = struct.unpack_from(">I", png, at), png[at + 4:at + 8]
        chunks[kind_] = chunks.get(kind_, b"") + png[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack_from(">IIBB", chunks[b"IHDR"])
    assert (depth, colour) == (8, 3)
    palette = [tuple(chunks[b"PLTE"][i:i + 3]) for i in range(0, len(chunks[b"PLTE"]), 3)]
    raw = zlib.decompress(chunks[b"IDAT"])
    rows = []
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        assert line[0] == 0, "only filter 0 is read here"
        rows.append(line[1:])
    return 0, width, height, palette, rows, png


def cell(rows, row, col):
    return [rows[row * HEIGHT + y][col * WIDTH:(col + 1) * WIDTH] for y in range(HEIGHT)]


def drawn(char, fg, bg, ninth=False):
    """The cell char should give: the glyph's bits in fg on bg."""
    out = []
    for bits in glyph_rows(char):
        line = [fg if bits & 0x80 >> x else bg for x in range(8)]
        out.append(bytes(line + [line[7] if ninth else bg]))
    return out


# name, dump's cells, cursor, (row, col, char, fg, bg, ninth) the cells expected
dos_cases = [
    ("yellow on blue",  {(0, 0): (ord("C"), 0x1E)}, (1, 0), [(0, 0, "C", 14, 1, False), (0, 1, " ", 7, 0, False)]),
    ("light red, last column", {(0, 79): (ord("M"), 0x0C)}, (1, 0), [(0, 79, "M", 12, 0, False)]),
    ("blink bit not a colour", {(0, 3): (ord("S"), 0x9A)}, (1, 0), [(0, 3, "S", 10, 1, False)]),
    ("box line fills column 9", {(0, 0): (0xC4, 0x07)}, (1, 0), [(0, 0, "\u2500", 7, 0, True)]),
    ("NUL is a blank",  {(0, 2): (0, 0x4F)}, (1, 0), [(0, 2, " ", 15, 4, False)]),
]
for name, cells, cursor, expected in dos_cases:
    status, width, height, palette, rows, _ = render("dos", dump(cells, cursor))
    if status != 0:
        check(name, False, f"exit status {status}")
        continue
    for row, col, char, fg, bg, ninth in expected:
        check(f"{name}: cell {row},{col}", cell(rows, row, col) == drawn(char, fg, bg, ninth),
              f"not {char!r} in {fg} on {bg}")

# The picture: 720 pixels wide, down to the cursor's or the last text's
# row; the cursor the last two rows of its cell in its foreground.
status, width, height, palette, rows, _ = render("dos", dump({(2, 0): (ord("x"), 0x07)}, (4, 6)))
check("crop to the cursor's row", (width, height) == (COLUMNS * WIDTH, 5 * HEIGHT), f"{width}x{height}")
status, width, height, palette, rows, _ = render("dos", dump({(6, 0): (ord("x"), 0x07)}, (1, 6)))
check("crop to the last text", (width, height) == (COLUMNS * WIDTH, 7 * HEIGHT), f"{width}x{height}")
status, width, height, palette, rows, _ = render("dos", dump({}, (0, 0)), "--all-rows")
check("--all-rows", (width, height) == (COLUMNS * WIDTH, ROWS * HEIGHT), f"{width}x{height}")
status, width, height, palette, rows, _ = render("dos", dump({(3, 5): (ord(" "), 0x1E)}, (3, 5)))
check("cursor", cell(rows, 3, 5) == [bytes([1] * WIDTH)] * 14 + [bytes([14] * WIDTH)] * 2,
      "not the two underline rows in yellow on blue")
check("palette", palette[:16] == [
    (0, 0, 0), (0, 0, 0xAA), (0, 0xAA, 0), (0, 0xAA, 0xAA), (0xAA, 0, 0), (0xAA, 0, 0xAA),
    (0xAA, 0x55, 0), (0xAA, 0xAA, 0xAA), (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF),
    (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF), (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF),
    (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)], str(palette[:16]))
check("a dump of the wrong size refused", render("dos", dump({}, (0, 0))[:-1])[0] != 0)


def text_cells(lines):
    """{(row, col): (byte, attribute)} of text lines [(row, col, text, attribute)]."""
    cells = {}
    for row, col, text, attribute in lines:
        for i, char in enumerate(text):
            cells[(row, col + i)] = (ord(char), attribute)
    return cells


report = (f"{ESC}[93m CMOS Clock time:  03/15/24 10:20:02\n"
          f"{ESC}[91m CMOS/DOS Clock differential was: 1:00:00\n"
          f"{ESC}[92m DOS Clock set to: 03/15/24 10:20:02\n{ESC}[0m")
report_cells = [(0, 0, " CMOS Clock time:  03/15/24 10:20:02", 0x0E),
                (1, 0, " CMOS/DOS Clock differential was: 1:00:00", 0x0C),
                (2, 0, " DOS Clock set to: 03/15/24 10:20:02", 0x0A)]
# name, what the terminal got, the DOS screen it must look like, its cursor
ansi_cases = [
    ("the report after a clear", f"junk\n{ESC}[H{ESC}[2J" + report, report_cells, (3, 0)),
    ("CR LF, reset by ESC[m", f"ab\r\n{ESC}[31mR{ESC}[mg", [(0, 0, "ab", 0x07), (1, 0, "R", 0x04), (1, 1, "g", 0x07)], (1, 2)),
    ("dark colours, background", f"{ESC}[34;47mB{ESC}[32mG{ESC}[36;1mC{ESC}[0m",
     [(0, 0, "B", 0x71), (0, 1, "G", 0x72), (0, 2, "C", 0x7B)], (0, 3)),
    ("bright background, defaults", f"{ESC}[97;44mW{ESC}[39mD{ESC}[49mE",
     [(0, 0, "W", 0x1F), (0, 1, "D", 0x17), (0, 2, "E", 0x07)], (0, 3)),
    ("81st column wraps", "x" * 81, [(0, 0, "x" * 80, 0x07), (1, 0, "x", 0x07)], (1, 1)),
    ("26 lines scroll", "".join(f"L{n}\n" for n in range(26)),
     [(row, 0, f"L{row + 2}", 0x07) for row in range(24)], (24, 0)),
    ("a wrap on the last row scrolls", "".join(f"L{n}\n" for n in range(24)) + "y" * 81,
     [(row, 0, f"L{row + 1}", 0x07) for row in range(23)] + [(23, 0, "y" * 80, 0x07), (24, 0, "y", 0x07)], (24, 1)),
]
for name, text, lines, cursor in ansi_cases:
    want = render("dos", dump(text_cells(lines), cursor))
    got = render("ansi", text.encode())
    check(f"ansi: {name}", got[0] == 0 and got[5] == want[5],
          "not drawn as the DOS screen it leaves" if got[0] == 0 else f"exit status {got[0]}")

sys.exit(1 if failures else 0)
