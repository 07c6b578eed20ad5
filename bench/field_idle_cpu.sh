#!/bin/sh
# CPU used while a data-entry field waits for a key in the window: runs
# `field_wait_demo` (a form of every field type, the cursor blinking in its
# first field) under a virtual X server for about 10 seconds and reports the
# CPU time it used as a percentage of one core (utime + stime from
# /proc/<pid>/stat). The target is below 2%.
# Usage: bench/field_idle_cpu.sh [path/to/field_wait_demo] [seconds]
set -e
BIN=${1:-build/bench/field_wait_demo}
SECONDS_RUN=${2:-10}
[ -x "$BIN" ] || { echo "no executable at $BIN (build the field_wait_demo target first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)" >&2; exit 1; }

export BIN SECONDS_RUN
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  SDL_AUDIODRIVER=dummy "$BIN" &
  pid=$!
  sleep 2                       # start-up is not part of the figure
  hz=$(getconf CLK_TCK)
  t0=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  sleep "$SECONDS_RUN"
  t1=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$SECONDS_RUN" \
    "BEGIN { printf \"field wait CPU: %.2f%% of one core over %d s (target < 2%%)\n\", (b - a) * 100 / hz / s, s }"
'
