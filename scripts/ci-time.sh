#!/usr/bin/env bash
# The CI's figure: clones this repository's committed HEAD into a fresh
# folder and runs .ci/run there as a clean two-core CI machine would (pinned
# to two cores, two jobs, no compiler cache), then prints the build's and
# the tests' wall times. The packages must be installed already.
#   scripts/ci-time.sh [commit]     (default HEAD)
# PISTAGEM_CI_CPUS picks the cores (default 0,1); PISTAGEM_CI_DIR the
# folder of the clone (default a new one under /tmp, removed afterwards).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rev=${1:-HEAD}
cpus=${PISTAGEM_CI_CPUS:-0,1}
keep=${PISTAGEM_CI_DIR:-}
dir=${keep:-$(mktemp -d /tmp/pistagem-ci.XXXXXX)}
[ -n "$keep" ] || trap 'rm -rf "$dir"' EXIT
# mktemp makes the folder private to root; opened, the test cluster (run as
# postgres) keeps its data inside the clone and goes with it, rather than in
# postgres's own folder (db/cluster.sh).
mkdir -p "$dir"; chmod 755 "$dir"
git clone -q --no-local --no-checkout "$root" "$dir/src"
git -C "$dir/src" checkout -q "$(git -C "$root" rev-parse "$rev")"
log=$dir/ci.log
start=$(date +%s)
# ctest prints "Test project <dir>" once the build is done: that line
# splits the run into build and tests.
set +e
(cd "$dir/src" && CCACHE_DISABLE=1 PISTAGEM_JOBS=2 taskset -c "$cpus" ./.ci/run) 2>&1 |
  while IFS= read -r line; do
    case "$line" in "Test project "*) [ -e "$dir/tests-start" ] || date +%s >"$dir/tests-start" ;; esac
    printf '%s\n' "$line"
  done >"$log"
rc=${PIPESTATUS[0]}
set -e
end=$(date +%s)
tests_start=$(cat "$dir/tests-start" 2>/dev/null || echo "$end")
if [ "$rc" = 0 ]; then tail -n 5 "$log"; else tail -n 60 "$log"; fi
printf 'commit %s, cores %s\n' "$(git -C "$dir/src" rev-parse --short HEAD)" "$cpus"
printf 'build  %dm%02ds\n' $(((tests_start - start) / 60)) $(((tests_start - start) % 60))
printf 'tests  %dm%02ds\n' $(((end - tests_start) / 60)) $(((end - tests_start) % 60))
printf 'total  %dm%02ds (exit %d)\n' $(((end - start) / 60)) $(((end - start) % 60)) "$rc"
[ -z "$keep" ] || echo "log: $log"
exit "$rc"
