#!/bin/sh
# The vehicle queries as whole processes (`tables vehicles|labels DIR`,
# `tables profile|colours DIR 3`; each starts the vehicle tables as the
# showroom does, then runs its query) on the demo tables and on a large set
# of 10,000 model lines, 100,000 colours and 100,000 colour mixes built with
# the tables tool, side by side. Each figure is the median of RUNS runs after
# a warm-up (files in the page cache): wall time (and the best), CPU time of
# the process (steadier on a busy machine), and the peak resident memory.
# The target: the large set's colour query within twice the demo's.
# Usage: bench/table_queries.sh [BUILD_DIR] [RUNS] [WORK_DIR]
# The large set is built once into WORK_DIR (default: a folder under /tmp
# that is kept for the next run, ~90 MB).
set -e
BUILD=${1:-build}
RUNS=${2:-21}
WORK=${3:-${TMPDIR:-/tmp}/showroom-bench-large-tables}
BUILD=$(cd "$BUILD" && pwd)
TABLES=$BUILD/tables
DEMO=$BUILD/content
[ -x "$TABLES" ] || { echo "no tables tool at $TABLES (build it first)" >&2; exit 1; }
[ -f "$DEMO/COLORM.DBF" ] || { echo "no demo tables in $DEMO (build the content target)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed to make the data" >&2; exit 1; }
SRC=$(cd "$(dirname "$0")/.." && pwd)

if [ ! -f "$WORK/COLOR.NTX" ]; then
  mkdir -p "$WORK/csv"
  # Model lines in make order as in the demo's table (a third of them for
  # each make), codes of three base-36 digits; ten colour mixes per line,
  # spread over the whole of COLORM (the records of one line are 10,000
  # records apart), each naming its own colour.
  python3 - "$WORK/csv" <<'PY'
import sys
out = sys.argv[1]
digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
def code(i, n):
    s = ""
    for _ in range(n):
        s = digits[i % 36] + s
        i //= 36
    return s
makes = ["ARVO", "VESTRAL", "KORVANE"]
with open(f"{out}/MODELLIN.csv", "w") as f:
    for i in range(10000):
        values = [makes[i * 3 // 10000], f"Line {i}", code(i, 3), "T" if i % 2 else "F",
                  str(10000 + i), str(12000 + i), "2.0L 4-cyl, 110 hp", "5-speed manual",
                  "24 city / 32 hwy mpg", "5 passengers, 4 doors", f"Wheelbase {i}",
                  "Tilt wheel, rear defroster", "3 yr/36,000 mi"]
        f.write(",".join(f'"{v}"' for v in values) + "\n")
with open(f"{out}/COLOR.csv", "w") as f:
    for c in range(100000):
        f.write(f'"{code(c, 4)}","Colour number {c}"\n')
with open(f"{out}/COLORM.schema.csv", "w") as f:
    f.write("MLL_CODE,C,3,0\nCLR_CODE,C,4,0\n")
    for c in "RGB":
        for e in range(68):
            f.write(f"{c}{e:02d},N,2,0\n")
with open(f"{out}/COLORM.csv", "w") as f:
    for r in range(100000):
        levels = ",".join(str((r + l) % 64) for l in range(204))
        f.write(f'"{code(r % 10000, 3)}","{code(r, 4)}",{levels}\n')
PY
  S=$SRC/data/tables/schema
  "$TABLES" build "$S/CONFIG.csv" "$SRC/data/tables/CONFIG.csv" "$WORK/CONFIG.DBF"
  "$TABLES" build "$S/MODLILAB.csv" "$SRC/data/tables/MODLILAB.csv" "$WORK/MODLILAB.DBF"
  "$TABLES" build "$S/MODELLIN.csv" "$WORK/csv/MODELLIN.csv" "$WORK/MODELLIN.DBF"
  "$TABLES" build "$S/COLOR.csv" "$WORK/csv/COLOR.csv" "$WORK/COLOR.DBF"
  "$TABLES" build "$WORK/csv/COLORM.schema.csv" "$WORK/csv/COLORM.csv" "$WORK/COLORM.DBF"
  "$TABLES" index "$WORK/MODELLIN.DBF" MAKE "$WORK/MLL_MAKE.NTX"
  "$TABLES" index "$WORK/MODELLIN.DBF" MODLINECOD "$WORK/MLL_CODE.NTX"
  "$TABLES" index "$WORK/MODLILAB.DBF" SEQ "$WORK/MODLILAB.NTX"
  "$TABLES" index "$WORK/COLORM.DBF" MLL_CODE "$WORK/COLORM.NTX"
  "$TABLES" index "$WORK/COLOR.DBF" CLR_CODE "$WORK/COLOR.NTX"
  rm -rf "$WORK/csv"
fi

python3 - "$TABLES" "$DEMO" "$WORK" "$RUNS" <<'PY'
import os, statistics, subprocess, sys, time
tables, demo, large, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
queries = [("vehicles", []), ("labels", []), ("profile", ["3"]), ("colours", ["3"])]
def once(command):
    t0 = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - t0
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"failed ({child.returncode}): {' '.join(command)}")
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss
def run(what, args, directory):
    command = [tables, what, directory] + args
    once(command)  # warm-up
    results = [once(command) for _ in range(runs)]
    return (statistics.median(r[0] for r in results), min(r[0] for r in results),
            statistics.median(r[1] for r in results), max(r[2] for r in results))
def size(directory, name):
    return os.path.getsize(os.path.join(directory, name))
print(f"demo tables:  COLORM.DBF {size(demo, 'COLORM.DBF')} bytes, "
      f"MODELLIN.DBF {size(demo, 'MODELLIN.DBF')} bytes")
print(f"large tables: COLORM.DBF {size(large, 'COLORM.DBF')} bytes, "
      f"COLOR.DBF {size(large, 'COLOR.DBF')} bytes, MODELLIN.DBF {size(large, 'MODELLIN.DBF')} bytes")
print(f"whole process, median of {runs} runs: wall (best), CPU (user + system); ratio large / demo")
print(f"{'query':<22}{'demo wall':>17}{'large wall':>19}{'ratio':>7}"
      f"{'demo CPU':>11}{'large CPU':>11}{'ratio':>7}   peak memory demo / large")
for what, args in queries:
    d_wall, d_best, d_cpu, d_kb = run(what, args, demo)
    l_wall, l_best, l_cpu, l_kb = run(what, args, large)
    name = " ".join(["tables", what, "DIR"] + args)
    print(f"{name:<22}{d_wall * 1000:>7.2f} ({d_best * 1000:5.2f}) ms"
          f"{l_wall * 1000:>9.2f} ({l_best * 1000:6.2f}) ms{l_wall / d_wall:>7.2f}"
          f"{d_cpu * 1000:>8.2f} ms{l_cpu * 1000:>8.2f} ms{l_cpu / d_cpu:>7.2f}"
          f"   {d_kb} / {l_kb} KiB")
    if what == "colours":
        colours = (l_wall / d_wall, l_cpu / d_cpu)
print(f"colour query, large / demo: wall {colours[0]:.2f}, CPU {colours[1]:.2f} (target <= 2)")
print(f"load average: {open('/proc/loadavg').read().split()[0]}")
PY
