#!/bin/sh
# CPU used by the showroom while it waits for a key in a window: runs
# `showroom --key-test` under a virtual X server for about 10 seconds and
# reports the CPU time it used as a percentage of one core (from utime +
# stime in /proc/<pid>/stat). The target is below 2%.
# Usage: bench/idle_cpu.sh [path/to/showroom] [seconds]
set -e
BIN=${1:-build/showroom}
SECONDS_RUN=${2:-10}
[ -x "$BIN" ] || { echo "no executable at $BIN (build it first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)" >&2; exit 1; }

export BIN SECONDS_RUN
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  SDL_AUDIODRIVER=dummy "$BIN" --key-test --mute &
  pid=$!
  sleep 2                       # start-up is not part of the figure
  hz=$(getconf CLK_TCK)
  t0=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  sleep "$SECONDS_RUN"
  t1=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$SECONDS_RUN" \
    "BEGIN { printf \"idle CPU: %.2f%% of one core over %d s (target < 2%%)\n\", (b - a) * 100 / hz / s, s }"
'
