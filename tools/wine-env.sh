# Sourced by the scripts that run Windows programs here: sets up wine64 for one build tree.
#   source tools/wine-env.sh BUILD_DIR   -> exports the Wine environment, creates the prefix once,
#                                           starts Xvfb when there is no display, keeps a wineserver up
#   vorlin_wine_stop BUILD_DIR           -> stops the wineserver and the Xvfb started for BUILD_DIR
vorlin_wine_env() {
  local build_dir
  build_dir=$(cd "$1" && pwd)
  export WINEPREFIX="$build_dir/wineprefix"
  export WINELOADER=/usr/lib/wine/wine64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LC_ALL=zh_CN.UTF-8
  export VORLIN_WINE=/usr/lib/wine/wine64
  local wineserver=/usr/lib/wine/wineserver64
  [ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

  if [ -z "${DISPLAY:-}" ] || { [ -f "$build_dir/xvfb.display" ] && [ "$DISPLAY" = "$(cat "$build_dir/xvfb.display")" ]; }; then
    vorlin_start_xvfb "$build_dir"
  fi

  (
    # Only one creator per tree: tests may start side by side.
    exec 9>"$build_dir/wineprefix.lock"
    flock 9
    if [ ! -f "$WINEPREFIX/.vorlin-ready" ]; then
      echo "wine-env: creating the Wine prefix in $WINEPREFIX (once per build tree)" >&2
      "$VORLIN_WINE" wineboot -i </dev/null >/dev/null 2>&1 9>&- || true
      # Without a window manager Wine waits about 2 s at every close of an unmanaged window.
      "$VORLIN_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 9>&-
      "$wineserver" -w 9>&-
      touch "$WINEPREFIX/.vorlin-ready"
    fi
  )
  # A running wineserver makes each program start take 0.1 s instead of 1 s. Wine's own services
  # are started here, detached: started by a test program they would inherit its output pipes
  # and keep CTest waiting for them.
  setsid "$wineserver" -p 300 </dev/null >/dev/null 2>&1 || true
  setsid "$VORLIN_WINE" wineboot </dev/null >/dev/null 2>&1 || true
}

vorlin_start_xvfb() {
  local build_dir=$1
  local pidfile="$build_dir/xvfb.pid" displayfile="$build_dir/xvfb.display"
  (
    exec 8>"$build_dir/xvfb.lock"
    flock 8
    if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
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
  WINEPREFIX="$build_dir/wineprefix" /usr/lib/wine/wineserver64 -k >/dev/null 2>&1 || true
  if [ -f "$build_dir/xvfb.pid" ]; then
    kill "$(cat "$build_dir/xvfb.pid")" 2>/dev/null || true
    rm -f "$build_dir/xvfb.pid" "$build_dir/xvfb.display"
  fi
}

if [ $# -ge 1 ] && [ "${1:-}" != "" ]; then
  vorlin_wine_env "$1"
fi
