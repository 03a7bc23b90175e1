#!/usr/bin/env bash
# An outside reader's view of a WeChat album written by `vorlin.exe --album`: ImageMagick's
# identify must read every picture as the store's rules want it (format, size, frames of the
# moving main pictures) and every file must be within its byte limit.
#   album_identify_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$(cd "$2" && pwd)
command -v identify >/dev/null || { echo "identify (ImageMagick) is missing: scripts/setup installs it"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/专辑"
# Entries 1, 3, 5 … move; the others are still.
codes=(E07-G03-F12 E01-G02-F03-M01 E02-G00-F04 E03-G04-F05-M02 E04-G05-F06 E05-G06-F07-M04 E06-G07-F08 E08-G08-F09-M06)
windows_folder="Z:$(echo "$folder" | tr '/' '\\')"
# Wine hands the program the UTF-8 arguments in its code page (GBK).
"$source_dir/tools/wine-run" "$build_dir" "$build_dir/vorlin.exe" --album "$windows_folder" --preset wechat "${codes[@]}" >"$work/out.txt" 2>&1
status=$?
if [ $status -ne 0 ]; then
  echo "vorlin.exe --album ended with $status:"; iconv -f gbk -t utf-8 "$work/out.txt"
  exit 1
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check FILE FORMAT WIDTH HEIGHT LIMIT_BYTES FRAMES ("many" for at least two)
check() {
  local file=$1 format=$2 width=$3 height=$4 limit=$5 frames=$6
  [ -f "$folder/$file" ] || { fail "$file is missing"; return; }
  local size
  size=$(stat -c %s "$folder/$file")
  [ "$size" -le "$limit" ] || fail "$file has $size bytes, over $limit"
  local lines
  lines=$(identify -format '%m %w %h\n' "$folder/$file" 2>&1) || { fail "identify cannot read $file: $lines"; return; }
  local count
  count=$(printf '%s\n' "$lines" | grep -c .)
  local first
  first=$(printf '%s\n' "$lines" | head -1)
  [ "$first" = "$format $width $height" ] || fail "$file reads as '$first', wanted '$format $width $height'"
  if [ "$frames" = many ]; then
    [ "$count" -ge 2 ] || fail "$file has $count frame(s) for a motion"
  else
    [ "$count" -eq "$frames" ] || fail "$file has $count frame(s), wanted $frames"
  fi
}

for i in "${!codes[@]}"; do
  number=$(printf '%02d' $((i + 1)))
  frames=1
  [[ "${codes[$i]}" == *-M* ]] && frames=many
  check "主图/$number.gif" GIF 240 240 512000 "$frames"
  check "缩略图/$number.png" PNG 120 120 51200 1
done
check 封面.png PNG 240 240 512000 1
check 图标.png PNG 50 50 102400 1
check 横幅.png PNG 750 400 512000 1

expected_list=$(printf '%s\r\n' "${codes[@]}")
[ "$(cat "$folder/专辑清单.txt")" = "$expected_list" ] || fail "专辑清单.txt is not the codes, one a line"
extra=$(cd "$folder" && find . -mindepth 1 | grep -v -E '^\./(主图|缩略图)(/[0-9]{2}\.(gif|png))?$|^\./(封面|图标|横幅)\.png$|^\./专辑清单\.txt$')
[ -z "$extra" ] || fail "files that are not the album's: $extra"

[ $failures -eq 0 ] && echo "identify reads the album as the store's rules want it"
exit $((failures > 0))
