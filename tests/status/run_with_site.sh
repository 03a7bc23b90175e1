#!/usr/bin/env bash
# run_with_site.sh BUILD_DIR SITE_PORT program.exe [args...]
# Runs a Windows test program under wine64 beside a stand-in web site (site_server.py) on
# 127.0.0.1:SITE_PORT (0: any free port), and with an xdg-open of our own first on the PATH, so
# that URLs handed to the shell are written to a file instead of opening a browser.
# The program finds them through VORLIN_SITE_PORT, VORLIN_CONTROL_PORT and VORLIN_URL_LOG.
set -euo pipefail
build_dir=$1
site_port=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

# A fixed port is shared by every build tree on this machine: whoever runs the program built for
# it takes this lock first (its descriptor is closed for everything started below).
if [ "$site_port" != 0 ]; then
  exec 7>"/tmp/vorlin-test-site-$site_port.lock"
  flock -w 900 7 || { echo "run_with_site: port $site_port stayed taken" >&2; exit 1; }
fi

work=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

python3 "$here/site_server.py" --site-port "$site_port" --ready "$work/ready" 7>&- &
server=$!
for _ in $(seq 200); do
  [ -s "$work/ready" ] && break
  kill -0 "$server" 2>/dev/null || { echo "run_with_site: the site server did not start" >&2; exit 1; }
  sleep 0.05
done
read -r site control <"$work/ready"

mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$work/urls.log"
SCRIPT
chmod +x "$work/bin/xdg-open"
: >"$work/urls.log"

export PATH="$work/bin:$PATH"
export VORLIN_SITE_PORT=$site
export VORLIN_CONTROL_PORT=$control
export VORLIN_URL_LOG="Z:$(printf '%s' "$work/urls.log" | tr / '\\')"
"$repo/tools/wine-run" "$build_dir" "$@" 7>&-
