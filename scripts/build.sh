#!/usr/bin/env bash
# Configures (once) and builds into build/ (kept between runs; ccache helps).
# With target names, builds only those (and what they need); without, all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PISTAGEM_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -Wno-dev >/dev/null
fi
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$build" "${targets[@]}" -- -j"${PISTAGEM_JOBS:-$(nproc)}"
