// The character interpreter with its backslash escapes, and the string
// operations built on it: drawing at a point, centred, right-aligned, flowing
// with word wrap, and measuring.
#include "text/text_draw.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "input/hot_regions.h"
#include "input/sound.h"
#include "input/waits.h"
#include "library/lib_error.h"
#include "text/font.h"

// Pen position, colour and margins shared by every call here; draw_text, draw_centred and
// draw_right set the pen and colour, but left and right are only read.
TextState g_text{};
// Persists across calls and strings, so an escape cut off at the end of one string carries on with
// the first characters of the next; only text_draw_reset clears it.
EscapeState g_escape{};
GlyphHook glyph_hook = nullptr;
ResetHook reset_hook = nullptr;

namespace {

// Pause after each comma drawn as plain text; an escaped comma does not pause.
constexpr uint16_t kCommaDelayMs = 20;
// Pause for a plain '#', which itself draws nothing.
constexpr uint16_t kHashPauseMs = 400;
constexpr uint16_t kSpeakerTick = kSoundTick;

// 16-bit quantities wrap as they did in the original program.
int16_t i16(int v) {
    return static_cast<int16_t>(v);
}

// With no font, widths and gaps are 0, so measuring and pen advances still run and simply do not
// move.
int space_width() {
    return g_font != nullptr ? g_font->space_width : 0;
}
int char_gap() {
    return g_font != nullptr ? g_font->char_gap : 0;
}

// Letters that take an optional sign and number after the backslash; text_width skips the same set
// so measuring matches drawing.
bool is_command_letter(uint8_t ch) {
    return ch == 'c' || ch == 'l' || ch == 'p' || ch == 'q' || ch == 'x' || ch == 'y';
}

// The quantity a command letter sets, its saved value, and the new value.
void apply_quantity(int16_t& quantity, int16_t& saved) {
    // Without digits, the saved value comes back: "\x40" then "\x" returns x to where it was
    // before "\x40". With digits, the old value is saved first and a sign makes the number
    // relative to it: x = 100 with "\x+8" saves 100 and sets 108, while "\x8" sets 8.
    const EscapeState& e = g_escape;
    if (!e.have_digit) {
        quantity = saved;
        return;
    }
    saved = quantity;
    quantity = e.sign != 0 ? i16(e.number * e.sign + saved) : e.number;
}

// Ends a pending command with what came so far.
void finish_command() {
    EscapeState& e = g_escape;
    // Needed only by 'q', which sets a numbered layout point at the bottom of the current line
    // instead of its top.
    const int height = g_font != nullptr ? g_font->height : 0;
    switch (e.command) {
        case 'c': {
            // The colour is unsigned in TextState but goes through int16_t so that signed steps
            // work alike, e.g. colour 5 with "\c-2" becomes 3.
            int16_t colour = static_cast<int16_t>(g_text.colour);
            int16_t saved = static_cast<int16_t>(e.saved_colour);
            apply_quantity(colour, saved);
            g_text.colour = static_cast<uint16_t>(colour);
            e.saved_colour = static_cast<uint16_t>(saved);
            break;
        }
        case 'l':
            apply_quantity(g_text.left, e.saved_left);
            break;
        case 'x':
            apply_quantity(g_text.x, e.saved_x);
            break;
        case 'y':
            apply_quantity(g_text.y, e.saved_y);
            break;
        case 'p':
            // With a number, only that layout point takes the pen position; without one, every
            // layout point does.
            if (e.have_digit)
                set_layout_point(e.number, i16(g_text.x), i16(g_text.y));
            else
                set_all_layout_points(i16(g_text.x), i16(g_text.y));
            break;
        case 'q':
            if (e.have_digit)
                set_layout_point(e.number, i16(g_text.x), i16(g_text.y + height));
            else
                set_all_layout_points(i16(g_text.x), i16(g_text.y));
            break;
        default:
            break;
    }
    // Clearing pending here means the character that ended the command falls through draw_char and
    // is handled as plain text.
    e.command = 0;
    e.have_digit = 0;
    e.sign = 0;
    e.pending = 0;
}

// A character that is neither an escape nor part of one: its glyph at the
// pen, then the advance.
void put_glyph(uint8_t c, uint8_t ch, bool escaped) {
    // Also ends an escape such as "\#", which is drawn as a glyph.
    g_escape.pending = 0;
    // A character outside the font's range draws nothing and leaves the pen where it is.
    if (g_font == nullptr || ch < g_font->first || ch > g_font->last) return;
    if (glyph_hook == nullptr) {
        show_error(0, "Font code not initialized.");
        return;
    }
    // The hook receives the unmapped character; char_width maps it again for the advance.
    glyph_hook(g_text.x, g_text.y, g_text.colour, c);
    if (ch == ',' && !escaped) delay_ms(kCommaDelayMs);
    // Advance is the glyph width plus the font's character gap, kept in 16 bits.
    g_text.x = i16(g_text.x + char_width(c) + char_gap());
}

void draw_string(const char* s) {
    for (; *s != '\0'; ++s)
        draw_char(static_cast<uint8_t>(*s));
}

}  // namespace

int char_width(uint8_t c) {
    // The width is looked up for the mapped character, so a byte of 80h-FFh takes the width of the
    // glyph it is drawn with.
    const uint8_t ch = map_char(c);
    if (g_font == nullptr) return 0;
    if (ch == ' ') return g_font->space_width;
    if (ch < g_font->first || ch > g_font->last) return 0;
    const int g = ch - g_font->first;
    return g < g_font->count ? g_font->widths[g] : 0;
}

void text_reset() {
    if (reset_hook != nullptr) reset_hook();
}

void new_line() {
    // The step down is the font height plus its line gap; x returns to the left margin.
    const int height = g_font != nullptr ? g_font->height : 0;
    const int gap = g_font != nullptr ? g_font->line_gap : 0;
    g_text.x = g_text.left;
    g_text.y = i16(g_text.y + height + gap);
}

// A small state machine over g_escape: a backslash arms it, a command letter then gathers a sign
// and digits, and anything else is drawn, pauses, sounds or moves the pen. Always returns 0.
int draw_char(uint8_t c) {
    const uint8_t ch = map_char(c);
    EscapeState& e = g_escape;
    // A backslash starts an escape only when none is pending, so "\\" reaches the glyph case and
    // draws a backslash.
    if (!e.pending && ch == '\\') {
        e.pending = 1;
        return 0;
    }
    if (e.pending && e.command != 0) {
        // Digits accumulate in decimal, "\c12" giving 12; the number wraps at 16 bits.
        if (ch >= '0' && ch <= '9') {
            if (!e.have_digit) {
                e.number = 0;
                e.have_digit = 1;
            }
            e.number = i16(e.number * 10 + (ch - '0'));
            return 0;
        }
        // A sign counts only before the first digit: in "\x5-" the '-' ends the command and is
        // then drawn as a glyph.
        if ((ch == '+' || ch == '-') && !e.have_digit) {
            e.sign = ch == '+' ? 1 : -1;
            return 0;
        }
        // Any other character completes the command with what came; it is then treated as plain
        // text below.
        finish_command();
        // A backslash that ends a number is consumed with it.
        if (ch == '\\') return 0;
    } else if (e.pending) {
        if (is_command_letter(ch)) {
            e.command = ch;
            e.have_digit = 0;
            e.sign = 0;
            return 0;
        }
        switch (ch) {
            case 'n':
                e.pending = 0;
                new_line();
                // One space width to the left of the margin, so a following space brings the pen
                // back to exactly the left margin.
                g_text.x = i16(g_text.x - space_width());
                return 0;
            case 'r':
                e.pending = 0;
                // Same as '\n' but on the current line.
                g_text.x = i16(g_text.left - space_width());
                return 0;
            case 'b':
                e.pending = 0;
                // Moves the pen back by one space width without erasing anything.
                g_text.x = i16(g_text.x - space_width());
                return 0;
            case 'd':
                e.pending = 0;
                play_sound(kSpeakerTick, 1);
                return 0;
            default:
                // Any other escaped character is a glyph: a space, '#', '|'
                // or a backslash included.
                put_glyph(c, ch, true);
                return 0;
        }
    }
    // Plain text: a space only advances, '#' pauses, '|' starts a new line, everything else is a
    // glyph.
    switch (ch) {
        case ' ':
            g_text.x = i16(g_text.x + space_width());
            break;
        case '#':
            pause_ms(kHashPauseMs);
            break;
        case '|':
            new_line();
            break;
        default:
            put_glyph(c, ch, false);
            break;
    }
    return 0;
}

int draw_text(int x, int y, int colour, const char* s) {
    g_text.x = i16(x);
    g_text.y = i16(y);
    g_text.colour = static_cast<uint16_t>(colour);
    draw_string(s);
    return 0;
}

int draw_centred(int left, int right, int y, int colour, const char* s) {
    const int16_t l = i16(left);
    const int16_t r = i16(right);
    // The midpoint of left..right less half the text width, both by integer division: left 0,
    // right 320, width 100 gives x = 160 - 50 = 110. The start x is returned to the caller.
    const int16_t x = i16(l + i16(r - l) / 2 - text_width(s) / 2);
    g_text.x = x;
    g_text.y = i16(y);
    g_text.colour = static_cast<uint16_t>(colour);
    draw_string(s);
    return x;
}

int draw_right(int right, int y, int colour, const char* s) {
    // The measured width of the string, escapes included, ends exactly at right.
    g_text.x = i16(right - text_width(s));
    g_text.y = i16(y);
    g_text.colour = static_cast<uint16_t>(colour);
    draw_string(s);
    return 0;
}

// Walks the string the way draw_char does: escapes that move the pen or make a sound add nothing,
// escaped glyphs add their width.
int text_width(const char* s) {
    int width = 0;
    const int gap = char_gap();
    for (size_t i = 0; s[i] != '\0';) {
        const uint8_t c = static_cast<uint8_t>(s[i]);
        const uint8_t ch = map_char(c);
        if (ch != '\\') {
            // A space adds the space width with no character gap; any other character adds its
            // width plus the gap, as put_glyph advances.
            width += ch == ' ' ? space_width() : char_width(c) + gap;
            ++i;
            continue;
        }
        const uint8_t next_c = static_cast<uint8_t>(s[i + 1]);
        const uint8_t next = map_char(next_c);
        // A lone backslash at the end measures as nothing and ends the walk.
        if (next == '\0') break;
        i += 2;
        if (is_command_letter(next)) {
            if (s[i] == '+' || s[i] == '-') ++i;
            if (s[i] != '\0') ++i;  // one character, whatever it is
            while (s[i] >= '0' && s[i] <= '9')
                ++i;
            // A backslash ending the number is consumed with it, as in draw_char.
            if (s[i] == '\\') ++i;
        } else if (next != 'b' && next != 'd' && next != 'n' && next != 'r') {
            width += next == ' ' ? space_width() : char_width(next_c) + gap;
        }
    }
    // Wrapped to 16 bits like every pen coordinate.
    return i16(width);
}

void draw_flow(const char* text) {
    const size_t length = std::strlen(text);
    // Empty text only moves to a new line.
    if (length == 0) {
        new_line();
        return;
    }
    // Freed however the drawing ends (a script may end the program inside).
    std::unique_ptr<char, decltype(&std::free)> owner(static_cast<char*>(std::malloc(length + 5)),
                                                      &std::free);
    char* copy = owner.get();
    if (copy == nullptr) {
        // No memory for the working copy: the text is drawn as it stands,
        // without wrapping, rather than lost.
        draw_string(text);
        return;
    }
    // The buffer has room for the NUL and up to two appended spaces.
    std::memcpy(copy, text, length + 1);
    const char last = text[length - 1];
    // After a sentence end, two spaces follow and otherwise one, unless the text already ends with
    // a space; the trailing spaces advance the pen, so flowing text continued by another call
    // keeps its spacing.
    if (last == '.' || last == ';' || last == '?')
        std::strcat(copy, "  ");
    else if (last != ' ')
        std::strcat(copy, " ");

    char* p = copy;
    while (*p != '\0') {
        // A word runs up to the next space; a NUL is put there so the word can be measured and
        // drawn on its own, and the character is put back afterwards.
        char* end = p;
        while (*end != '\0' && *end != ' ')
            ++end;
        const char saved = *end;
        *end = '\0';
        const int width = text_width(p);
        // A word is moved down only when the pen is not at the left margin, so a word wider than
        // the line is drawn on its own line rather than after an empty one; a word may end exactly
        // at right.
        if (g_text.x != g_text.left && g_text.x + width > g_text.right) new_line();
        draw_string(p);
        *end = saved;
        p = end;
        // Every space advances the pen by one space width, so runs of spaces are kept.
        while (*p == ' ') {
            g_text.x = i16(g_text.x + space_width());
            ++p;
        }
    }
}

// One glyph at an explicit point, with the pen, colour and escape state left untouched.
void draw_glyph(int x, int y, int colour, uint8_t c) {
    if (glyph_hook == nullptr) {
        show_error(0, "Font code not initialized.");
        return;
    }
    glyph_hook(x, y, colour, c);
}

void text_draw_reset() {
    // The hooks are cleared too; drawing before a renderer installs glyph_hook again ends in the
    // error screen.
    g_text = {};
    g_escape = {};
    glyph_hook = nullptr;
    reset_hook = nullptr;
}
