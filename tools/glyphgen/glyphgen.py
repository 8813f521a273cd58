#!/usr/bin/env python3
"""Draws the grid's glyph and background bitmaps.

Writes the 35 glyphs (8 x 12, the decimal point 2 x 2) and the grid and
bottom-strip backgrounds of both layouts as 24-bit BMP files:

    python3 tools/glyphgen/glyphgen.py assets          # write the files
    python3 tools/glyphgen/glyphgen.py --check assets  # compare, exit 1 on a difference

Standard library only. The geometry follows the renderer: a grid row r has
its glyph cells at y = 14r + 2, a score column c at x = 30c + 3, and the four
total columns start at x = 303, 341, 378 and 420 plus the layout's extra
width. Every glyph's background is exactly its row style's colour, so a
copied glyph blends into the row it is drawn in.
"""

import argparse
import os
import struct
import sys

# Colours (red, green, blue).
PLAIN = (255, 255, 255)        # even rows
SHADED = (214, 228, 246)       # odd rows, the number row, the first bottom row
INK = (0, 0, 0)                # digits and the decimal point
LETTER_INK = (0, 40, 140)      # letter grades and the excused mark
ROW_RULE = (196, 206, 222)     # line under each row
COLUMN_RULE = (150, 162, 182)  # between assignment columns
FRAME = (70, 82, 110)          # border, under the number row, around the totals
HEADING_INK = (20, 40, 100)    # headings of the total columns

GLYPH_W, GLYPH_H = 8, 12

DIGITS = {
    "0": ["..####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.",
          ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..####.."],
    "1": ["...##...", "..###...", ".####...", "...##...", "...##...",
          "...##...", "...##...", "...##...", "...##...", ".######."],
    "2": ["..####..", ".##..##.", ".....##.", ".....##.", "....##..",
          "...##...", "..##....", ".##.....", ".##.....", ".######."],
    "3": ["..####..", ".##..##.", ".....##.", ".....##.", "...###..",
          ".....##.", ".....##.", ".....##.", ".##..##.", "..####.."],
    "4": ["....##..", "...###..", "..####..", ".##.##..", ".##.##..",
          ".######.", "....##..", "....##..", "....##..", "....##.."],
    "5": [".######.", ".##.....", ".##.....", ".#####..", ".....##.",
          ".....##.", ".....##.", ".....##.", ".##..##.", "..####.."],
    "6": ["..####..", ".##.....", ".##.....", ".#####..", ".##..##.",
          ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..####.."],
    "7": [".######.", ".....##.", ".....##.", "....##..", "....##..",
          "...##...", "...##...", "...##...", "...##...", "...##..."],
    "8": ["..####..", ".##..##.", ".##..##.", ".##..##.", "..####..",
          ".##..##.", ".##..##.", ".##..##.", ".##..##.", "..####.."],
    "9": ["..####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.",
          "..#####.", ".....##.", ".....##.", "....##..", "..###..."],
}

LETTERS = {
    "A": ["...##...", "..####..", ".##..##.", ".##..##.", ".##..##.",
          ".######.", ".##..##.", ".##..##.", ".##..##.", ".##..##."],
    "B": [".#####..", ".##..##.", ".##..##.", ".##..##.", ".#####..",
          ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".#####.."],
    "C": ["..####..", ".##..##.", ".##.....", ".##.....", ".##.....",
          ".##.....", ".##.....", ".##.....", ".##..##.", "..####.."],
    "D": [".####...", ".##.##..", ".##..##.", ".##..##.", ".##..##.",
          ".##..##.", ".##..##.", ".##..##.", ".##.##..", ".####..."],
    "E": [".######.", ".##.....", ".##.....", ".##.....", ".#####..",
          ".##.....", ".##.....", ".##.....", ".##.....", ".######."],
    "F": [".######.", ".##.....", ".##.....", ".##.....", ".#####..",
          ".##.....", ".##.....", ".##.....", ".##.....", ".##....."],
}

# Ink rows 2..11 of the 12-row cell: the bottom two rows line up with the
# decimal point, which is drawn at y = 14r + 12.
GLYPH_TOP = 2

# A 5 x 7 face for the headings in the backgrounds.
SMALL = {
    " ": ["....."] * 7,
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "%": ["##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"],
}


class Image:
    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the rectangle [x0, x1) x [y0, y1)."""
        for y in range(max(y0, 0), min(y1, self.height)):
            for x in range(max(x0, 0), min(x1, self.width)):
                self.pixels[y][x] = colour

    def pattern(self, x0, y0, rows, colour):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == "#":
                    self.put(x0 + dx, y0 + dy, colour)

    def bmp(self):
        """The image as an uncompressed 24-bit bottom-up BMP file."""
        stride = (self.width * 3 + 3) & ~3
        data = bytearray()
        for y in range(self.height - 1, -1, -1):
            row = bytearray()
            for r, g, b in self.pixels[y]:
                row += bytes((b, g, r))
            row += b"\0" * (stride - len(row))
            data += row
        header_size = 14 + 40
        file_header = struct.pack("<2sIHHI", b"BM", header_size + len(data), 0, 0, header_size)
        info_header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0,
                                  len(data), 3780, 3780, 0, 0)
        return file_header + info_header + bytes(data)


def text_width(text):
    return len(text) * 6 - 1


def draw_text(image, text, x, y, colour):
    for i, ch in enumerate(text):
        image.pattern(x + 6 * i, y, SMALL[ch], colour)


def draw_centred(image, text, left, right, y, colour):
    """Centres text between columns left and right (exclusive)."""
    draw_text(image, text, left + (right - left - text_width(text)) // 2, y, colour)


def glyph(rows, background, ink):
    image = Image(GLYPH_W, GLYPH_H, background)
    if rows:
        image.pattern(0, GLYPH_TOP, rows, ink)
    return image


def glyphs():
    """Every glyph file name with its image."""
    files = {}
    for d, rows in DIGITS.items():
        files[d + ".bmp"] = glyph(rows, PLAIN, INK)
        files[d + d + ".bmp"] = glyph(rows, SHADED, INK)
    for letter, rows in LETTERS.items():
        files[letter + ".bmp"] = glyph(rows, PLAIN, LETTER_INK)
        files[letter + letter + ".bmp"] = glyph(rows, SHADED, LETTER_INK)
    files["_.bmp"] = glyph(None, PLAIN, INK)
    files["__.bmp"] = glyph(None, SHADED, INK)
    files["DP.bmp"] = Image(2, 2, INK)
    return files


def total_rules(extra, visible_columns):
    """The x of each line that bounds the total columns (left to right)."""
    return [30 * visible_columns, 338 + extra, 376 + extra, 409 + extra]


def grid_background(extra, visible_columns):
    width, height = 438 + extra, 296
    image = Image(width, height, PLAIN)
    # Row r's band runs from y = 14r + 2 to the rule at y = 14r + 15; the
    # number row (r = 0) starts at the top edge.
    for r in range(0, 21):
        top = 0 if r == 0 else 14 * r + 2
        style = SHADED if r % 2 == 1 or r == 0 else PLAIN
        image.fill(0, top, width, 14 * r + 15, style)
        image.fill(0, 14 * r + 15, width, 14 * r + 16, ROW_RULE if r else FRAME)
    image.fill(0, 295, width, 296, FRAME)
    # Column rules; the score cells of column c span x = 30c + 3 .. 30c + 26.
    for c in range(1, visible_columns):
        image.fill(30 * c, 0, 30 * c + 1, height, COLUMN_RULE)
    for x in total_rules(extra, visible_columns):
        image.fill(x, 0, x + 1, height, FRAME)
    image.fill(0, 0, 1, height, FRAME)
    image.fill(width - 1, 0, width, height, FRAME)
    # Headings of the total columns in the number row.
    rules = total_rules(extra, visible_columns) + [width - 1]
    for i, heading in enumerate(["EARNED", "POSS", "%", "GR"]):
        draw_centred(image, heading, rules[i] + 1, rules[i + 1], 4, HEADING_INK)
    return image


def bottom_background(extra, visible_columns):
    width, height = 438 + extra, 30
    image = Image(width, height, PLAIN)
    image.fill(0, 0, width, 1, FRAME)
    image.fill(0, 1, width, 15, SHADED)
    image.fill(0, 15, width, 16, ROW_RULE)
    image.fill(0, 29, width, 30, FRAME)
    first_total = 30 * visible_columns
    for c in range(1, visible_columns):
        image.fill(30 * c, 0, 30 * c + 1, height, COLUMN_RULE)
    # The class totals share the first row; the second row under them names it.
    for x in total_rules(extra, visible_columns)[1:]:
        image.fill(x, 0, x + 1, 15, FRAME)
    image.fill(first_total, 0, first_total + 1, height, FRAME)
    image.fill(0, 0, 1, height, FRAME)
    image.fill(width - 1, 0, width, height, FRAME)
    draw_centred(image, "CLASS AVERAGE", first_total + 1, width - 1, 19, HEADING_INK)
    return image


def all_files():
    files = glyphs()
    files["Graph.bmp"] = grid_background(150, 15)
    files["GraphS.bmp"] = grid_background(0, 10)
    files["GraphBottom.bmp"] = bottom_background(150, 15)
    files["GraphBottomS.bmp"] = bottom_background(0, 10)
    return {name: image.bmp() for name, image in files.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="where the bitmaps go (the assets folder)")
    parser.add_argument("--check", action="store_true",
                        help="compare the folder's bitmaps with what would be written")
    args = parser.parse_args()

    files = all_files()
    if args.check:
        stale = []
        for name, data in sorted(files.items()):
            path = os.path.join(args.folder, name)
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(name)
            except OSError:
                stale.append(name)
        if stale:
            print("differ from the generator: " + ", ".join(stale), file=sys.stderr)
            return 1
        print(f"{len(files)} bitmaps up to date")
        return 0

    os.makedirs(args.folder, exist_ok=True)
    for name, data in sorted(files.items()):
        with open(os.path.join(args.folder, name), "wb") as f:
            f.write(data)
    print(f"wrote {len(files)} bitmaps to {args.folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
