// The font codes of a .SET file: 32-126 hold ASCII; the codes the program's
// character map sends characters 80h-FFh to hold those code page 437
// characters, so that accented letters come out right.
#include "from_bitmap.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../common/file_bytes.h"

#include "platform/keyboard/cp437.h"
#include "text/font.h"
#include "text/text_draw.h"

namespace {

// The first font code. The glyph tables run from here to last, and the header stores kFirst - 32,
// which is 0.
constexpr int kFirst = 32;

// One glyph rendered by FreeType, in pixels. A code FreeType has no glyph for stays not present,
// with advance 0 and no bits.
struct Glyph {
    bool present = false;
    int advance = 0;
    int left = 0;  // bitmap_left
    int top = 0;   // bitmap_top (rows above the baseline)
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> bits;  // one byte per pixel, 0/1
};

// The Unicode character each font code shows, 0 for none.
std::vector<uint32_t> code_sources(int last) {
    // The vector is indexed by font code; codes below kFirst stay 0 and are never read.
    std::vector<uint32_t> source(last + 1, 0);
    for (int c = kFirst; c < 127; ++c)
        source[c] = static_cast<uint32_t>(c);
    for (int ch = 0x80; ch <= 0xFF; ++ch) {
        const int code = map_char(static_cast<uint8_t>(ch));
        // Codes below 127 already hold ASCII, and codes past last cannot be held. When two
        // characters map to the same code, the lower byte keeps it.
        if (code == 0x3F || code < 127 || code > last || source[code] != 0) continue;
        source[code] = cp437_to_unicode(static_cast<uint8_t>(ch));
    }
    return source;
}

// The highest font code the character map gives for bytes 80h-FFh, and at least 126 so that all of
// ASCII fits.
int last_code() {
    int last = 126;
    for (int ch = 0x80; ch <= 0xFF; ++ch)
        last = std::max<int>(last, map_char(static_cast<uint8_t>(ch)));
    return last;
}

bool load_glyph(FT_Face face, uint32_t unicode, Glyph& g) {
    const FT_UInt index = FT_Get_Char_Index(face, unicode);
    // Index 0 means the face has no glyph for this character, so the Glyph stays absent.
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.present = true;
    // advance.x is in 26.6 fixed point, so shifting right by 6 gives whole pixels: 576 becomes 9.
    g.advance = static_cast<int>(slot->advance.x >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.bits.assign(static_cast<size_t>(g.width) * g.rows, 0);
    for (int r = 0; r < g.rows; ++r)
        for (int x = 0; x < g.width; ++x) {
            const uint8_t* row = bm.buffer + r * bm.pitch;
            // Mono bitmaps pack eight pixels per byte, most significant bit first, so x=10 reads
            // byte 1 with mask 0x20. Other modes have one byte per pixel, and a pixel is on from
            // 128.
            const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8)))
                                                                : row[x] >= 128;
            g.bits[static_cast<size_t>(r) * g.width + x] = on ? 1 : 0;
        }
    return true;
}

}  // namespace

int font_from_bitmap(const std::string& in, const std::string& out, const ConvertOptions& options,
                     std::string& error) {
    std::vector<uint8_t> source_bytes;
    std::string reason;
    if (!read_file_bytes(in, source_bytes, &reason)) {
        error = in + ": cannot read: " + reason;
        return 1;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return 1;
    }
    FT_Face face = nullptr;
    // FreeType reads the face from source_bytes in place, so the buffer has to outlive
    // FT_Done_Face; it does, as it lives to the end of this function.
    if (FT_New_Memory_Face(library, source_bytes.data(), static_cast<FT_Long>(source_bytes.size()),
                           0, &face) != 0) {
        error = in + ": not a bitmap font FreeType reads";
        FT_Done_FreeType(library);
        return 1;
    }
    // For a face with fixed bitmap sizes, the first size is used.
    if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);

    const int last = last_code();
    const std::vector<uint32_t> source = code_sources(last);
    std::vector<Glyph> glyphs(last + 1);
    // A code with no source character, or one the face lacks, keeps an empty glyph.
    for (int c = kFirst; c <= last; ++c)
        if (source[c] != 0) load_glyph(face, source[c], glyphs[c]);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // A face without 'A' is refused, even if it has other glyphs.
    if (!glyphs['A'].present) {
        error = in + ": has no glyph for 'A': not a font for text";
        return 1;
    }

    // Rows cut to the real height of the glyphs kept; the cell holds the
    // widest glyph from its left edge.
    int top = 0, bottom = 0, cell = 1;
    bool any = false;
    // top is the highest bitmap_top, and bottom is the lowest bottom edge relative to the
    // baseline. Glyphs without rows, such as a space, do not count. Example: 'A' with top 9 and 9
    // rows has bottom 0, 'g' with top 6 and 9 rows has bottom -3, so height is 12.
    for (const Glyph& g : glyphs) {
        if (!g.present || g.rows == 0) continue;
        top = any ? std::max(top, g.top) : g.top;
        bottom = any ? std::min(bottom, g.top - g.rows) : g.top - g.rows;
        // A negative left is taken as 0, so such a glyph starts at the cell's edge instead of
        // being cut.
        cell = std::max(cell, std::max(0, g.left) + g.width);
        any = true;
    }
    const int height = std::max(1, top - bottom);
    // The cell is at most 64 pixels wide. bytes_per_row rounds up, so a cell of 10 pixels needs 2
    // bytes.
    cell = std::min(cell, 64);
    const int bytes_per_row = (cell + 7) / 8;
    // height is stored in single header bytes, hence the limit of 255.
    if (bytes_per_row * height > kMaxGlyphBytes || height > 255) {
        error = in + ": glyphs of " + std::to_string(cell) + " x " + std::to_string(height) +
                " pixels exceed the " + std::to_string(kMaxGlyphBytes) + " bytes a glyph may hold";
        return 1;
    }
    const int count = last - kFirst + 1;
    // Each glyph's offset is stored as a 16-bit word, so every offset has to fit in 0xFFFF.
    if (count * bytes_per_row * height > 0xFFFF) {
        error = in + ": the glyphs need more than the 64K bytes a font's bitmaps may hold";
        return 1;
    }
    // A negative space option means the space glyph's own advance is used.
    const int space = options.space >= 0 ? options.space : glyphs[' '].advance;

    // A fixed 62-byte header whose other bytes stay 0; the offset table follows directly after it.
    std::vector<uint8_t> file(62, 0);
    file[0] = 0x10;
    file[15] = static_cast<uint8_t>(height);
    file[16] = static_cast<uint8_t>(count);
    file[17] = kFirst - 32;
    file[18] = 1;
    file[19] = static_cast<uint8_t>(cell);
    file[20] = static_cast<uint8_t>(height);
    file[21] = static_cast<uint8_t>(bytes_per_row);
    file[22] = static_cast<uint8_t>(space);
    file[23] = static_cast<uint8_t>(options.char_gap);
    // Going through int8_t stores a negative gap as its two's-complement byte: -2 becomes 0xFE.
    file[24] = static_cast<uint8_t>(static_cast<int8_t>(options.line_gap));
    for (int g = 0; g < count; ++g) {  // word table: each glyph's offset, as a record
        const int offset = g * bytes_per_row * height;
        // Each offset is written low byte first.
        file.push_back(static_cast<uint8_t>(offset));
        file.push_back(static_cast<uint8_t>(offset >> 8));
    }
    for (int c = kFirst; c <= last; ++c)
        file.push_back(static_cast<uint8_t>(std::clamp(glyphs[c].advance, 0, 255)));
    for (int c = kFirst; c <= last; ++c) {
        const Glyph& g = glyphs[c];
        std::vector<uint8_t> rows(static_cast<size_t>(bytes_per_row) * height, 0);
        for (int r = 0; r < g.rows; ++r) {
            // y lines up the baselines. For a glyph with top 6 in a font with top 9, its first row
            // lands on row 3.
            const int y = top - g.top + r;
            if (y < 0 || y >= height) continue;
            for (int x = 0; x < g.width; ++x) {
                const int px = std::max(0, g.left) + x;
                // Pixels past the cell are dropped; this can only happen when the cap of 64 cut
                // the cell.
                if (px >= cell || !g.bits[static_cast<size_t>(r) * g.width + x]) continue;
                // Pixels are stored most significant bit first: px 10 sets bit 0x20 of byte 1 in
                // the row.
                rows[static_cast<size_t>(y) * bytes_per_row + px / 8] |=
                    static_cast<uint8_t>(0x80 >> (px % 8));
            }
        }
        file.insert(file.end(), rows.begin(), rows.end());
    }
    // The file is written in one go, and only after every check has passed, so a refused font
    // leaves no partial output.
    if (!write_file_bytes(out, file, &reason)) {
        error = out + ": cannot write: " + reason;
        return 1;
    }
    return 0;
}
