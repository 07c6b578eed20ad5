/*
 * Drives one run: reads the arguments, loads the run record from the parent's launch block or its
 * defaults, runs start-up, the screens and shutdown, and writes the result back to the block.
 */
#include "shell/program.h"

#include <cstdio>

#include "platform/launch_memory/launch_memory.h"
#include "shell/command_line.h"
#include "shell/launch_block.h"
#include "shell/screens_table.h"
#include "shell/startup.h"

int16_t g_start_screen = 2;
int g_exit_code = 0;

void program_reset() {
    g_start_screen = 2;
    g_exit_code = 0;
}

int program_main(int argc, char** argv) {
    const CommandLine line = parse_command_line(argc, argv);
    g_start_screen = line.start_screen;

    // Computed even without -m, but used only when a block was given.
    const uint32_t linear = launch_block_linear(line.launch_block_address);
    if (line.has_launch_block) {
        // The parent's memory is reached through an image; a block that is not
        // wholly inside it is refused before anything is shown or written.
        const auto address = static_cast<uint32_t>(line.launch_block_address);
        if (!launch_memory_present()) {
            std::fprintf(stderr,
                         "Error.  Launch block %04X:%04X given but no launch memory image "
                         "(--launch-memory FILE).\n",
                         address >> 16, address & 0xFFFF);
            return 1;
        }
        // The block is read only once it is known to lie inside the image.
        if (!launch_block_usable(linear) || !launch_block_read(linear)) {
            std::fprintf(stderr,
                         "Error.  Launch block %04X:%04X (13 bytes at %05Xh) lies outside the "
                         "launch memory image of %u bytes.\n",
                         address >> 16, address & 0xFFFF, linear, launch_memory_size());
            return 1;
        }
    } else {
        // The same values a fresh run record holds.
        g_run.launch_mode = 0;
        g_run.vehicle_number = 19;
        g_run.menu_position = 0;
    }

    startup_sequence();
    const int16_t result = run_screens(g_start_screen);
    if (line.has_launch_block && !launch_block_write(linear, result)) {
        std::fprintf(stderr, "Error.  Cannot write the launch block at %05Xh.\n", linear);
        // Shutdown still runs afterwards and may replace this code with the table library's
        // nonzero error code.
        g_exit_code = 1;
    }
    shutdown_sequence();
    return g_exit_code;
}
