#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (CTest starts its
# own PostgreSQL for the run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
cd "${PISTAGEM_BUILD_DIR:-$root/build}"
# A run stopped before its end (Ctrl+C) leaves the tests' server running
# until the next run removes it: said on the screen, with the command that
# removes it now; the run still ends as one interrupted.
stopped() {
  trap - INT
  local cluster=$PWD/test-cluster
  if "$root/db/cluster.sh" status "$cluster" >/dev/null 2>&1; then
    echo "==> Test run stopped before its end: the tests' PostgreSQL still runs ($cluster). The next test run" \
      "removes it; to remove it now: $(printf %q "$root/db/cluster.sh") remove $(printf %q "$cluster")" >&2
  fi
  kill -INT $$
}
trap stopped INT
ctest --output-on-failure -j"${PISTAGEM_JOBS:-$(nproc)}" "$@"
