#!/bin/sh
# Start-up to the main menu fully drawn, headless on the demo content: wall
# time and peak memory of whole runs. The script ends the run as soon as the
# menu waits for input (exit code 124 is the expected end).
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -e
BUILD=${1:-build}
RUNS=${2:-20}
BUILD=$(cd "$BUILD" && pwd)
cd "$BUILD/content"
script=$(mktemp)
trap 'rm -f "$script" "$script.time"' EXIT
: > "$script"   # nothing to deliver: the first wait for input ends the run
best_us=""
total_us=0
peak_kb=0
i=0
while [ $i -lt "$RUNS" ]; do
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$script.time" "$BUILD/showroom" --script "$script" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  kb=$(tail -n 1 "$script.time")
  us=$(( (end - start) / 1000 ))
  total_us=$((total_us + us))
  if [ -z "$best_us" ] || [ "$us" -lt "$best_us" ]; then best_us=$us; fi
  if [ "$kb" -gt "$peak_kb" ]; then peak_kb=$kb; fi
  i=$((i + 1))
done
echo "start-up to the main menu (whole process, wall): best $((best_us / 1000)).$(( (best_us % 1000) / 100 )) ms, mean $((total_us / RUNS / 1000)) ms over $RUNS runs; peak resident memory ${peak_kb} KiB"
