#!/usr/bin/env bash
# Runs a command on a virtual X display of its own.
#   scripts/with-xvfb.sh [-s "server arguments"] command [arguments...]
# The server picks a free display number itself (-displayfd) and writes it only once it takes
# connections, so runs started side by side never race for a number (as xvfb-run -a does: two
# runs pick the same free number, and under load its few retries run out) and nothing connects
# before the server is up. It never resets when its last client leaves (-noreset), and it takes
# only clients with its cookie. Ends with the command's status; the server goes with it.
set -euo pipefail

server_args=(-screen 0 1280x1024x24)
if [[ "${1:-}" == "-s" ]]; then
  read -r -a server_args <<<"${2:?-s needs the server arguments}"
  shift 2
fi
if [[ $# -eq 0 ]]; then
  echo "usage: $0 [-s \"server arguments\"] command [arguments...]" >&2
  exit 2
fi

dir=$(mktemp -d -t orvex-xvfb.XXXXXX)
server=
clean_up() {
  if [[ -n "$server" ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap clean_up EXIT

cookie=$(mcookie)
touch "$dir/server" "$dir/client"
# The server takes every cookie of its file, whatever display the entry names.
xauth -q -f "$dir/server" add :0 . "$cookie"
mkfifo "$dir/number"
Xvfb -displayfd 3 "${server_args[@]}" -noreset -nolisten tcp -auth "$dir/server" \
  3>"$dir/number" </dev/null >"$dir/log" 2>&1 &
server=$!
number=
# A loaded machine may take a while to start it; a server that fails closes the pipe at once.
read -r -t 120 number <"$dir/number" || true
if [[ ! "$number" =~ ^[0-9]+$ ]]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
xauth -q -f "$dir/client" add ":$number" . "$cookie"

status=0
DISPLAY=":$number" XAUTHORITY="$dir/client" "$@" || status=$?
exit "$status"
