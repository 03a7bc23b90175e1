#!/usr/bin/env bash
# Captions vorlin.exe writes, read back by an OCR engine we did not write (tesseract with its
# simplified Chinese model, from scripts/setup): each phrase of a table, at 120 and 240 px, in each
# of the three styles, must come back as the words asked for.
#   read_captions_back.sh BUILD_DIR
# It passes only when every caption of the table was written and read back.
set -uo pipefail
build_dir=$(cd "$1" && pwd)
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
program="$build_dir/vorlin.exe"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Pictures that were not read back are kept here to look at.
kept="$build_dir/captions_not_read_back"
rm -rf "$kept"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

run_program() {
  "$tools/wine-run" "$build_dir" "$program" "$@" | iconv -f gbk -t utf-8
}

# Read whole before it is searched: grep -q stops reading at the first match, and the program
# writing the rest of a long usage text into a closed pipe would fail the pipeline.
usage=$(run_program --help)
if ! grep -q -- '--caption' <<<"$usage"; then
  echo "FAIL: vorlin.exe --help lists no --caption: the command line writes no captions to read back"
  exit 1
fi
if ! tesseract --list-langs 2>/dev/null | grep -qx chi_sim; then
  echo "FAIL: tesseract with its chi_sim model is missing (scripts/setup installs tesseract-ocr and tesseract-ocr-chi-sim)"
  exit 1
fi

# The last one takes two lines at both sizes.
phrases=(好的 收到 谢谢 晚安 加油 我太难了 哈哈哈 今天也要好好吃饭早点睡觉)
styles=(黑字白边 白字黑边 红字白边)
recipe=E07-G00-F12

# The words tesseract reads in a picture, without white space. The sticker is laid over a chat
# background of the kind it is made for (light under a white stroke, dark under a black one; the
# dark one then turned negative, so that the letters are always dark on light) and scaled to a few
# sizes in turn, since the model reads letters of some heights better than others. The captions
# sit at the bottom: the lower half is read first (the face above them draws the model towards
# shapes that are not there), then the whole picture for captions of two lines. The first
# reading that holds the phrase is given, else the last.
read_words() {
  local picture=$1 style=$2 phrase=$3 background=#EDEDED negate=() part side words=""
  if [ "$style" = 白字黑边 ]; then
    background=#1E1E1E
    negate=(-negate)
  fi
  for part in 50 100; do
    for side in 240 360 160; do
      convert "$picture" -background "$background" -flatten -colorspace gray "${negate[@]}" \
        -gravity south -crop "100%x${part}%+0+0" +repage \
        -resize "${side}x" -bordercolor white -border 20 "$work/ocr.png" || return 1
      words=$(tesseract "$work/ocr.png" - -l chi_sim --psm 6 2>/dev/null | sed 's/[[:space:]　]//g' | tr -d '\n')
      [[ "$words" == *"$phrase"* ]] && break 2
    done
  done
  echo "$words"
}

read_back=0
for phrase in "${phrases[@]}"; do
  for size in 120 240; do
    for style in "${styles[@]}"; do
      name="${recipe}_${size}_${style}_${phrase}"
      file="$work/out.png"
      rm -f "$file"
      said=$(run_program --compose "$recipe" "Z:${file//\//\\}" --size "$size" --caption "$phrase" --caption-style "$style")
      status=$?
      if [ "$status" != 0 ] || [ ! -f "$file" ]; then
        fail "$phrase at $size px, $style: vorlin.exe ended with $status and wrote $([ -f "$file" ] && echo a || echo no) file ($said)"
        continue
      fi
      words=$(read_words "$file" "$style" "$phrase")
      if [[ "$words" == *"$phrase"* ]]; then
        read_back=$((read_back + 1))
      else
        mkdir -p "$kept"
        cp "$file" "$kept/$name.png"
        fail "$phrase at $size px, $style: tesseract reads \"$words\" (the picture: $kept/$name.png)"
      fi
    done
  done
done
wanted=$((${#phrases[@]} * 2 * ${#styles[@]}))
echo "$read_back of $wanted captions read back as written"
[ "$read_back" = "$wanted" ] || fail "only $read_back of $wanted captions were read back"
[ "$failures" = 0 ] || exit 1
