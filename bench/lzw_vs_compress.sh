#!/bin/sh
# Output size of `clip lzw-encode --bits N` against ncompress's `compress -b N`
# at 9 to 12 bits, on text and on the demo pictures, and whether each of our
# streams reads back through `uncompress` (and ncompress's own decoder,
# uncompress.real, when it is there). The target: never larger than compress.
#
# Inputs: 1.4 MB of text made of words; this repository's sources; the
# system's licence texts; the planes of the demo's 16-colour pictures and
# the pixels of its 256-colour pictures (each picture one input); 64 KiB of
# random bytes and of one repeated byte.
#
# compress writes unreadable streams at 9 bits (it keeps 9-bit codes when
# its table fills, where every decoder widens them to 10 bits), so its 9-bit
# sizes are those of streams nothing can read back; they are shown all the
# same.
# Usage: bench/lzw_vs_compress.sh [BUILD_DIR]
set -e
BUILD=${1:-build}
BUILD=$(cd "$BUILD" && pwd)
CLIP=$BUILD/clip
SRC=$(cd "$(dirname "$0")/.." && pwd)
PNGS=$BUILD/data/work/png
[ -x "$CLIP" ] || { echo "no clip tool at $CLIP (build it first)" >&2; exit 1; }
[ -d "$PNGS" ] || { echo "no demo pictures in $PNGS (build the content target)" >&2; exit 1; }
command -v compress >/dev/null || { echo "compress is needed (package ncompress)" >&2; exit 1; }
command -v uncompress >/dev/null || { echo "uncompress is needed" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

python3 - "$CLIP" "$SRC" "$PNGS" "$WORK" "$BUILD/data/work/pictures.txt" <<'PY'
import glob, os, random, shutil, subprocess, sys
clip, src, pngs, work, listing = sys.argv[1:6]

inputs = []  # (group, name, bytes)
random.seed(11)
words = [''.join(random.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(random.randint(2, 9)))
         for _ in range(3000)]
parts, n = [], 0
while n < 1400000:
    w = random.choice(words) + random.choice(['', ' ', ' ', ' ', '\n', ', ', '. '])
    parts.append(w)
    n += len(w)
inputs.append(("text", "words, 1.4 MB", ''.join(parts)[:1400000].encode()))
sources = b''.join(open(f, 'rb').read() for f in sorted(
    glob.glob(f"{src}/src/**/*.[ch]*", recursive=True) +
    glob.glob(f"{src}/tools/**/*.[ch]*", recursive=True)))
inputs.append(("text", "our sources", sources))
licences = b''.join(open(f, 'rb').read() for f in sorted(glob.glob('/usr/share/common-licenses/*'))
                    if os.path.isfile(f))
if licences:
    inputs.append(("text", "licence texts", licences))

# The demo pictures as the clip tool stores them: the four planes of a
# 16-colour picture, the pixel bytes of a 256-colour one.
for line in open(listing):
    png, _, colours = line.split()[:3]
    out = os.path.join(work, "pic")
    subprocess.run([clip, "from-png", os.path.join(pngs, png), out, "--colours", colours,
                    "--method", "raw"], check=True)
    b = open(out, "rb").read()
    if colours == "16":
        body = b[104:]
        plane = len(body) // 4
        for p in range(4):
            inputs.append(("pictures", f"{png} plane {p}", body[p * plane:(p + 1) * plane]))
    else:
        inputs.append(("pictures", png, b[848:]))
inputs.append(("other", "random, 64 KiB", random.Random(5).randbytes(65536)))
inputs.append(("other", "one byte, 64 KiB", b'\x55' * 65536))

readers = [["uncompress", "-c"]]
if shutil.which("uncompress.real"):
    readers.append(["uncompress.real", "-c"])
plain, ours_z = os.path.join(work, "in"), os.path.join(work, "ours.Z")
rows = {}  # (group, bits) -> [inputs, ours total, theirs total, larger, worst, unreadable]
for group, name, data in inputs:
    open(plain, "wb").write(data)
    for bits in (9, 10, 11, 12):
        theirs = subprocess.run(["compress", "-c", "-b", str(bits), plain],
                                stdout=subprocess.PIPE).stdout
        subprocess.run([clip, "lzw-encode", plain, ours_z, "--bits", str(bits)], check=True)
        ours = open(ours_z, "rb").read()
        readable = all(subprocess.run(r + [ours_z], stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL).stdout == data for r in readers)
        r = rows.setdefault((group, bits), [0, 0, 0, 0, 0.0, 0])
        r[0] += 1
        r[1] += len(ours)
        r[2] += len(theirs)
        if len(ours) > len(theirs):
            r[3] += 1
            r[4] = max(r[4], (len(ours) - len(theirs)) / len(theirs) * 100)
        if not readable:
            r[5] += 1
        if group != "pictures":
            print(f"{name:<18} {bits:>2} bits  compress {len(theirs):>9}  ours {len(ours):>9}"
                  f"  {'=' if ours == theirs else ('<' if len(ours) < len(theirs) else '>')}"
                  f"{'' if readable else '  NOT READ BACK'}")
print()
print(f"readers checked: {', '.join(r[0] for r in readers)}")
print(f"{'inputs':<9}{'bits':>5}{'count':>7}{'compress':>11}{'ours':>11}"
      f"{'larger':>8}{'worst':>8}{'unreadable':>12}")
for (group, bits), r in rows.items():
    print(f"{group:<9}{bits:>5}{r[0]:>7}{r[2]:>11}{r[1]:>11}{r[3]:>8}{r[4]:>7.2f}%{r[5]:>12}")
PY
