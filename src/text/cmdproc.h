// The text command processor: runs script lines of the resource file
// (comments, .COMMAND n lines, nested .(name) scripts and text lines).
#pragma once
#include <cstdint>

// The box extension point: a host screen may install a record and the four
// procedures that give the box commands a meaning. Nothing installs them in
// this program.
struct BoxRecord {
    int16_t x, y, width, height, colour1, colour2, colour3;
};
using BoxProc = void (*)(int n);
extern BoxRecord* g_box;
extern BoxProc g_box_draw;
extern BoxProc g_box_save;
extern BoxProc g_box_restore;
extern BoxProc g_box_kill;
void cmdproc_clear_boxes();  // start-up: clears the record and the four procedures
// Back to the start of a run: no boxes, text cells, alignment and answers
// cleared, no script running.
void cmdproc_reset();

// Text-cell state used when the display kind is 0 (text).
struct TextCells {
    int16_t column, row;
    uint8_t attribute;
    uint8_t typing;
    uint16_t typing_delay;
    int16_t left, right;
    int16_t indent;
    int16_t space_width, char_gap, line_gap;
};
extern TextCells g_cells;

extern int16_t g_alignment;
extern int16_t g_answer_count;
extern int16_t g_correct_answer;

// Nested .(name) scripts deeper than this are a malformed script.
inline constexpr int kMaxScriptNesting = 16;

// One command-table entry.
struct Command {
    const char* name;
    int kind;
};
inline constexpr int kCommandCount = 41;
extern const Command kCommands[kCommandCount];
// Kind of a command name (any letter case), or -1.
int find_command(const char* word);

int run_line(const char* line);
void do_text(const char* line);
void EXEC_COMMAND(int kind, int n);
void select_font(int handle);
