#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it
# with the committed .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }
files=$(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')
[ -n "$files" ] || exit 0
bad=$(echo "$files" | xargs clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "Files off the committed format (run: clang-format -i FILE):" >&2
  echo "$bad" >&2
  exit 1
fi
# The reports' SQL keeps its lines: no statement cut into fragments.
./scripts/check-sql-lines.py src/reports
# Statement text joins with concat(), never a bare || on a column.
./scripts/check-sql-concat.py src
