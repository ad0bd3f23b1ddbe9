# Shared by the window benchmarks (sourced): a scratch folder removed at exit, the
# local server (tarvolen-server) started and stopped, and the first-install script.
#   needs: $server_bin
scratch="$(mktemp -d)"
server=""
stop_server() {
  if [ -n "$server" ]; then kill -TERM "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  server=""
}
trap 'stop_server; rm -rf "$scratch"' EXIT

# start_server PACKAGE LOG: serves the package on 127.0.0.1 at a free port ($port),
# its request log in LOG.
start_server() {
  setsid "$server_bin" --root "$1" --address 127.0.0.1 --port 0 > "$scratch/server.out" 2> "$2" &
  server=$!
  port=""
  for _ in $(seq 1 100); do
    port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$scratch/server.out" | head -n 1)"
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "tarvolen-server did not start" >&2
  cat "$2" >&2
  exit 1
}

# install_script FILE: the first install as the traveller makes it: English, the
# second of the three flags, then yes to the missing-data dialog; later boxes are
# confirmed.
install_script() {
  {
    echo "40 tap 270 1030"
    echo "80 answer Yes"
    for f in $(seq 100 50 6000); do echo "$f answer OK"; done
  } > "$1"
}
