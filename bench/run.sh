#!/usr/bin/env bash
# Builds the benchmarks (optimised, in build-bench/), starts a PostgreSQL of
# their own as the tests do, runs every benchmark program and stops it.
# Arguments go to each program (e.g. --benchmark_filter=DataSet).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PISTAGEM_BENCH_BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPISTAGEM_BENCH=ON -Wno-dev >/dev/null
cmake --build "$build" -- -j"$(nproc)"
cluster="$build/bench-cluster"
port=${PISTAGEM_BENCH_PGPORT:-55499}
"$root/tests/test-cluster.sh" start "$cluster" "$port" >/dev/null
trap '"$root/tests/test-cluster.sh" stop "$cluster" "$port" >/dev/null 2>&1 || true' EXIT
export PISTAGEM_TEST_PGHOST="$cluster" PISTAGEM_TEST_PGPORT="$port" QT_QPA_PLATFORM=offscreen
for program in "$build"/bench/*_bench; do
  echo "== $(basename "$program")"
  "$program" "$@"
done
