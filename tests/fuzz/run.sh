#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default 60), one after the other, on
# its corpus in tests/fuzz/corpus/<target>; the inputs that found new paths
# are merged back into that corpus, which is kept in the repository.
#
#   tests/fuzz/run.sh [SECONDS] [TARGET...]     e.g. tests/fuzz/run.sh 60 framer
#
# Needs clang with libFuzzer and the sanitizer runtimes; as root it installs
# them from Debian (clang, libclang-rt-14-dev) when they are missing. The
# targets are built in build-fuzz/ with PISTAGEM_JOBS jobs (default 2). A
# finding (crash, sanitizer report, failed property, timeout) is kept in
# build-fuzz/findings/ and the script ends with status 1.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/fuzz
build=${PISTAGEM_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
all=(framer interpreter command_code sql_filter settings_text sql_params json_writer json_reply)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

has_libfuzzer() {
  command -v clang++ >/dev/null 2>&1 || return 1
  echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' \
    | clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - >/dev/null 2>&1
}
if ! has_libfuzzer; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y --no-install-recommends clang libclang-rt-14-dev >/dev/null
  fi
  has_libfuzzer || { echo "clang with libFuzzer is needed (apt-get install clang libclang-rt-14-dev)" >&2; exit 2; }
fi

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -Wno-dev >/dev/null
fi
cmake --build "$build" -- -j"${PISTAGEM_JOBS:-2}" $(printf 'fuzz_%s ' "${targets[@]}")

mkdir -p "$build/findings"
failed=()
for t in "${targets[@]}"; do
  corpus=$here/corpus/$t
  fresh=$build/new/$t
  mkdir -p "$corpus" "$fresh"
  echo "== $t: ${seconds}s"
  if ! "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$t-" "$fresh" "$corpus" >"$build/$t.log" 2>&1; then
    failed+=("$t")
    tail -n 40 "$build/$t.log"
    continue
  fi
  grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$build/$t.log" || true
  # keep the corpus small: only inputs that add coverage go back into it
  merged=$build/merged/$t
  rm -rf "$merged"
  mkdir -p "$merged"
  "$build/fuzz_$t" -merge=1 "$merged" "$corpus" "$fresh" >"$build/$t.merge.log" 2>&1
  rm -rf "$corpus" "$fresh"
  mv "$merged" "$corpus"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]} (see $build/findings and $build/<target>.log)" >&2
  exit 1
fi
echo "no finding"
