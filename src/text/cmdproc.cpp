// The text command processor: comment lines, .COMMAND n lines, nested
// .(name) scripts, and text lines drawn in the current alignment or, on the
// text screen, in text cells.
#include "text/cmdproc.h"

#include <cstring>

#include "display/display_modes.h"
#include "display/text_screen.h"
#include "input/keys.h"
#include "input/waits.h"
#include "platform/dos/console.h"
#include "platform/host/host.h"
#include "text/font.h"
#include "text/resfile.h"
#include "text/text_draw.h"

// The box record and the four hooks serve the BOX*, CBOX, SAVEBOX, RESTOREBOX and KILLBOX commands
// on graphics screens. Each is tested before use, so a null one makes its command do nothing;
// cmdproc_clear_boxes nulls all five.
BoxRecord* g_box = nullptr;
BoxProc g_box_draw = nullptr;
BoxProc g_box_save = nullptr;
BoxProc g_box_restore = nullptr;
BoxProc g_box_kill = nullptr;
// The text-screen state. It is used instead of g_text when the display kind is 0.
TextCells g_cells{};
// 0 and 3 flow the text, 1 aligns it right, and 2 and 4 centre it. Any other value ends the run
// when a graphics text line is drawn.
int16_t g_alignment = 0;
int16_t g_answer_count = 0;
int16_t g_correct_answer = 0;

// Several names share one kind (LM and LEFT, XPOS and XP, FO and FONT). Kinds 31 and 32 work only
// on the text screen. Kinds 11 to 15, 18, 20 to 30 and 33 to 35 work only in graphics; elsewhere
// they end the run.
const Command kCommands[kCommandCount] = {
    {"LM", 0},           {"LEFT", 0},         {"RM", 1},       {"RIGHT", 1},       {"XPOS", 2},
    {"XP", 2},           {"YPOS", 3},         {"YFPOS", 18},   {"YP", 3},          {"DEL", 4},
    {"COLOR", 5},        {"SL", 6},           {"RESET", 17},   {"DX", 7},          {"DY", 8},
    {"DLM", 9},          {"DRM", 10},         {"FO", 11},      {"FONT", 11},       {"OUTLINE", 12},
    {"OUT_COL", 13},     {"SHADOW", 14},      {"SH_COL", 15},  {"ALIGN", 16},      {"WKEY", 19},
    {"HGAP", 21},        {"VGAP", 20},        {"SPACE", 22},   {"BOXX", 23},       {"BOXY", 24},
    {"BOXW", 25},        {"BOXH", 26},        {"BOXCLR1", 27}, {"BOXCLR2", 28},    {"BOXCLR3", 29},
    {"CBOX", 30},        {"MAX_ANSWERS", 31}, {"SAVEBOX", 33}, {"RESTOREBOX", 34}, {"KILLBOX", 35},
    {"CORR_ANSWER", 32},
};

namespace {

constexpr int kWordSize = 80;       // the command word holds at most 79 characters
constexpr int kLineCopySize = 512;  // text lines are drawn from a copy of this size
constexpr int kTextRows = 25;
constexpr int kTextColumns = 80;

char g_line_copy[kLineCopySize];
// Counts the .(name) scripts currently running inside one another; it is checked against
// kMaxScriptNesting.
int g_nesting = 0;

int16_t i16(int v) {
    return static_cast<int16_t>(v);
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool blank(char c) {
    return c == ' ' || c == '\t';
}

// A line copied into the processor's line copy, cut to fit.
void copy_line(const char* line) {
    // Lines longer than 511 characters are cut to 511, and the terminator is added.
    const size_t length = strnlen(line, kLineCopySize - 1);
    std::memcpy(g_line_copy, line, length);
    g_line_copy[length] = '\0';
}

// ".WORD n": the word (upper case, at most 79 characters) and the signed
// number after it, 0 when missing or unreadable. Numbers wrap to 16 bits.
void parse_command(const char* line, char* word, int& n) {
    const char* p = line + 1;
    while (blank(*p))
        ++p;
    int length = 0;
    while (*p != '\0' && !blank(*p)) {
        // Characters past the 79th are skipped but still consumed, so the number after a long word
        // is still found.
        if (length < kWordSize - 1) word[length++] = upper(*p);
        ++p;
    }
    word[length] = '\0';
    while (blank(*p))
        ++p;
    int sign = 1;
    if (*p == '+' || *p == '-') {
        sign = *p == '-' ? -1 : 1;
        ++p;
    }
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        // Every step wraps to 16 bits. For example, "70000" gives 7000 * 10 = 70000, which wraps
        // to 4464.
        value = static_cast<int16_t>(value * 10 + (*p - '0'));
        ++p;
    }
    n = i16(sign * value);
}

[[noreturn]] void script_error_exit(int code) {
    // Waits for a key so that the message printed before the call can be read before the program
    // ends.
    read_key();
    host_exit(code);
}

void run_nested(const char* word) {
    if (g_nesting >= kMaxScriptNesting) {
        // A script that runs itself (directly or through others) would never
        // end: nesting this deep is a malformed script.
        dos_printf("Error.  Scripts nested too deep at .%s\n", word);
        host_exit(255);
    }
    char name[kWordSize];
    // Drops the leading '(' and cuts at the first ')', so ".(intro)" runs "intro". The word holds
    // at most 79 characters, so it fits in name.
    std::strcpy(name, word + 1);
    if (char* close = std::strchr(name, ')')) *close = '\0';
    // The nested run may move the resource cursor; the saved value is set back after it.
    const uint32_t cursor = res_get_cursor();
    // Raises the depth for the nested run and lowers it when the scope ends, however res_run
    // returns.
    struct Depth {
        Depth() { ++g_nesting; }
        ~Depth() { --g_nesting; }
    } depth;
    res_run(name);
    res_set_cursor(cursor);
}

// Graphics screens: the text state and the current font.
void exec_graphics(int kind, int n) {
    switch (kind) {
        case 0:
            g_text.left = i16(n);
            break;
        case 1:
            g_text.right = i16(n);
            break;
        case 2:
            g_text.x = i16(n);
            break;
        case 3:
            g_text.y = i16(n);
            break;
        case 4:
            pause_ms(static_cast<uint16_t>(n));
            break;
        case 5:
            g_text.colour = static_cast<uint16_t>(n);
            break;
        case 6:
            g_text.typing = n == 1;
            break;
        case 7:
            g_text.x = i16(g_text.x + n);
            break;
        case 8:
            g_text.y = i16(g_text.y + n);
            break;
        case 9:
            g_text.left = i16(g_text.left + n);
            break;
        case 10:
            g_text.right = i16(g_text.right + n);
            break;
        case 11:
            select_font(n);
            // select_font's text_reset runs first, so this typing delay of 20 is set after it.
            g_text.typing_delay = 20;
            break;
        case 12:
            g_text.outline = n == 1;
            break;
        case 13:
            g_text.shadows[0].colour = static_cast<uint16_t>(n);
            break;
        case 14:
            g_text.shadow = n == 1;
            break;
        case 15:
            break;  // accepted; the outline colour (OUT_COL) serves the first shadow too
        case 16:
            g_alignment = i16(n);
            break;
        case 17:
            text_reset();
            g_text.typing_delay = 20;
            break;
        case 18:
            // Counts from the screen height, so ".YFPOS -20" on a 200-line screen puts y at 180.
            g_text.y = i16(n + g_screen_height);
            break;
        case 19:
            wait_key_timed(n, 32);
            break;
        case 20:
            // The font gaps change only while a font is selected.
            if (g_font != nullptr) g_font->line_gap = static_cast<int8_t>(n);
            break;
        case 21:
            if (g_font != nullptr) g_font->char_gap = static_cast<uint8_t>(n);
            break;
        case 22:
            if (g_font != nullptr) g_font->space_width = static_cast<uint8_t>(n);
            break;
        case 23:
            if (g_box) g_box->x = i16(n);
            break;
        case 24:
            if (g_box) g_box->y = i16(n);
            break;
        case 25:
            if (g_box) g_box->width = i16(n);
            break;
        case 26:
            if (g_box) g_box->height = i16(n);
            break;
        case 27:
            if (g_box) g_box->colour1 = i16(n);
            break;
        case 28:
            if (g_box) g_box->colour2 = i16(n);
            break;
        case 29:
            if (g_box) g_box->colour3 = i16(n);
            break;
        case 30:
            if (g_box_draw) g_box_draw(n);
            break;
        case 33:
            if (g_box_save) g_box_save(n);
            break;
        case 34:
            if (g_box_restore) g_box_restore(n);
            break;
        case 35:
            if (g_box_kill) g_box_kill(n);
            break;
        default:
            // Kinds 31 and 32, which are valid only on the text screen, end the run here.
            dos_printf("Error in Function EXEC_COMMAND (%d)\n", kind);
            script_error_exit(255);
    }
}

// The text screen: the text-cell state.
void exec_cells(int kind, int n) {
    switch (kind) {
        case 0:
            g_cells.left = i16(n);
            break;
        case 1:
            g_cells.right = i16(n);
            break;
        case 2:
            g_cells.column = i16(n);
            break;
        case 3:
            g_cells.row = i16(n);
            break;
        case 4:
            pause_ms(static_cast<uint16_t>(n));
            break;
        case 5:
            g_cells.attribute = static_cast<uint8_t>(n);
            break;
        case 6:
            g_cells.typing = n == 1;
            break;
        case 7:
            g_cells.column = i16(g_cells.column + n);
            break;
        case 8:
            g_cells.row = i16(g_cells.row + n);
            break;
        case 16:
            g_alignment = i16(n);
            break;
        case 17:
            // A text-screen RESET zeroes everything, then turns typing on with delay 10, sets
            // margins 10 to 70 and sets space width 1.
            g_cells = {};
            g_cells.typing = 1;
            g_cells.typing_delay = 10;
            g_cells.left = 10;
            g_cells.right = 70;
            g_cells.space_width = 1;
            break;
        case 19:
            wait_key_timed(n, 32);
            break;
        case 31:
            g_answer_count = i16(n);
            break;
        case 32:
            g_correct_answer = i16(n);
            break;
        // Every graphics-only kind (fonts, outlines, shadows, boxes, YFPOS, gaps) ends the run on
        // the text screen.
        default:
            dos_printf("Error in Function EXEC_COMMAND (%d)\n", kind);
            script_error_exit(255);
    }
}

void cell_new_line() {
    g_cells.column = g_cells.left;
    // line_gap adds blank rows beyond the one row moved.
    g_cells.row = i16(g_cells.row + 1 + g_cells.line_gap);
}

void put_cell(uint8_t ch) {
    // Cells outside the 80 x 25 screen are not written.
    if (g_cells.row >= 0 && g_cells.row < kTextRows && g_cells.column >= 0 &&
        g_cells.column < kTextColumns)
        text_fill_cells(ch, g_cells.attribute, g_cells.row, g_cells.column, 1);
    // The column advances even for cells that are not written, so wrapping still counts off-screen
    // text.
    g_cells.column = i16(g_cells.column + 1 + g_cells.char_gap);
    // The typing pause is skipped while a key is waiting, so a key press speeds the typing up.
    if (g_cells.typing == 1 && key_waiting() == 0) pause_ms(g_cells.typing_delay);
}

bool cell_separator(char c) {
    return c == '\0' || c == ' ' || c == '^' || c == '|';
}

void do_text_cells(const char* line) {
    copy_line(line);
    size_t length = std::strlen(g_line_copy);
    // An empty line only starts a new line.
    if (length == 0) {
        cell_new_line();
        return;
    }
    char text[kLineCopySize + 2];
    std::memcpy(text, g_line_copy, length + 1);
    // A sentence end gets two trailing spaces and any other non-space character gets one. "Hello."
    // becomes "Hello.  ", so the last word always ends in a separator.
    const char last = text[length - 1];
    if (last == '.' || last == ';' || last == '?')
        std::strcat(text, "  ");
    else if (last != ' ')
        std::strcat(text, " ");
    length = std::strlen(text);

    for (size_t i = 0; i < length;) {
        size_t end = i;
        int width = 0;
        // Measures the next word. Each '~' counts only the character gap, and other characters
        // count 1 plus the gap; "cat" with char_gap 0 measures 3.
        while (!cell_separator(text[end])) {
            width += text[end] == '~' ? g_cells.char_gap : 1 + g_cells.char_gap;
            ++end;
        }
        // The word wraps only if its end would pass the right margin. For example, at column 68
        // with right 70, a 3-wide word gives 71, so it goes to the next line. A word wider than
        // the line is still printed whole.
        if (g_cells.column + width > g_cells.right) cell_new_line();
        for (; i < end; ++i)
            put_cell(text[i] == '~' ? 7 : static_cast<uint8_t>(text[i]));
        // The text is always longer than its last word, so this stops after the trailing space.
        if (i >= length) break;
        switch (text[i]) {
            case ' ':
                put_cell(' ');
                break;
            case '^':
                // '^' moves both the column and the left margin to the indent, so later wrapped
                // lines start there too.
                g_cells.column = g_cells.indent;
                g_cells.left = g_cells.indent;
                break;
            case '|':
                cell_new_line();
                break;
            default:
                break;
        }
        ++i;
    }
}

}  // namespace

void cmdproc_clear_boxes() {
    g_box = nullptr;
    g_box_draw = nullptr;
    g_box_save = nullptr;
    g_box_restore = nullptr;
    g_box_kill = nullptr;
}

// The match is case-insensitive and must cover the whole word; -1 means no name matched.
int find_command(const char* word) {
    for (const Command& c : kCommands) {
        size_t i = 0;
        while (c.name[i] != '\0' && upper(word[i]) == c.name[i])
            ++i;
        // Both strings must end together, so "XP" does not match "XPOS" and "XPOSX" matches
        // nothing.
        if (c.name[i] == '\0' && word[i] == '\0') return c.kind;
    }
    return -1;
}

void select_font(int handle) {
    // The text state is reset after the font changes, then the new font gets line gap 0, character
    // gap 2 and space width 6.
    SET_FONT(handle);
    text_reset();
    if (g_font == nullptr) return;
    g_font->line_gap = 0;
    g_font->char_gap = 2;
    g_font->space_width = 6;
}

void EXEC_COMMAND(int kind, int n) {
    // Display kind 0 is the text screen; every other kind takes the graphics commands.
    if (get_display_kind() == 0)
        exec_cells(kind, n);
    else
        exec_graphics(kind, n);
}

void do_text(const char* line) {
    if (get_display_kind() == 0) {
        do_text_cells(line);
        return;
    }
    copy_line(line);
    switch (g_alignment) {
        case 0:
        case 3:
            draw_flow(g_line_copy);
            break;
        case 1:
            draw_right(g_text.right, g_text.y, g_text.colour, line);
            new_line();
            break;
        case 2:
        case 4:
            draw_centred(g_text.left, g_text.right, g_text.y, g_text.colour, g_line_copy);
            new_line();
            break;
        default:
            dos_printf("Error in function do_text in cmdproc.c\n");
            script_error_exit(1);
    }
}

int run_line(const char* line) {
    // '#' marks a comment line. Any line not starting with '.', an empty one included, is drawn as
    // text.
    if (line[0] == '#') return 0;
    if (line[0] != '.') {
        do_text(line);
        return 0;
    }
    char word[kWordSize];
    int n = 0;
    parse_command(line, word, n);
    // ".(name)" runs another script in place of a command.
    if (word[0] == '(') {
        run_nested(word);
        return 0;
    }
    const int kind = find_command(word);
    // An unknown command ends the program with code 255.
    if (kind < 0) {
        dos_printf("Command %s NOT FOUND\n", word);
        host_exit(255);
    }
    EXEC_COMMAND(kind, n);
    return 0;
}

// Sets back all the processor's shared state, the nesting depth included, and nulls the box hooks.
void cmdproc_reset() {
    cmdproc_clear_boxes();
    g_cells = {};
    g_alignment = 0;
    g_answer_count = 0;
    g_correct_answer = 0;
    g_nesting = 0;
}
