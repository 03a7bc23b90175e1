#!/usr/bin/env bash
# The animated files vorlin.exe writes, read by programs we did not write: gifsicle for the GIF,
# apngdis for the APNG. Each must find the frames, the loop and the delays the program says it
# wrote ("…，16 帧共 0.96 秒").
#   check_with_other_readers.sh BUILD_DIR gif|apng
set -uo pipefail
build_dir=$(cd "$1" && pwd)
kind=$2
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for code in E07-G03-F15-M04 E08-G05-F18-M01 E29-G10-F22-M07 E02-G00-F22-M06; do
  extension=$([ "$kind" = gif ] && echo gif || echo png)
  file="$work/$code.$extension"
  said=$("$tools/wine-run" "$build_dir" "$build_dir/vorlin.exe" --compose "$code" "Z:${file//\//\\}" | iconv -f gbk -t utf-8)
  [ -f "$file" ] || { fail "$code: vorlin.exe wrote no file ($said)"; continue; }
  frames=$(sed -n 's/.*，\([0-9]*\) 帧共 \([0-9.]*\) 秒.*/\1/p' <<<"$said")
  seconds=$(sed -n 's/.*，\([0-9]*\) 帧共 \([0-9.]*\) 秒.*/\2/p' <<<"$said")
  [ -n "$frames" ] || { fail "$code: the program did not say its frames: $said"; continue; }
  hundredths=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 100 + 0.5 }')

  if [ "$kind" = gif ]; then
    info=$(gifsicle --info "$file" 2>&1) || { fail "$code: gifsicle cannot read it: $info"; continue; }
    images=$(sed -n 's/^\* .* \([0-9]*\) images$/\1/p' <<<"$info")
    [ "$images" = "$frames" ] || fail "$code: gifsicle finds $images frames, the program said $frames"
    grep -q "loop forever" <<<"$info" || fail "$code: gifsicle finds no endless loop"
    total=$(grep -o 'delay [0-9.]*s' <<<"$info" | awk '{ sum += $2 * 100; if ($2 * 100 < 2) low = 1 } END { printf "%d %d", sum + 0.5, low }')
    [ "${total% *}" = "$hundredths" ] || fail "$code: gifsicle's delays add up to ${total% *} hundredths, the program said $hundredths"
    [ "${total#* }" = 0 ] || fail "$code: a delay under two hundredths"
    delays=$(grep -c 'delay' <<<"$info")
    [ "$delays" = "$frames" ] || fail "$code: $delays of $frames frames have a delay"
  else
    (cd "$work" && apngdis "$code.png" "${code}_" >"$work/apngdis.txt" 2>&1) || { fail "$code: apngdis cannot read it: $(cat "$work/apngdis.txt")"; continue; }
    extracted=$(ls "$work" | grep -c "^${code}_.*\.png$")
    [ "$extracted" = "$frames" ] || fail "$code: apngdis extracts $extracted frames, the program said $frames"
    total=$(cat "$work/${code}_"*.txt | sed -n 's/.*delay=\([0-9]*\)\/\([0-9]*\).*/\1 \2/p' | awk '{ sum += $1 * 100 / $2 } END { printf "%d", sum + 0.5 }')
    [ "$total" = "$hundredths" ] || fail "$code: apngdis's delays add up to $total hundredths, the program said $hundredths"
  fi
  echo "$code.$extension: $frames frames, $seconds s"
done
[ "$failures" = 0 ] || exit 1
echo "all read as the program said"
