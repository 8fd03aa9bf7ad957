#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (CTest starts its
# own PostgreSQL for the run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
cd "${PISTAGEM_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j"${PISTAGEM_JOBS:-$(nproc)}" "$@"
