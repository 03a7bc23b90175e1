#!/usr/bin/env bash
# run_startup_bench.sh BUILD_DIR [rounds] [--only] [program.exe=site ...]: prints how soon each
# program's window can be used (see startup_bench.cpp).
# The programs for the loopback site use port 47917, which every build tree on this machine
# shares: its lock is held for the whole run, as the tests do.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
shift
repo=$(cd "$(dirname "$0")/../.." && pwd)
exec flock -o -w 900 /tmp/vorlin-test-site-47917.lock "$repo/tools/wine-run" "$build_dir" "$build_dir/bench_startup.exe" "$@"
