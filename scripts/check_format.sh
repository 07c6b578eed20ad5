#!/bin/sh
# Every C++ source of the project is formatted as .clang-format says.
cd "$(dirname "$0")/.."
FORMAT=$(command -v clang-format-14 || command -v clang-format)
if [ -z "$FORMAT" ]; then
  echo "clang-format is missing: install clang-format (scripts/deps.sh does)" >&2
  exit 1
fi
if ! git ls-files -co --exclude-standard -- '*.cpp' '*.h' | grep -v '^build' |
  xargs "$FORMAT" --dry-run -Werror --style=file; then
  echo "format check: the files above differ from .clang-format (run $FORMAT -i on them)" >&2
  exit 1
fi
echo "format check: ok"
