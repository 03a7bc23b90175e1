#!/usr/bin/env bash
# run_status_bench.sh BUILD_DIR: prints the status area's figures, beside the stand-in site.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
exec bash "$here/../../tests/status/run_with_site.sh" "$build_dir" 0 "$build_dir/bench_status.exe"
