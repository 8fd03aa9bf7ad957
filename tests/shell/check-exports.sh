#!/usr/bin/env bash
# The module's dynamic symbol table holds the fixed entry points.
set -euo pipefail
syms=$(nm -D --defined-only "$1" | awk '{print $3}')
for s in DBSyncXE SetEmpresa LibExit; do
  grep -qx "$s" <<<"$syms" || { echo "missing export: $s" >&2; exit 1; }
done
echo "exports: DBSyncXE SetEmpresa LibExit"
