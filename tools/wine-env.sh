# Sourced by the scripts that run Windows programs here: sets up wine64 for one build tree.
#   source tools/wine-env.sh BUILD_DIR   -> exports the Wine environment, creates the prefix once
#                                           (and brings an older one up to date), starts Xvfb when
#                                           there is no display, keeps a wineserver up
#   vorlin_wine_stop BUILD_DIR           -> stops the wineserver and the Xvfb started for BUILD_DIR
#   vorlin_wine_stop_started BUILD_DIR   -> stops only those of them that this shell's
#                                           vorlin_wine_env started (others may be using them)

# What the prefix set-up has done, kept in the prefix's ready marker. Raise it with each new step
# below: a prefix made before then gets the steps it misses instead of being made anew.
vorlin_prefix_version=4

vorlin_wine_env() {
  local build_dir
  build_dir=$(cd "$1" && pwd)
  export WINEPREFIX="$build_dir/wineprefix"
  export WINELOADER=/usr/lib/wine/wine64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
    echo "wine-env: the locale zh_CN.UTF-8 is missing (scripts/setup generates it)" >&2
    return 1
  fi
  # Wine's processes need this locale for code page 936; this shell does not. A shell started
  # before the locale was generated cannot switch to it and would only warn about it.
  { export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
  export VORLIN_WINE=/usr/lib/wine/wine64
  local wineserver
  wineserver=$(vorlin_wineserver_program)

  # Taken before any Wine process runs: what is already up belongs to someone else.
  VORLIN_STARTED_WINESERVER=""
  [ -n "$(vorlin_wineserver_pid)" ] || VORLIN_STARTED_WINESERVER=1
  VORLIN_STARTED_XVFB=""
  if [ -z "${DISPLAY:-}" ] || { [ -f "$build_dir/xvfb.display" ] && [ "$DISPLAY" = "$(cat "$build_dir/xvfb.display")" ]; }; then
    local xvfb_before
    xvfb_before=$(vorlin_xvfb_pid "$build_dir")
    vorlin_start_xvfb "$build_dir"
    [ "$(vorlin_xvfb_pid "$build_dir")" = "$xvfb_before" ] || VORLIN_STARTED_XVFB=1
  fi

  (
    # Only one creator per tree: tests may start side by side.
    exec 9>"$build_dir/wineprefix.lock"
    flock 9
    local ready="$WINEPREFIX/.vorlin-ready" done_version=0
    if [ -f "$ready" ]; then
      # Prefixes made before the marker held a version have an empty one.
      done_version=$(cat "$ready")
      [[ "$done_version" =~ ^[0-9]+$ ]] || done_version=1
    fi
    [ "$done_version" -lt "$vorlin_prefix_version" ] || exit 0
    if [ "$done_version" -lt 1 ]; then
      echo "wine-env: creating the Wine prefix in $WINEPREFIX (once per build tree)" >&2
      "$VORLIN_WINE" wineboot -i </dev/null >/dev/null 2>&1 9>&- || true
      # Without a window manager Wine waits about 2 s at every close of an unmanaged window.
      vorlin_wine_reg 'HKCU\Software\Wine\X11 Driver' Managed N
    else
      echo "wine-env: bringing the Wine prefix in $WINEPREFIX up to date" >&2
    fi
    if [ "$done_version" -lt 2 ]; then
      vorlin_prefix_fonts
    fi
    if [ "$done_version" -lt 3 ]; then
      # A program that crashes would get Wine's debugger, which waits behind a dialog nobody
      # answers on Xvfb (a test hangs until its time limit, the dialog covering later tests'
      # windows) and, told not to show it, ends the program with exit code 0. Without a debugger
      # the crash is printed and the program ends at once with the exception's code.
      "$VORLIN_WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger \
        /t REG_SZ /d "" /f </dev/null >/dev/null 2>&1 9>&- || true
    fi
    if [ "$done_version" -lt 4 ]; then
      vorlin_prefix_caption_fonts
    fi
    # A new prefix is complete once every process of its creation has ended.
    [ "$done_version" -ge 1 ] || "$wineserver" -w 9>&-
    echo "$vorlin_prefix_version" >"$ready"
  )
  # A running wineserver makes each program start take 0.1 s instead of 1 s. Wine's own services
  # are started here, detached: started by a test program they would inherit its output pipes
  # and keep CTest waiting for them.
  setsid "$wineserver" -p 300 </dev/null >/dev/null 2>&1 || true
  setsid "$VORLIN_WINE" wineboot </dev/null >/dev/null 2>&1 || true
}

# The fonts the program's window needs, in a prefix of Wine 8 on Debian.
vorlin_prefix_fonts() {
  # Wine draws caption buttons with its Marlett font and looks for it only in the prefix;
  # without it they show as the letters "0 1 r".
  local marlett=/usr/share/wine/fonts/marlett.ttf
  if [ -f "$marlett" ]; then
    cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
  else
    echo "wine-env: $marlett is missing (fonts-wine; scripts/setup installs it)" >&2
  fi
  # The window's texts are laid out for the Chinese GUI font SimSun (宋体) at 12 pixels: Chinese
  # characters 12 pixels wide, digits and Latin letters 6. Wine has no SimSun and would take the
  # first Chinese font it finds, with wider digits ("999999" needs 42 pixels of a 36 pixel label).
  # AR PL SungtiL GB is a Song face with SimSun's cell sizes; the heavy face Microsoft YaHei
  # (微软雅黑) gets its like, WenQuanYi Micro Hei.
  local face
  for face in SimSun 宋体 NSimSun 新宋体; do
    vorlin_wine_reg 'HKCU\Software\Wine\Fonts\Replacements' "$face" "AR PL SungtiL GB"
  done
  for face in "Microsoft YaHei" 微软雅黑; do
    vorlin_wine_reg 'HKCU\Software\Wine\Fonts\Replacements' "$face" "WenQuanYi Micro Hei"
  done
}

# Captions are written in 微软雅黑 Bold, else in 黑体 (SimHei), the other heavy Chinese sans-serif
# face Windows brings; the program looks for them by name among the installed families. 微软雅黑
# is mapped above; 黑体 gets the same Hei face, so that a system with only 黑体 can be tried too.
vorlin_prefix_caption_fonts() {
  local face
  for face in SimHei 黑体; do
    vorlin_wine_reg 'HKCU\Software\Wine\Fonts\Replacements' "$face" "WenQuanYi Micro Hei"
  done
}

# vorlin_wine_reg KEY NAME TEXT: sets a text value in the prefix's registry.
vorlin_wine_reg() {
  "$VORLIN_WINE" reg add "$1" /v "$2" /t REG_SZ /d "$3" /f </dev/null >/dev/null 2>&1 9>&-
}

vorlin_wineserver_program() {
  local program=/usr/lib/wine/wineserver64
  [ -x "$program" ] || program=$(command -v wineserver || echo /usr/lib/wine/wineserver)
  echo "$program"
}

# The process id of the wineserver that serves WINEPREFIX, if one runs: it was started with this
# prefix in its environment, by these scripts or by a Wine program they started. Shell built-ins
# only: every test program's start goes through here.
vorlin_wineserver_pid() {
  local dir name entry
  for dir in /proc/[0-9]*; do
    read -r name 2>/dev/null <"$dir/comm" || continue
    case "$name" in wineserver | wineserver64) ;; *) continue ;; esac
    while IFS= read -r -d '' entry; do
      if [ "$entry" = "WINEPREFIX=$WINEPREFIX" ]; then
        echo "${dir#/proc/}"
        break
      fi
    done 2>/dev/null <"$dir/environ"
  done
}

# The process id of the Xvfb started for BUILD_DIR, if it runs.
vorlin_xvfb_pid() {
  local pidfile="$1/xvfb.pid"
  if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
    cat "$pidfile"
  fi
}

vorlin_start_xvfb() {
  local build_dir=$1
  local pidfile="$build_dir/xvfb.pid" displayfile="$build_dir/xvfb.display"
  (
    exec 8>"$build_dir/xvfb.lock"
    flock 8
    if [ -n "$(vorlin_xvfb_pid "$build_dir")" ]; then
      exit 0
    fi
    local fdfile
    fdfile=$(mktemp)
    setsid Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp 7>"$fdfile" 8>&- >/dev/null 2>&1 </dev/null &
    echo $! >"$pidfile"
    for _ in $(seq 100); do
      [ -s "$fdfile" ] && break
      sleep 0.05
    done
    echo ":$(tr -d '\n' <"$fdfile")" >"$displayfile"
    rm -f "$fdfile"
  )
  DISPLAY=$(cat "$displayfile")
  export DISPLAY
}

vorlin_wine_stop() {
  local build_dir
  build_dir=$(cd "$1" && pwd)
  WINEPREFIX="$build_dir/wineprefix" "$(vorlin_wineserver_program)" -k >/dev/null 2>&1 || true
  vorlin_stop_xvfb "$build_dir"
}

vorlin_wine_stop_started() {
  local build_dir
  build_dir=$(cd "$1" && pwd)
  if [ -n "${VORLIN_STARTED_WINESERVER:-}" ]; then
    local wineserver
    wineserver=$(vorlin_wineserver_program)
    # -k ends the server and every program it serves; -w returns once it is gone.
    WINEPREFIX="$build_dir/wineprefix" "$wineserver" -k >/dev/null 2>&1 || true
    WINEPREFIX="$build_dir/wineprefix" "$wineserver" -w >/dev/null 2>&1 || true
    VORLIN_STARTED_WINESERVER=""
  fi
  if [ -n "${VORLIN_STARTED_XVFB:-}" ]; then
    vorlin_stop_xvfb "$build_dir"
    VORLIN_STARTED_XVFB=""
  fi
}

vorlin_stop_xvfb() {
  local build_dir=$1
  if [ -f "$build_dir/xvfb.pid" ]; then
    local pid
    pid=$(cat "$build_dir/xvfb.pid")
    kill "$pid" 2>/dev/null || true
    # Gone before this returns, so that whoever asks next finds no Xvfb of the tree.
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    rm -f "$build_dir/xvfb.pid" "$build_dir/xvfb.display"
  fi
}

if [ $# -ge 1 ] && [ "${1:-}" != "" ]; then
  vorlin_wine_env "$1"
fi
