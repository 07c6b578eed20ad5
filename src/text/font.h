// Bitmap fonts (.SET files): the font record, loading, and the table of
// registered fonts with its handles.
#pragma once
#include <array>
#include <cstdint>

// One loaded font. The record owns its three blocks.
struct FNT {
    uint8_t id = 0;          // 0xF0 while being built, the file's 0x10 once loaded
    char name[15] = {};      // always "UNINIT.SET"
    uint8_t height = 0;      // glyph rows
    uint8_t cell_width = 0;  // real pixels of each glyph row
    uint8_t bytes_per_row = 0;
    uint8_t header15 = 0;  // kept, not used
    int8_t line_gap = 0;   // extra pixels between lines
    uint8_t char_gap = 0;  // extra pixels after each glyph
    uint8_t space_width = 0;
    uint8_t header18 = 0;  // kept, not used
    uint8_t first = 0;     // character code range
    uint8_t last = 0;
    uint16_t count = 0;  // glyphs
    uint16_t width_size = 0;
    uint16_t word_size = 0;
    uint16_t bitmap_size = 0;
    uint8_t* widths = nullptr;   // 256 bytes, the first count used
    uint8_t* words = nullptr;    // 2 x count bytes, not used
    uint8_t* bitmaps = nullptr;  // count x bytes_per_row x height bytes
};

// Largest glyph (bytes per row x height) the 256-colour renderer can copy.
inline constexpr int kMaxGlyphBytes = 500;
inline constexpr int kFontSlots = 10;

// A slot of the font table: the font and the file name as registered (not
// copied). Name null: never used; name set and font null: ejected.
struct FontSlot {
    FNT* font = nullptr;
    const char* name = nullptr;
};

extern std::array<FontSlot, kFontSlots> g_font_table;
extern int16_t g_font_count;   // registered fonts
extern FNT* g_font;            // current font, null when none
extern int16_t g_font_handle;  // current handle, -1 after it was ejected

// The fonts registered at start-up, in handle order, ending with null.
extern const char* const kStartupFonts[4];

FNT* NEW_FNT(int first, int count, int bytes_per_row, int height);
FNT* FNT_LOAD(const char* file_name);  // ends the program on failure
int FNT_KILL(FNT* font);
int REGISTER_FNT(const char* file_name);
int SET_FONT(int handle);
int FNT_EJECT(int handle);

// Start-up and shutdown helpers: register every start-up font in order (the
// last stays current; text_reset is the caller's), and eject them by handle.
void register_startup_fonts();
void eject_startup_fonts();

// For tools and tests: free every font in the table and return the table and
// the current font to their initial state.
void font_table_clear();

// The bitmap of the glyph for character code ch (already through the
// character map), or null when ch is outside the font's range.
const uint8_t* font_glyph(const FNT* font, uint8_t ch);
