#!/usr/bin/env bash
# Runs scripts/run without a display, as on a fresh machine, and checks what a user would: it ends
# by itself in bounded time, prints no warnings, leaves the screenshot of the window, and leaves
# nothing running that it started. It stops nothing itself: the Xvfb and wineserver of the tree
# may belong to the CTest run around it, and those must still be running afterwards.
#   run_test.sh SOURCE_DIR      (scripts/run works on SOURCE_DIR/build/win64)
set -uo pipefail
source_dir=$(cd "$1" && pwd)
tree=$source_dir/build/win64
prefix=$tree/wineprefix
screenshot=$tree/screenshot.png
bound_seconds=300  # includes the set-up check, configure and an incremental build
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# "PID NAME" of every Wine process and Xvfb of this tree: they carry its prefix in their
# environment. NAME is the program of a Wine process (vorlin.exe), else the command's name.
tree_processes() {
  local dir pid name
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "WINEPREFIX=$prefix" || continue
    name=$(tr '\0' '\n' 2>/dev/null <"$dir/cmdline" | head -n 1)
    name=${name##*[\\/]}
    case "$name" in
      *.exe | *.EXE) ;;
      *) name=$(cat "$dir/comm" 2>/dev/null) || continue ;;
    esac
    case "$name" in
      *.exe | *.EXE | Xvfb | wineserver*) echo "$pid $name" ;;
    esac
  done
}

named() { awk -v pattern="$1" '$2 ~ pattern { print $1 }' <<<"$2"; }

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
touch "$workdir/start"
before=$(tree_processes)

env -u DISPLAY timeout -k 15 "$bound_seconds" bash "$source_dir/scripts/run" >"$workdir/out" 2>"$workdir/err"
status=$?
case $status in
  0) ;;
  124 | 137) fail "scripts/run did not end within $bound_seconds s" ;;
  *) fail "scripts/run ended with status $status" ;;
esac
if [ "$status" -ne 0 ]; then
  echo "--- its output:" >&2
  tail -n 20 "$workdir/out" >&2
fi
if [ -s "$workdir/err" ]; then
  echo "--- its error output:" >&2
  cat "$workdir/err" >&2
  if grep -qiE 'warning|cannot|error|not found' "$workdir/err"; then
    fail "scripts/run printed warnings or errors"
  fi
fi

if [ ! -f "$screenshot" ] || [ ! "$screenshot" -nt "$workdir/start" ]; then
  fail "no new screenshot in $screenshot"
else
  shape=$(identify -format '%m %wx%h' "$screenshot" 2>/dev/null)
  [ "$shape" = "PNG 271x240" ] || fail "the screenshot is '$shape', not the window's 271 x 240 PNG"
fi

after=$(tree_processes)
left=$(named '^(vorlin|run_session)\.exe$' "$after")
[ -z "$left" ] || fail "the program is still running: $(tr '\n' ' ' <<<"$left")"
for kind in Xvfb wineserver; do
  pattern="^$kind"
  was=$(named "$pattern" "$before")
  now=$(named "$pattern" "$after")
  if [ -z "$was" ] && [ -n "$now" ]; then
    fail "the $kind that scripts/run started is still running: $(tr '\n' ' ' <<<"$now")"
  fi
  for pid in $was; do
    grep -qx "$pid" <<<"$now" || fail "the $kind $pid that ran before scripts/run (someone else's) was stopped"
  done
done
if [ -z "$(named '^wineserver' "$before")" ] && [ -n "$(named '\.(exe|EXE)$' "$after")" ]; then
  fail "Wine programs of the tree are still running: $(named '\.(exe|EXE)$' "$after" | tr '\n' ' ')"
fi

if [ "$failures" -eq 0 ]; then
  echo "scripts/run ended by itself, wrote $screenshot and left nothing running"
fi
[ "$failures" -eq 0 ]
