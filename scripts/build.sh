#!/usr/bin/env bash
# Configures (once) and builds into build/ (kept between runs; ccache helps).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PISTAGEM_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -Wno-dev >/dev/null
fi
cmake --build "$build" -- -j"${PISTAGEM_JOBS:-$(nproc)}"
