#!/bin/sh
# House rule: the program's modules see only the platform's interface. No SDL,
# POSIX, libpng or Cairo header may be included outside src/platform/.
cd "$(dirname "$0")/.."
hits=$(find src -name '*.cpp' -o -name '*.h' | grep -v '^src/platform/' |
  xargs grep -nE '#include *[<"](SDL|unistd\.h|sys/|fcntl\.h|png\.h|cairo|dirent\.h|pthread\.h)' || true)
if [ -n "$hits" ]; then
  echo "Platform headers included outside src/platform/:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "layout check: ok"
