// The headless input script: one command a line (see headless.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfile/disk_state.h"
#include "platform/printer/printer.h"

enum class ScriptOp { Key, Press, Release, Move, Wait, Snap, Printer, Disk };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Key;
    uint8_t character = 0;  // Key
    uint8_t scan = 0;       // Key
    int x = 0;              // Press, Release, Move: display coordinates
    int y = 0;
    uint32_t ms = 0;   // Wait
    std::string file;  // Snap
    PrinterState printer = PrinterState::Ready;
    int64_t paper_left = -1;  // Printer: bytes until out of paper (-1: no limit)
    DiskState disk = DiskState::Ready;
    int line = 0;  // line of the script it came from
};

// The longest line a script may hold, comments included. No command needs
// more (a snapshot's path is at most 4096 bytes).
inline constexpr size_t kScriptLineMax = 8192;

// Parse a whole script. On a bad line returns false and sets `error` to
// "script line N: TEXT: reason" (control characters in TEXT shown as \xNN,
// a long TEXT cut after 60 characters); `out` is then unspecified. A line
// longer than kScriptLineMax or holding a control character other than a
// tab (a NUL too) is a bad line, also when it is a comment.
bool parse_script(std::string_view text, std::vector<ScriptCommand>& out, std::string& error);
