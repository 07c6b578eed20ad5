#!/bin/sh
# House rules of the layout. The program's modules see only the platform's
# interface: no SDL, POSIX, libpng or Cairo header outside src/platform/, and
# no host time or randomness (<ctime>, <chrono>, <random>): those come from
# the substitute PC's clock and random devices, so headless runs repeat.
cd "$(dirname "$0")/.."
hits=$(find src -name '*.cpp' -o -name '*.h' | grep -v '^src/platform/' |
  xargs grep -nE '#include *[<"](SDL|unistd\.h|sys/|fcntl\.h|png\.h|cairo|dirent\.h|pthread\.h|ctime|time\.h|chrono|random)' || true)
if [ -n "$hits" ]; then
  echo "Platform headers included outside src/platform/:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "layout check: ok"
