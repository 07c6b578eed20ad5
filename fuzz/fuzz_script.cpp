// Headless input scripts: parsing arbitrary text never crashes, and a
// script that parses is loaded and carried out to its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"

namespace {

struct Ended {};
void throw_on_exit(int) {
    throw Ended{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    std::string error;
    bool ok = parse_script(text, commands, error);
    if (!ok && error.rfind("script line ", 0) != 0) __builtin_trap();
    // A NUL byte is never part of a good script (it does not end one early).
    if (ok && text.find('\0') != std::string::npos) __builtin_trap();
    // Snapshots would write files: run only scripts without them. Waits of
    // any length cost nothing, virtual time jumps over them.
    for (const ScriptCommand& c : commands) {
        if (c.op == ScriptOp::Snap) return 0;
    }
    if (!ok || !headless_load_script_text(text)) return 0;
    host_set_exit_hook(throw_on_exit);
    try {
        for (;;) {
            bios_key_read();  // ends through host_exit(124) when the script is used up
        }
    } catch (const Ended&) {
    }
    headless_reset();
    keyboard_clear();
    return 0;
}
