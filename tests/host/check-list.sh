#!/usr/bin/env bash
# pistagem-host --list prints the same entries as the module's dynamic
# symbol table holds.
set -euo pipefail
host=$1; module=$2
listed=$("$host" --list --module "$module" 2>/dev/null)
expected=$(nm -D --defined-only "$module" | awk '$3 ~ /^Ex_F_/ {print $3}' | sort -u)
if [ "$listed" != "$expected" ]; then
  echo "host lists:"; echo "$listed"; echo "nm lists:"; echo "$expected"; exit 1
fi
echo "$(printf '%s' "$listed" | grep -c . || true) entries"
# A module that is not there is an error.
if "$host" --list --module /nonexistent/libpistagem.so 2>/dev/null; then echo "missing module accepted"; exit 1; fi
