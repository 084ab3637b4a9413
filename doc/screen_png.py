#!/usr/bin/env python3
"""Draws a PC text screen as a PNG, as a VGA card shows it in its 80x25
text mode: 9x16 pixel cells, the 16 colours of text mode, a console font
(PSF, as Debian's console-setup-linux ships them), the cursor as the two
underline rows of its cell.

usage: screen_png.py dos DUMP OUT.PNG [--font=PSF] [--all-rows]
         DUMP: the 80x25 cells of B8000h, character then attribute
         (CP437), then the cursor's row and column: 4002 bytes, as the
         DOS tests' SCRDUMP and the FreeDOS harness save them
       screen_png.py ansi TEXT OUT.PNG [--font=PSF] [--all-rows]
         TEXT: what a program wrote on a Linux terminal, played on an
         80x25 console in grey on black: text, CR, LF, and the escape
         sequences ESC[H (home), ESC[2J (clear) and ESC[...m (colours)
The picture ends below the last row with text or the cursor, unless
--all-rows is given. The same screen gives the same bytes every time.
"""
import gzip
import re
import struct
import sys
import zlib

COLUMNS, ROWS = 80, 25
CELL_WIDTH = 9
DEFAULT_FONT = "/usr/share/consolefonts/Lat15-VGA16.psf.gz"
GREY_ON_BLACK = 0x07
# The colours of text mode, by attribute nibble (the EGA/VGA palette).
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
# ANSI colour numbers (red 1, green 2, blue 4) as text mode's (blue 1,
# green 2, red 4).
ANSI_TO_VGA = [0, 4, 2, 6, 1, 5, 3, 7]


class Font:
    """A PSF 1 or 2 console font: glyph rows by character."""

    def __init__(self, path):
        data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
        if data[:2] == b"\x36\x04":
            mode, self.height = data[2], data[3]
            count, unicode_table, start = (512 if mode & 1 else 256), mode & 2, 4
            self.width, row_bytes = 8, 1
        elif data[:4] == b"\x72\xb5\x4a\x86":
            _, start, flags, count, size, self.height, self.width = struct.unpack_from("<7I", data, 4)
            unicode_table, row_bytes = flags & 1, (self.width + 7) // 8
        else:
            sys.exit(f"{path}: no PSF font")
        if self.width > CELL_WIDTH - 1:
            sys.exit(f"{path}: glyphs of {self.width} pixels, more than 8")
        size = self.height * row_bytes
        self.glyphs = [data[start + i * size:start + (i + 1) * size] for i in range(count)]
        self.row_bytes = row_bytes
        self.index = {}
        table = data[start + count * size:]
        if unicode_table:
            self._read_table(table, count, data[:2] == b"\x36\x04")
        else:
            self.index = {chr(i): i for i in range(count)}

    def _read_table(self, table, count, psf1):
        at = 0
        for glyph in range(count):
            in_sequence = False
            while at < len(table):
                if psf1:
                    (code,), at = struct.unpack_from("<H", table, at), at + 2
                    if code == 0xFFFF:
                        break
                    in_sequence = in_sequence or code == 0xFFFE
                    if not in_sequence:
                        self.index.setdefault(chr(code), glyph)
                else:
                    byte = table[at]
                    if byte == 0xFF:
                        at += 1
                        break
                    if byte == 0xFE:
                        in_sequence, at = True, at + 1
                        continue
                    length = 1 if byte < 0x80 else 2 if byte < 0xE0 else 3 if byte < 0xF0 else 4
                    char, at = table[at:at + length].decode("utf-8"), at + length
                    if not in_sequence:
                        self.index.setdefault(char, glyph)

    def bits(self, char, row):
        """The glyph's pixels in one row, the leftmost in bit 7 of 8."""
        glyph = self.glyphs[self.index.get(char, self.index.get("?", 0))]
        value = glyph[row * self.row_bytes]
        return value if self.width == 8 else value & (0xFF << (8 - self.width)) & 0xFF


def dos_screen(dump):
    """cells[row][col] = (character, attribute, ninth column drawn), cursor."""
    if len(dump) != COLUMNS * ROWS * 2 + 2:
        sys.exit(f"a screen dump has {COLUMNS * ROWS * 2 + 2} bytes, not {len(dump)}")
    cells = [[None] * COLUMNS for _ in range(ROWS)]
    for row in range(ROWS):
        for col in range(COLUMNS):
            at = (row * COLUMNS + col) * 2
            byte, attribute = dump[at], dump[at + 1]
            char = " " if byte in (0, 32) else bytes([byte]).decode("cp437")
            # VGA repeats the eighth column of the line-drawing characters.
            cells[row][col] = (char, attribute, 0xC0 <= byte <= 0xDF)
    return cells, (dump[-2], dump[-1])


def ansi_screen(text):
    """The screen after text was written on an 80x25 console."""
    blank = (" ", GREY_ON_BLACK, False)
    cells = [[blank] * COLUMNS for _ in range(ROWS)]
    row = col = 0
    foreground, background = 7, 0
    for token in re.findall(r"\x1b\[[0-9;]*[A-Za-z]|[\s\S]", text):
        if token.startswith("\x1b["):
            body, final = token[2:-1], token[-1]
            if final == "H":
                row = col = 0
            elif final == "J" and body == "2":
                cells = [[blank] * COLUMNS for _ in range(ROWS)]
            elif final == "m":
                for code in [int(n) for n in body.split(";") if n] or [0]:
                    if code == 0:
                        foreground, background = 7, 0
                    elif code == 1:
                        foreground |= 8
                    elif 30 <= code <= 37:
                        foreground = ANSI_TO_VGA[code - 30] | foreground & 8
                    elif 90 <= code <= 97:
                        foreground = ANSI_TO_VGA[code - 90] | 8
                    elif code == 39:
                        foreground = 7
                    elif 40 <= code <= 47:
                        background = ANSI_TO_VGA[code - 40]
                    elif code == 49:
                        background = 0
            continue
        if token == "\r":
            col = 0
        elif token == "\n":
            col, row = 0, row + 1
        else:
            if col == COLUMNS:
                col, row = 0, row + 1
            if row == ROWS:
                cells, row = cells[1:] + [[blank] * COLUMNS], ROWS - 1
            cells[row][col] = (token, background << 4 | foreground, False)
            col += 1
        if row == ROWS:
            cells, row = cells[1:] + [[blank] * COLUMNS], ROWS - 1
    return cells, (row, min(col, COLUMNS - 1))


def pixels(cells, cursor, font, all_rows):
    """Rows of palette indices."""
    last = cursor[0]
    for row in range(ROWS):
        if any(char != " " for char, _, _ in cells[row]):
            last = max(last, row)
    shown = ROWS if all_rows else last + 1
    lines = []
    for row in range(shown):
        for y in range(font.height):
            line = bytearray()
            for col in range(COLUMNS):
                char, attribute, ninth = cells[row][col]
                fg, bg = attribute & 0x0F, attribute >> 4 & 0x07
                bits = font.bits(char, y)
                if (row, col) == cursor and y >= font.height - 2:
                    bits, ninth = 0xFF, True
                for x in range(8):
                    line.append(fg if bits & 0x80 >> x else bg)
                line.append(fg if ninth and bits & 1 else bg)
            lines.append(bytes(line))
    return lines


def png(lines):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", len(lines[0]), len(lines), 8, 3, 0, 0, 0)
    palette = b"".join(bytes(colour) for colour in PALETTE)
    raw = b"".join(b"\0" + line for line in lines)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    options = [a for a in argv[1:] if a.startswith("--")]
    font_path, all_rows = DEFAULT_FONT, False
    for option in options:
        if option.startswith("--font="):
            font_path = option[len("--font="):]
        elif option == "--all-rows":
            all_rows = True
        else:
            sys.exit(__doc__)
    if len(args) != 3 or args[0] not in ("dos", "ansi"):
        sys.exit(__doc__)
    kind, source, out = args
    with open(source, "rb") as f:
        data = f.read()
    cells, cursor = dos_screen(data) if kind == "dos" else ansi_screen(data.decode("utf-8"))
    with open(out, "wb") as f:
        f.write(png(pixels(cells, cursor, Font(font_path), all_rows)))


if __name__ == "__main__":
    main(sys.argv)
