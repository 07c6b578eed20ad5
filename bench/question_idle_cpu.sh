#!/bin/sh
# CPU used while a question page of the customer feedback section waits in
# the window: runs `showroom -n10` (the showroom ratings page, its first
# field's cursor blinking) on the demo content under a virtual X server for
# about 10 seconds and reports the CPU time it used as a percentage of one
# core (utime + stime from /proc/<pid>/stat). The target is below 2%.
# Usage: bench/question_idle_cpu.sh [BUILD_DIR] [seconds]
set -e
BUILD=${1:-build}
SECONDS_RUN=${2:-10}
BUILD=$(cd "$BUILD" && pwd)
[ -x "$BUILD/showroom" ] || { echo "no executable at $BUILD/showroom (build it first)" >&2; exit 1; }
[ -f "$BUILD/content/arvo.glb" ] || { echo "no demo content in $BUILD/content" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)" >&2; exit 1; }

export BUILD SECONDS_RUN
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  cd "$BUILD/content"
  SDL_AUDIODRIVER=dummy "$BUILD/showroom" -n10 --mute &
  pid=$!
  sleep 2                       # start-up is not part of the figure
  hz=$(getconf CLK_TCK)
  t0=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  sleep "$SECONDS_RUN"
  t1=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$SECONDS_RUN" \
    "BEGIN { printf \"question page CPU: %.2f%% of one core over %d s (target < 2%%)\n\", (b - a) * 100 / hz / s, s }"
'
