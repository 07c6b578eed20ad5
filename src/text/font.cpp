// Bitmap fonts: the font record, the .SET loader and the font table.
#include "text/font.h"

#include <cstdlib>
#include <cstring>

#include "library/file_layer.h"
#include "library/glib.h"
#include "library/lib_error.h"

// Each slot's index is its handle. SET_FONT accepts only handles below g_font_count, so handles
// are expected to be filled from slot 0 upward.
std::array<FontSlot, kFontSlots> g_font_table{};
int16_t g_font_count = 0;
FNT* g_font = nullptr;
int16_t g_font_handle = -1;

// Registered in this order into an empty table, these take handles 0, 1 and 2. eject_startup_fonts
// relies on that when it ejects by index.
const char* const kStartupFonts[4] = {"TINY7.SET", "SMALL9.SET", "SYSSET.SET", nullptr};

namespace {

// The header is read whole. Byte 0 must equal kFontId, and fields are taken from bytes 15 to 24.
constexpr int kHeaderSize = 62;
constexpr uint8_t kFontId = 0x10;

// Frees what a record owns, then the record.
void free_font(FNT* font) {
    std::free(font->widths);
    std::free(font->words);
    std::free(font->bitmaps);
    std::free(font);
}

// Reads exactly count bytes (count fits the file layer's 16-bit reads).
bool read_exact(int handle, uint8_t* dest, uint32_t count) {
    if (count == 0) return true;
    int got = file_read(handle, dest, static_cast<uint16_t>(count));
    return got >= 0 && static_cast<uint32_t>(got) == count;
}

}  // namespace

// Example: first 32, count 96, bytes_per_row 2, height 10 gives bitmap_size 1920 and last 127.
// Each block is allocated one byte larger than its recorded size.
FNT* NEW_FNT(int first, int count, int bytes_per_row, int height) {
    // The bitmap block's size is a 16-bit quantity: a font that needs more
    // cannot be held, which is reported like a failed allocation.
    const uint32_t bitmap_size = static_cast<uint32_t>(count) *
                                 static_cast<uint32_t>(bytes_per_row) *
                                 static_cast<uint32_t>(height);
    FNT* font = static_cast<FNT*>(std::calloc(1, sizeof(FNT)));
    // A negative count or an oversized bitmap skips every allocation. The null blocks then send
    // the record down the failure path. The record is zeroed by calloc, so freeing its null blocks
    // frees nothing.
    if (font != nullptr && count >= 0 && bitmap_size <= 0xFFFF) {
        font->widths = static_cast<uint8_t*>(std::calloc(256, 1));
        font->words = static_cast<uint8_t*>(std::calloc(2 * static_cast<size_t>(count) + 1, 1));
        font->bitmaps = static_cast<uint8_t*>(std::calloc(bitmap_size + 1, 1));
    }
    if (font == nullptr || font->widths == nullptr || font->words == nullptr ||
        font->bitmaps == nullptr) {
        if (font != nullptr) free_font(font);
        show_error(1, "Error in NEW_FNT\n");
        return nullptr;
    }
    // Defaults for a font built in memory. FNT_LOAD overwrites the id and the spacing fields from
    // the file header.
    font->id = 0xF0;
    std::strcpy(font->name, "UNINIT.SET");
    font->height = static_cast<uint8_t>(height);
    font->cell_width = static_cast<uint8_t>(8 * bytes_per_row);
    font->bytes_per_row = static_cast<uint8_t>(bytes_per_row);
    font->header15 = static_cast<uint8_t>(height);
    font->line_gap = 1;
    font->char_gap = 1;
    font->space_width = 5;
    font->header18 = 1;
    font->first = static_cast<uint8_t>(first);
    font->last = static_cast<uint8_t>(first + count - 1);
    font->count = static_cast<uint16_t>(count);
    font->width_size = 256;
    font->word_size = static_cast<uint16_t>(2 * count);
    font->bitmap_size = static_cast<uint16_t>(bitmap_size);
    return font;
}

FNT* FNT_LOAD(const char* file_name) {
    int handle = file_open(file_name, 0);
    // When the file cannot be opened, the library's shared handle is used instead. That handle is
    // never closed here (see the check before file_close).
    if (handle == -1 && glib_find(file_name) != 0) handle = glib_handle;
    FNT* font = nullptr;
    bool ok = false;
    if (handle != -1) {
        uint8_t header[kHeaderSize];
        if (read_exact(handle, header, kHeaderSize)) {
            if (header[0] != kFontId) {
                show_error(1, "Incorrect font header: Terminating\n");
            } else {
                // Header layout: 16 glyph count, 17 first code minus 32, 19 cell width, 20 height,
                // 21 bytes per row, 22 space width, 23 char gap, 24 line gap.
                const int count = header[16];
                const int bytes_per_row = header[21];
                const int height = header[20];
                const int cell_width = header[19];
                // Refused rather than drawn wrongly: an empty font, glyphs larger
                // than the 256-colour renderer copies, or rows narrower than the
                // cell they claim to hold.
                const bool drawable = count > 0 && bytes_per_row * height <= kMaxGlyphBytes &&
                                      cell_width <= 8 * bytes_per_row;
                // Example: bytes_per_row 2 and height 16 give 32 glyph bytes, within
                // kMaxGlyphBytes. A cell_width of 12 fits the 16 pixels of a row. A refused font
                // leaves font null and ok false, which leads to the fatal error below.
                if (drawable) {
                    font = NEW_FNT(header[17] + 32, count, bytes_per_row, height);
                    if (font == nullptr) show_error(1, "Unable to generate new .FNT structure\n");
                }
                if (font != nullptr) {
                    font->id = header[0];
                    font->cell_width = header[19];
                    font->header15 = header[15];
                    font->char_gap = header[23];
                    // Read as signed, so a byte such as 0xFF gives a negative gap that pulls lines
                    // together.
                    font->line_gap = static_cast<int8_t>(header[24]);
                    font->space_width = header[22];
                    font->header18 = header[18];
                    // The file holds the three blocks in this order: words (2 x count bytes), then
                    // widths (count bytes), then bitmaps. A short read at any point leaves ok
                    // false.
                    ok = read_exact(handle, font->words, font->word_size);
                    if (ok) {
                        ok = read_exact(handle, font->widths, font->count);
                        font->width_size = font->count;
                    }
                    ok = ok && read_exact(handle, font->bitmaps, font->bitmap_size);
                }
            }
        }
        if (handle != glib_handle) file_close(handle);
    }
    // Every failure reaches this point: no file, short header, wrong id, refused or unallocated
    // font, short block.
    if (!ok) {
        if (font != nullptr) free_font(font);
        show_error(0, "Error in FNT_LOAD\n");
        return nullptr;  // not reached: show_error(0, ...) ends the program
    }
    return font;
}

int FNT_KILL(FNT* font) {
    if (font == nullptr) {
        // The message names the current handle, not a handle belonging to the null font.
        show_error(1, "Error in FNT_KILL for handle %d\n", g_font_handle);
        return -1;
    }
    free_font(font);
    return 0;
}

int REGISTER_FNT(const char* file_name) {
    FNT* font = FNT_LOAD(file_name);
    int slot = 0;
    // The first slot with no font is taken. That includes an ejected slot, whose old name is then
    // replaced.
    while (slot < kFontSlots && g_font_table[slot].font != nullptr)
        ++slot;
    // The table is full, so the loaded font has nowhere to go.
    if (slot == kFontSlots) {
        // The font loaded for a slot that does not exist is released rather
        // than left allocated with nothing pointing at it.
        FNT_KILL(font);
        show_error(1, "REGISTER_FNT: Error.  No room to register Font %s.\n", file_name);
        return -1;
    }
    g_font_table[slot] = {font, file_name};
    // A newly registered font also becomes the current font.
    g_font = font;
    g_font_handle = static_cast<int16_t>(slot);
    ++g_font_count;
    return slot;
}

int SET_FONT(int handle) {
    if (handle < 0 || handle >= g_font_count) {
        show_error(1, "Error.  Handle (=%d) out of range in SET_FONT\n", handle);
        return -1;
    }
    // Asking for the current handle returns at once, without checking the slot.
    if (handle == g_font_handle) return handle;
    if (g_font_table[handle].name == nullptr) {
        show_error(1, "SET_FNT: Error: Font requested was never loaded\n");
        return -1;
    }
    if (g_font_table[handle].font == nullptr) {
        show_error(1, "SET_FNT: Error.  Font requested was ejected earlier\n");
        return -1;
    }
    g_font = g_font_table[handle].font;
    g_font_handle = static_cast<int16_t>(handle);
    return handle;
}

// The slot keeps its name, so a later SET_FONT reports it as ejected rather than never loaded. The
// function returns -1 on both paths.
int FNT_EJECT(int handle) {
    if (handle < 0 || handle >= kFontSlots) {
        show_error(1, "Error.  Handle %d out of range in FNT_EJECT\n", handle);
        return -1;
    }
    FNT_KILL(g_font_table[handle].font);
    --g_font_count;
    g_font_table[handle].font = nullptr;
    if (handle == g_font_handle) {
        g_font_handle = -1;
        g_font = nullptr;
    }
    return -1;
}

void register_startup_fonts() {
    for (int i = 0; kStartupFonts[i] != nullptr; ++i)
        REGISTER_FNT(kStartupFonts[i]);
}

// Ejects handles 0, 1 and 2, one for each entry before the null.
void eject_startup_fonts() {
    for (int i = 0; kStartupFonts[i] != nullptr; ++i)
        FNT_EJECT(i);
}

// Unlike FNT_EJECT, this also clears the names, so every slot reads as never used afterwards.
void font_table_clear() {
    for (FontSlot& slot : g_font_table) {
        if (slot.font != nullptr) free_font(slot.font);
        slot = {};
    }
    g_font_count = 0;
    g_font = nullptr;
    g_font_handle = -1;
}

const uint8_t* font_glyph(const FNT* font, uint8_t ch) {
    // Example: first 32, bytes_per_row 2, height 10. For 'A' (65), g is 33 and the glyph starts
    // 660 bytes into the bitmap block.
    if (font == nullptr || ch < font->first || ch > font->last) return nullptr;
    const uint32_t g = static_cast<uint32_t>(ch - font->first);
    // last is stored as 8 bits, so the range test alone may not bound the index. Checking against
    // count keeps the glyph inside the bitmap block.
    if (g >= font->count) return nullptr;
    return font->bitmaps + g * font->bytes_per_row * font->height;
}
