#!/bin/sh
# CPU used while a question page of the customer feedback section waits in
# the window: runs `showroom -n10` (the showroom ratings page, its first
# field's cursor blinking) on the demo content under a virtual X server for
# about 10 seconds (see bench/window_cpu.sh). The target is below 2%.
# Usage: bench/question_idle_cpu.sh [BUILD_DIR] [seconds]
set -e
BUILD=$(cd "${1:-build}" && pwd)
[ -x "$BUILD/showroom" ] || { echo "no executable at $BUILD/showroom (build it first)" >&2; exit 1; }
[ -f "$BUILD/content/arvo.glb" ] || { echo "no demo content in $BUILD/content" >&2; exit 1; }
exec "$(dirname "$0")/window_cpu.sh" "question page CPU" "${2:-10}" "$BUILD/content" \
  "$BUILD/showroom" -n10 --mute
