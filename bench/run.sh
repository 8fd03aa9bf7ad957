#!/usr/bin/env bash
# Builds the benchmarks (optimised, in build-bench/), starts a PostgreSQL of
# their own as the tests do, runs every benchmark program and removes it.
# Arguments go to each program (e.g. --benchmark_filter=DataSet).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PISTAGEM_BENCH_BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPISTAGEM_BENCH=ON -Wno-dev >/dev/null
# only the benchmark programs (and what they link), none of the tests
cmake --build "$build" --target bench/all -- -j"${PISTAGEM_JOBS:-$(nproc)}"
cluster="$build/bench-cluster"
port=${PISTAGEM_BENCH_PGPORT:-55499}
"$root/tests/test-cluster.sh" start "$cluster" "$port" >/dev/null
trap '"$root/tests/test-cluster.sh" stop "$cluster" "$port" >/dev/null 2>&1 || true' EXIT
# The workstation sits in the server's time zone, as the tests run it: the
# screens' dates and the database's current_date agree at any hour.
export PISTAGEM_TEST_PGHOST="$("$root/db/cluster.sh" socket "$cluster")" PISTAGEM_TEST_PGPORT="$port" \
  QT_QPA_PLATFORM=offscreen TZ=America/Sao_Paulo
out="$build/bench-results"
rm -rf "$out"; mkdir -p "$out"
for program in "$build"/bench/*_bench; do
  name=$(basename "$program")
  echo "== $name"
  "$program" --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@"
done

# Side by side: every benchmark that compares itself with a floor reports
# its times (*_ms) and the ratio. (The JSON report holds one member a line.)
echo
echo "== measured against floor"
for f in "$out"/*.json; do
  awk -v prog="$(basename "$f" .json)" '
    function val(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
    /^ *"name": / { name = val($0); times = ""; ratios = "" }
    /^ *"[A-Za-z0-9_]+_ms": / { k = $1; gsub(/[":]/, "", k); times = times sprintf("  %s=%.3f", k, val($0)) }
    /^ *"([a-z_]+_)?ratio": / { k = $1; gsub(/[":]/, "", k); ratios = ratios sprintf("  %s=%.2f", k, val($0)) }
    /^ *}/ && ratios != "" { printf "%-16s %-34s%s%s\n", prog, name, times, ratios; ratios = "" }
  ' "$f"
done
