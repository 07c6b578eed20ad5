#!/bin/bash
# The finale in a window against its intended timing, with its CPU and memory.
#
# The intended timing comes from a headless run (virtual time: exactly what
# the program asks for); the window runs under a virtual X server of
# 1600x1200. Both write `--wait-log`: the clock's milliseconds each time the
# program starts waiting for input (after the backdrop, after each brand
# picture, and the main menu, the fifth, which ends the finale) and each
# video mode set. The finale is timed from its switch to the 320x200 mode
# (its pictures are loaded by then) to the main menu's wait; start-up and
# loading are computing, which virtual time does not count. Cases:
# the default window on a quiet machine, the same under a parallel compile
# (two compiler processes in a loop), and fullscreen at 1600x1200. For each:
# the finale's duration and its difference from the intended one (target
# within 3 %), the CPU the showroom used meanwhile as a share of one core
# (target < 15 %), its peak resident memory, and the CPU while it then waits
# on the main menu for 10 s (target < 2 %).
#
# Usage: bench/window_pacing.sh [build dir]   (run from the repository root)
set -e
BUILD=${1:-build}
BIN=$(realpath "$BUILD/showroom")
CONTENT=$(realpath "$BUILD/content")
[ -x "$BIN" ] || { echo "no executable at $BIN (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed (package xvfb)" >&2; exit 1; }
WORK=$(mktemp -d)
export XDG_CONFIG_HOME=$WORK/config   # no saved window settings
export SDL_AUDIODRIVER=dummy
HZ=$(getconf CLK_TCK)
MENU_WAIT=5
start_of() { awk '$2 == "mode" && $3 == "13" { print $1; exit }' "$1"; }
menu_of() { awk 'NF == 1 && ++n == '$MENU_WAIT' { print $1; exit }' "$1"; }
waits_in() { [ -f "$1" ] && awk 'NF == 1' "$1" | wc -l || echo 0; }

DISPLAY_NUM=:$((90 + RANDOM % 100))
Xvfb "$DISPLAY_NUM" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
LOAD_PIDS=()
cleanup() {
    for p in "${LOAD_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    kill "$XPID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
sleep 1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Intended: headless, waiting a minute on the main menu before the script ends.
printf 'wait 60000\n' > "$WORK/wait.txt"
(cd "$CONTENT" && "$BIN" -n1 --script "$WORK/wait.txt" --wait-log "$WORK/intended.log" \
    >/dev/null 2>&1 || true)
INTENDED=$(($(menu_of "$WORK/intended.log") - $(start_of "$WORK/intended.log")))

run_window() {  # label, extra options...
    local label=$1
    shift
    local log=$WORK/window.log
    rm -f "$log"
    cd "$CONTENT"
    DISPLAY=$DISPLAY_NUM "$BIN" -n1 --wait-log "$log" "$@" >/dev/null 2>&1 &
    local pid=$!
    cd - >/dev/null
    local t0
    t0=$(cpu_ticks $pid)
    for _ in $(seq 1 600); do
        [ "$(waits_in "$log")" -ge $MENU_WAIT ] && break
        sleep 0.05
    done
    local t1 mem
    t1=$(cpu_ticks $pid)
    mem=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    sleep 10
    local t2
    t2=$(cpu_ticks $pid)
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    local actual
    actual=$(($(menu_of "$log") - $(start_of "$log")))
    awk -v l="$label" -v i="$INTENDED" -v a="$actual" -v c0="$t0" -v c1="$t1" -v c2="$t2" \
        -v hz="$HZ" -v m="$mem" 'BEGIN {
        printf "%-34s %7.0f ms %7.0f ms %+6.2f %%  %5.1f %%  %5.1f MiB  %4.2f %%\n",
            l, i, a, (a - i) * 100 / i, (c1 - c0) * 100 / hz / (a / 1000), m / 1024,
            (c2 - c1) * 100 / hz / 10 }'
}

printf "%-34s %10s %10s %8s  %7s  %9s  %6s\n" "case" "intended" "window" "diff" "CPU" "peak RSS" "idle"
run_window "window (default size), quiet"
# A parallel compile: two compilers in a loop beside the showroom.
for _ in 1 2; do
    (while :; do c++ -std=c++20 -O2 -c "$(dirname "$0")/../src/platform/sdl/scaler.cpp" \
        -o /dev/null -I "$(dirname "$0")/../src" 2>/dev/null; done) &
    LOAD_PIDS+=($!)
done
sleep 1
run_window "window (default size), compiling"
for p in "${LOAD_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
LOAD_PIDS=()
sleep 1
run_window "fullscreen 1600x1200, quiet" --fullscreen
run_window "window, --filter linear, quiet" --filter linear
