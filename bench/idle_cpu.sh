#!/bin/sh
# CPU used by the showroom while it waits for a key in a window: runs
# `showroom --key-test` under a virtual X server for about 10 seconds (see
# bench/window_cpu.sh). The target is below 2%.
# Usage: bench/idle_cpu.sh [path/to/showroom] [seconds]
set -e
BIN=${1:-build/showroom}
[ -x "$BIN" ] || { echo "no executable at $BIN (build it first)" >&2; exit 1; }
exec "$(dirname "$0")/window_cpu.sh" "idle CPU" "${2:-10}" "" "$BIN" --key-test --mute
