#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need.
# Fast when everything is already there.
set -euo pipefail
pkgs=(cmake ninja-build g++ ccache pkg-config clang-format
      qt6-base-dev qt6-serialport-dev qt6-httpserver-dev qt6-websockets-dev
      libpq-dev libzint-dev libgtest-dev libgmock-dev libbenchmark-dev
      postgresql-15 postgresql-15-orafce postgresql-client-15
      cups cups-client cups-bsd zbar-tools poppler-utils xvfb xauth strace
      fonts-liberation2 fonts-dejavu-core)
echo "==> Checking the ${#pkgs[@]} Debian packages the build, the demo and the tests need"
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "missing packages (run as root to install): ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  echo "==> Installing ${#missing[@]} Debian packages (the first time this takes several minutes): ${missing[*]}"
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The Debian package starts a system cluster we do not use.
if [ "$(id -u)" = 0 ] && command -v pg_lsclusters >/dev/null; then
  pg_lsclusters -h 2>/dev/null | awk '$4=="online"{print $1, $2}' | while read -r v c; do
    pg_ctlcluster "$v" "$c" stop 2>/dev/null || true
  done
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "==> Packages ready: ${#missing[@]} installed (${SECONDS} s)."
else
  echo "==> Packages ready: all were installed already."
fi
