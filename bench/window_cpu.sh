#!/bin/sh
# CPU a program uses while it waits in a window: runs the command under a
# virtual X server (in DIR when given), lets it start for 2 s, then reports
# the CPU time it used over the next SECONDS as a percentage of one core
# (utime + stime from /proc/<pid>/stat).
# Usage: bench/window_cpu.sh LABEL SECONDS DIR COMMAND [ARGS...]
set -e
LABEL=$1
SECONDS_RUN=$2
DIR=$3
shift 3
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)" >&2; exit 1; }
export LABEL SECONDS_RUN DIR
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  [ -z "$DIR" ] || cd "$DIR"
  SDL_AUDIODRIVER=dummy "$@" &
  pid=$!
  sleep 2                       # start-up is not part of the figure
  hz=$(getconf CLK_TCK)
  t0=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  sleep "$SECONDS_RUN"
  t1=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$SECONDS_RUN" -v l="$LABEL" \
    "BEGIN { printf \"%s: %.2f%% of one core over %d s (target < 2%%)\n\", l, (b - a) * 100 / hz / s, s }"
' sh "$@"
