#!/usr/bin/env bash
# Installs what is missing, builds the module and the host (no test or
# benchmark program), starts the local demo database and
# opens the host window connected to it (under Xvfb when there is no
# display). Extra arguments go to the host (for example --open Ex_F_...).
# With --list or --help the host only prints and exits: the demo database
# is left as it is and no window opens.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${PISTAGEM_BUILD_DIR:-$root/build}"
prints=0
for a in "$@"; do
  case "$a" in --list | --help | -h | --help-all) prints=1 ;; esac
done
"$root/scripts/deps.sh"
echo "==> Building the module and the host in $build (the first time a few minutes)"
"$root/scripts/build.sh" pistagem pistagem-host
echo "==> Built."
host="$build/host/pistagem-host"
module="$build/module/libpistagem.so"
# Qt wants a private runtime folder; without one it warns at every start.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$root/var/runtime-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
fi
if [ "$prints" = 1 ]; then
  QT_QPA_PLATFORM=offscreen exec "$host" --module "$module" "$@"
fi
"$root/scripts/demo-db.sh"
settings=$("$root/scripts/demo-db.sh" --settings-file)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "==> Opening the host window on a virtual screen (no display here)"
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$host" --module "$module" --settings "$settings" "$@"
fi
echo "==> Opening the host window"
exec "$host" --module "$module" --settings "$settings" "$@"
