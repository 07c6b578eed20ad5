#!/usr/bin/env python3
"""Generate the VGA's code-page-437 text fonts from a PSF console font.

Usage: make_font.py OUTPUT.cpp FONT.psf.gz [MORE.psf.gz ...]

Each of the 256 code-page-437 characters is looked up through the PSF
Unicode tables, first font first; the block elements and pointer triangles
no font holds are drawn geometrically; anything else missing stays blank. The 8x16 glyphs
become kFont8x16. kFont8x8 (used by the teletype in 200-line graphics modes)
is derived from them by OR-ing fixed groups of rows, so that one-pixel
strokes survive the halving.
"""
import gzip
import sys

# Code page 437 positions 00h-1Fh and 7Fh show pictures rather than controls.
LOW_SYMBOLS = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]


def cp437_to_unicode(code):
    if code < 0x20:
        return LOW_SYMBOLS[code]
    if code == 0x7F:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


def read_psf(path):
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        width, offset, has_table = 8, 4, bool(mode & 2)
        glyph_size = height
    elif data[:4] == b"\x72\xb5\x4a\x86":
        fields = [int.from_bytes(data[i:i + 4], "little") for i in range(4, 32, 4)]
        _, offset, flags, count, glyph_size, height, width = fields
        has_table = bool(flags & 1)
    else:
        sys.exit(f"{path}: not a PSF font")
    if width != 8 or height != 16:
        sys.exit(f"{path}: glyphs are {width}x{height}, need 8x16")
    glyphs = [data[offset + i * glyph_size: offset + (i + 1) * glyph_size] for i in range(count)]
    table = {}
    if not has_table:
        sys.exit(f"{path}: no Unicode table")
    pos = offset + count * glyph_size
    if data[:2] == b"\x36\x04":
        for index in range(count):
            while True:
                value = int.from_bytes(data[pos:pos + 2], "little")
                pos += 2
                if value == 0xFFFF:
                    break
                if value != 0xFFFE:
                    table.setdefault(value, index)
    else:
        for index in range(count):
            end = data.index(b"\xff", pos)
            entry = data[pos:end]
            pos = end + 1
            for part in entry.split(b"\xfe")[:1]:
                for ch in part.decode("utf-8", errors="ignore"):
                    table.setdefault(ord(ch), index)
    return glyphs, table


# Which rows of the 8x16 cell are OR-ed into each row of the 8x8 cell. The
# capitals of this family stand in rows 2-11 with the baseline under row 11
# and descenders in rows 12-14; the grouping keeps the bars of E, H, B, 3, S
# apart and folds each descender into the last row.
SQUEEZE_ROWS = [(0, 1, 2), (3,), (4, 5), (6, 7), (8,), (9, 10), (11,), (12, 13, 14)]


def squeeze(glyph):
    out = []
    for rows in SQUEEZE_ROWS:
        value = 0
        for r in rows:
            value |= glyph[r]
        out.append(value)
    return bytes(out)


def emit(name, rows_per_glyph, glyphs, out):
    out.write(f"const std::array<uint8_t, {256 * rows_per_glyph}> {name} = {{\n")
    for code, glyph in enumerate(glyphs):
        values = ", ".join(f"0x{b:02X}" for b in glyph)
        out.write(f"    {values},  // {code:02X}h\n")
    out.write("};\n")


def triangle(right):
    rows = [0] * 16
    for r in range(4, 13):
        width = 8 - 2 * abs(r - 8)  # 0..8 pixels wide, widest in row 8
        bits = (0xFF << (8 - width)) & 0xFF
        rows[r] = bits if right else int(f"{bits:08b}"[::-1], 2)
    return bytes(rows)


# Shapes made of whole pixel blocks, drawn here when no font has them.
GEOMETRIC = {
    0x2580: bytes([0xFF] * 8 + [0x00] * 8),  # upper half block
    0x2584: bytes([0x00] * 8 + [0xFF] * 8),  # lower half block
    0x258C: bytes([0xF0] * 16),  # left half block
    0x2590: bytes([0x0F] * 16),  # right half block
    0x2593: bytes([0xEE, 0xBB] * 8),  # dark shade
    0x25BA: triangle(True),
    0x25C4: triangle(False),
}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    fonts = [read_psf(path) for path in sys.argv[2:]]
    blank = bytes(16)
    font16 = []
    missing = []
    for code in range(256):
        uni = cp437_to_unicode(code)
        glyph = None
        for glyphs, table in fonts:
            if code and uni in table:
                glyph = glyphs[table[uni]]
                break
        if glyph is None:
            glyph = GEOMETRIC.get(uni)
        if glyph is None:
            if code not in (0x00, 0x20, 0xFF):
                missing.append(code)
            glyph = blank
        font16.append(glyph)
    font8 = [squeeze(g) for g in font16]
    with open(sys.argv[1], "w") as out:
        out.write("// Generated by src/platform/vga/tools/make_font.py from Terminus Font\n")
        out.write("// console fonts, SIL Open Font License 1.1 (see FONT-LICENSE.txt):\n")
        for path in sys.argv[2:]:
            out.write(f"//   {path.rsplit('/', 1)[-1]}\n")
        out.write("// Do not edit by hand.\n")
        out.write('#include "platform/vga/font.h"\n\n// clang-format off\n')
        emit("kFont8x16", 16, font16, out)
        out.write("\n")
        emit("kFont8x8", 8, font8, out)
        out.write("// clang-format on\n")
    if missing:
        print("blank (not in font):", " ".join(f"{c:02X}" for c in missing))


if __name__ == "__main__":
    main()
