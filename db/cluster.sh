#!/usr/bin/env bash
# Local PostgreSQL cluster in a folder of ours, for the demo and the tests.
#   db/cluster.sh start DIR [PORT]  create (first time) and start; prints nothing on success
#   db/cluster.sh stop DIR
#   db/cluster.sh status DIR        pg_ctl's words and exit code: 0 runs, 3 stopped, 4 no cluster
#   db/cluster.sh port DIR          the port it runs on (exit 3 when it does not run)
#   db/cluster.sh folder DIR        makes the folder that keeps its data and prints it
#   db/cluster.sh where DIR         prints that folder (makes nothing)
#   db/cluster.sh socket DIR        prints the folder of its Unix socket (makes nothing)
#   db/cluster.sh closed DIR        prints the folder on the way to DIR that the server's user
#                                   cannot enter (nothing when it can reach DIR)
#   db/cluster.sh remove DIR        stops it and deletes it, data and all
#   db/cluster.sh list              the clusters kept for folders the server's user cannot reach
# The server listens on 127.0.0.1:PORT (PISTAGEM_PG_LISTEN='' keeps it to the
# socket, as the tests do) and on a Unix socket in a short folder of its own,
# /tmp/pistagem-<hash of DIR's path>: a socket's path holds at most 107
# bytes, and DIR may be as deep as a clone can be. Every client connects
# with that folder as its host (`psql -h "$(db/cluster.sh socket DIR)"`).
# A cluster keeps PostgreSQL's durable defaults (fsync, full_page_writes,
# synchronous_commit): what it commits survives a crash. PISTAGEM_PG_THROWAWAY=1
# turns the three off, for a cluster made afresh at every use (the tests'),
# which a crash may leave broken; each start sets them as it is asked.
# PostgreSQL refuses to run as root, so as root the server runs as the
# 'postgres' system user (created by the Debian package). When that user
# cannot reach DIR (a clone in root's home, mode 700), the cluster's data
# lives in a folder of its own, <its home>/pistagem/<hash of DIR's path>
# (one per requesting folder), DIR is a symbolic link to it, and a note
# there names DIR; nothing of root's is opened to another user.
set -euo pipefail
usage="usage: cluster.sh start|stop|status|port|folder|where|socket|closed|remove DIR [PORT], or cluster.sh list"
cmd=${1:?$usage}
bindir=/usr/lib/postgresql/15/bin
[ -d "$bindir" ] || bindir=$(dirname "$(command -v pg_ctl)")
server_user=postgres

is_root() { [ "$EUID" = 0 ]; }
as_owner() {
  if is_root; then (cd / && runuser -u "$server_user" -- "$@"); else "$@"; fi
}
die() { echo "$*" >&2; exit 1; }

# The folder's one name: absolute, the links of its parent resolved (DIR
# itself may be the link this script made).
canonical() {
  local d=${1%/} parent=.
  case "$d" in */*) parent=${d%/*} ;; esac
  parent=$(realpath -m -- "${parent:-/}")
  printf '%s/%s\n' "${parent%/}" "${d##*/}"
}
hidden_base() { realpath -m -- "$(getent passwd "$server_user" | cut -d: -f6)/pistagem"; }
hash_of() {
  local h
  h=$(printf %s "$1" | sha256sum)
  echo "${h:0:16}"
}
hidden_for() { echo "$(hidden_base)/$(hash_of "$1")"; }
socket_for() { echo "/tmp/pistagem-$(hash_of "$1")"; }
# Whether the server's user can enter the folder $1 (every folder above it included).
reachable() { ! is_root || as_owner test -x "$1" 2>/dev/null; }
# The first folder from / down to $1 that the server's user cannot enter.
closed() {
  is_root || return 0
  local f="" part parts
  IFS=/ read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    [ -n "$part" ] || continue
    f="$f/$part"
    [ -d "$f" ] || return 0
    reachable "$f" || { echo "$f"; return 0; }
  done
}
# A folder holding nothing but what this script puts in a cluster's folder.
ours() {
  [ -z "$(find "$1" -mindepth 1 -maxdepth 1 ! -name data ! -name initdb.log ! -name server.log \
    ! -name folder ! -name '.s.PGSQL.*' -print -quit)" ]
}

# The folder that keeps (or would keep) the cluster of DIR $1 (canonical).
where() {
  if [ -L "$1" ]; then
    realpath -m -- "$1"
  elif [ -e "$1" ]; then
    echo "$1"
  elif is_root && { [ -d "$(hidden_for "$1")" ] || ! reachable "$(dirname -- "$1")"; }; then
    # also when DIR is gone (a deleted clone): its cluster is still found
    hidden_for "$1"
  else
    echo "$1"
  fi
}

# Makes the folder that keeps the cluster of DIR $1 (canonical) and prints it.
folder() {
  local dir=$1 real parent=${1%/*}
  parent=${parent:-/}
  mkdir -p -- "$parent"
  if is_root && [ -d "$dir" ] && [ ! -L "$dir" ] && ! reachable "$parent"; then
    # what a start before this script kept clusters apart left: a folder the
    # server could not enter, with at most initdb's complaint in it
    [ ! -f "$dir/data/PG_VERSION" ] \
      || die "The cluster in $dir cannot run: the server's user ($server_user) cannot reach $parent. Move it where that user can, or remove it."
    ours "$dir" || die "$dir holds files of its own: choose a new or empty folder for the cluster."
    rm -rf -- "$dir"
  fi
  real=$(where "$dir")
  # a cluster made before, its folder as it was made: nothing to make
  if [ -f "$real/data/PG_VERSION" ] && { [ -L "$dir" ] || [ "$real" = "$dir" ]; }; then
    echo "$real"
    return 0
  fi
  local base
  base=$(hidden_base)
  if is_root && [ "$(dirname -- "$real")" = "$base" ]; then
    mkdir -p "$base" "$real"
    chown "$server_user:$server_user" "$base" "$real"
    chmod 0700 "$base" "$real"
    echo "$dir" >"$real/folder"
    [ -L "$dir" ] || ln -s -- "$real" "$dir" 2>/dev/null || [ "$(readlink -- "$dir")" = "$real" ] \
      || die "$dir cannot point to $real: something else is there."
  fi
  if [ -d "$real" ] && ! ours "$real"; then
    die "$dir holds files of its own: choose a new or empty folder for the cluster."
  fi
  mkdir -p -- "$real"
  if is_root; then
    chown "$server_user:$server_user" "$real"
    chmod 0700 "$real"
  fi
  echo "$real"
}

# Makes the socket folder $1 for the server's user alone. /tmp is everyone's:
# a folder there that another user made, or a link, is refused rather than
# used.
socket_folder() {
  local owner
  owner=$(if is_root; then echo "$server_user"; else id -un; fi)
  [ -e "$1" ] || [ -L "$1" ] || mkdir -m 0700 -- "$1" 2>/dev/null || true
  if [ -L "$1" ] || [ ! -d "$1" ]; then
    die "The socket folder $1 is not a folder of this cluster: remove it and start again."
  fi
  case "$(stat -c %U -- "$1")" in
    "$owner") ;;
    "$(id -un)") chown "$owner:" -- "$1" ;; # made just now, as root
    *) die "The socket folder $1 belongs to $(stat -c %U -- "$1"), not to $owner: remove it and start again." ;;
  esac
  chmod 0700 -- "$1"
}
# Removes the socket folder once the server of the cluster in $1 (its
# folder) no longer runs, with what a server that was killed left in it.
drop_socket_folder() {
  [ -d "$sock" ] && [ ! -L "$sock" ] || return 0
  ! running_port "$1" >/dev/null || return 0
  rm -f -- "$sock"/.s.PGSQL.*
  rmdir -- "$sock" 2>/dev/null || true
}

running_port() { # $1 the cluster's folder: the port of the server running there
  as_owner "$bindir/pg_ctl" -D "$1/data" status >/dev/null 2>&1 || return 3
  sed -n 4p "$1/data/postmaster.pid"
}

# Whether the cluster's durability settings are those this start asks for.
durability_asked() {
  local off=0 want=0
  grep -q '^fsync = off$' "$1/postgresql.conf" && off=1
  [ "${PISTAGEM_PG_THROWAWAY:-}" = 1 ] && want=1
  [ "$off" = "$want" ]
}
# Sets the three durability settings as this start asks (the server is down).
set_durability() {
  durability_asked "$1" && return 0
  if [ "${PISTAGEM_PG_THROWAWAY:-}" = 1 ]; then
    printf 'fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n' >>"$1/postgresql.conf"
  else
    as_owner sed -i '/^\(fsync\|synchronous_commit\|full_page_writes\) = off$/d' "$1/postgresql.conf"
    # what was written with fsync off may still sit in the kernel's cache
    # only: on disk before the server counts on it
    as_owner "$bindir/initdb" -S -D "$1" >/dev/null
  fi
}

if [ "$cmd" = list ]; then
  base=$(hidden_base)
  [ -d "$base" ] || exit 0
  for real in "$base"/*/; do
    real=${real%/}
    [ -d "$real" ] || continue
    for_dir=$(cat "$real/folder" 2>/dev/null || echo '?')
    state="stopped"
    p=$(running_port "$real") && state="runs on port $p"
    gone=""
    [ "$(realpath -m -- "$for_dir")" = "$real" ] \
      || gone=" (that folder no longer points here: db/cluster.sh remove $(printf %q "$for_dir") deletes it)"
    echo "$real for $for_dir, $state$gone"
  done
  exit 0
fi

dir=$(canonical "${2:?$usage}")
port=${3:-${PGPORT:-55432}}
sock=$(socket_for "$dir")

case "$cmd" in
start)
  real=$(folder "$dir")
  if [ ! -f "$real/data/PG_VERSION" ]; then
    nosync=()
    [ "${PISTAGEM_PG_THROWAWAY:-}" != 1 ] || nosync=(--no-sync)
    as_owner "$bindir/initdb" "${nosync[@]}" -D "$real/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$real/initdb.log" 2>&1 \
      || { cat "$real/initdb.log" >&2; exit 1; }
    # The administrator logs in through the socket without a password; every
    # other role proves its password, so the password dialog means something.
    cat >"$real/data/pg_hba.conf" <<HBA
local   all   postgres                  trust
local   all   all                       scram-sha-256
host    all   all       127.0.0.1/32    scram-sha-256
host    all   all       ::1/128         scram-sha-256
HBA
    cat >>"$real/data/postgresql.conf" <<CONF
listen_addresses = '${PISTAGEM_PG_LISTEN-127.0.0.1}'
port = $port
max_connections = 200
timezone = 'America/Sao_Paulo'
log_timezone = 'UTC'
CONF
  fi
  up=0
  if running=$(running_port "$real"); then
    [ "$running" = "$port" ] || die "The cluster in $dir already runs on port $running, not $port."
    # made before its kind of cluster was asked for, or started when its
    # socket lived in DIR: started again as asked
    if ! durability_asked "$real/data" || [ "$(sed -n 5p "$real/data/postmaster.pid")" != "$sock" ]; then
      as_owner "$bindir/pg_ctl" -D "$real/data" -m fast -w stop >/dev/null
    else
      up=1
    fi
  fi
  if [ "$up" = 0 ]; then
    set_durability "$real/data"
    socket_folder "$sock"
    # (the socket's folder is given at every start, so that a cluster made
    # when it lived in DIR moves it too)
    as_owner "$bindir/pg_ctl" -D "$real/data" -l "$real/server.log" -o "-p $port -k $sock" -w -t 60 start >/dev/null \
      || { tail -20 "$real/server.log" >&2; drop_socket_folder "$real"; exit 1; }
  fi
  ;;
stop)
  real=$(where "$dir")
  [ -f "$real/data/PG_VERSION" ] && as_owner "$bindir/pg_ctl" -D "$real/data" -m fast -w stop >/dev/null 2>&1 || true
  drop_socket_folder "$real"
  ;;
status)
  real=$(where "$dir")
  [ -f "$real/data/PG_VERSION" ] || { echo "no cluster in $dir"; exit 4; }
  as_owner "$bindir/pg_ctl" -D "$real/data" status
  ;;
port) running_port "$(where "$dir")" ;;
folder) folder "$dir" ;;
where) where "$dir" ;;
socket) echo "$sock" ;;
closed) closed "$(dirname -- "$dir")" ;;
remove)
  real=$(where "$dir")
  if [ -f "$real/data/PG_VERSION" ]; then
    as_owner "$bindir/pg_ctl" -D "$real/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  if [ -d "$real" ]; then
    ours "$real" || die "$real holds files that are not a cluster's: left as it is."
    rm -rf -- "$real"
  fi
  if [ -L "$dir" ]; then rm -f -- "$dir"; fi
  drop_socket_folder "$real"
  ;;
*) echo "unknown command $cmd" >&2; exit 2 ;;
esac
