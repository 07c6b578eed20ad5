#!/bin/sh
# CPU used while a data-entry field waits for a key in the window: runs
# `field_wait_demo` (a form of every field type, the cursor blinking in its
# first field) under a virtual X server for about 10 seconds (see
# bench/window_cpu.sh). The target is below 2%.
# Usage: bench/field_idle_cpu.sh [path/to/field_wait_demo] [seconds]
set -e
BIN=${1:-build/bench/field_wait_demo}
[ -x "$BIN" ] || { echo "no executable at $BIN (build the field_wait_demo target first)" >&2; exit 1; }
exec "$(dirname "$0")/window_cpu.sh" "field wait CPU" "${2:-10}" "" "$BIN"
