#!/bin/sh
# Decoding time of `clip lzw-decode` (the program's lzw_unpack on a whole
# file) against the system's `uncompress` (on Debian gzip's reader of .Z
# files; ncompress's own is uncompress.real) on the same 12-bit stream of
# 64 MiB of output, measured in one run each after a warm-up. Both write a
# file. The target is a ratio of at most 0.4. The files live in memory (/dev/shm)
# when it is there, so that disk write-back does not time either program.
# Usage: bench/lzw_vs_uncompress.sh [path/to/clip] [work directory]
set -e
CLIP=${1:-build/clip}
if [ -n "$2" ]; then WORK=$2
elif [ -d /dev/shm ] && [ -w /dev/shm ]; then WORK=$(mktemp -d /dev/shm/lzw_bench.XXXXXX)
else WORK=$(mktemp -d); fi
[ -x "$CLIP" ] || { echo "no clip tool at $CLIP (build it first)" >&2; exit 1; }
command -v compress >/dev/null || { echo "compress is needed (package ncompress)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed to make the data" >&2; exit 1; }
mkdir -p "$WORK"

# 64 MiB of text-like data: words from a vocabulary, so the 12-bit table
# fills, clears happen and strings are of realistic lengths.
python3 - "$WORK/data" <<'PY'
import random, sys
random.seed(7)
words = [''.join(random.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(random.randint(2, 9)))
         for _ in range(5000)]
seps = ['', ' ', ' ', ' ', '\n', ', ']
size = 64 * 1024 * 1024
parts, n = [], 0
while n < size:
    w = random.choice(words) + random.choice(seps)
    parts.append(w)
    n += len(w)
open(sys.argv[1], 'w').write(''.join(parts)[:size])
PY
compress -c -b 12 "$WORK/data" > "$WORK/data.Z"

# One timed run each after a warm-up (files in the page cache, programs
# loaded). Wall time and CPU time (user + system of the child) are both
# reported: on a busy machine the CPU figure is the steadier one.
python3 - "$CLIP" "$WORK" <<'PY'
import os, resource, subprocess, sys, time
clip, work = sys.argv[1], sys.argv[2]
src, data = os.path.join(work, "data.Z"), os.path.join(work, "data")
def uncompress(out):
    with open(out, "wb") as f:
        subprocess.run(["uncompress", "-c", src], stdout=f, check=True)
def ours(out):
    subprocess.run([clip, "lzw-decode", src, out], check=True)
def timed(fn, out):
    os.unlink(out)  # both write a new file: no truncation charged to either
    r0 = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.perf_counter()
    fn(out)
    t1 = time.perf_counter()
    r1 = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (r1.ru_utime - r0.ru_utime) + (r1.ru_stime - r0.ru_stime)
    return t1 - t0, cpu
a, b = os.path.join(work, "out.uncompress"), os.path.join(work, "out.clip")
uncompress(a); ours(b)
theirs_wall, theirs_cpu = timed(uncompress, a)
ours_wall, ours_cpu = timed(ours, b)
want = open(data, "rb").read()
assert open(a, "rb").read() == want, "uncompress output differs"
assert open(b, "rb").read() == want, "clip lzw-decode output differs"
print(f"stream {os.path.getsize(src)} bytes -> {len(want)} bytes")
print(f"uncompress       wall {theirs_wall:.3f} s   cpu {theirs_cpu:.3f} s")
print(f"clip lzw-decode  wall {ours_wall:.3f} s   cpu {ours_cpu:.3f} s")
print(f"ratio            wall {ours_wall / theirs_wall:.3f}   cpu {ours_cpu / theirs_cpu:.3f}"
      " (target <= 0.4)")
PY
rm -f "$WORK/data" "$WORK/data.Z" "$WORK/out.uncompress" "$WORK/out.clip"
[ -n "$2" ] || rmdir "$WORK"
