#!/usr/bin/env bash
# Installs what is missing, builds the module and the host (no test or
# benchmark program), starts the local demo database and
# opens the host window connected to it (under Xvfb when there is no
# display). Extra arguments go to the host (for example --open Ex_F_...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" pistagem pistagem-host
"$root/scripts/demo-db.sh"
settings=$("$root/scripts/demo-db.sh" --settings-file)
host="${PISTAGEM_BUILD_DIR:-$root/build}/host/pistagem-host"
module="${PISTAGEM_BUILD_DIR:-$root/build}/module/libpistagem.so"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$host" --module "$module" --settings "$settings" "$@"
fi
exec "$host" --module "$module" --settings "$settings" "$@"
