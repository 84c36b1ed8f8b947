#!/bin/sh
# Runs a test program on a display of its own: Xvfb with a window manager, as a user's desktop
# gives windows their place and the keyboard. Usage: run-under-x.sh <program> [args...]
set -eu
work=$(mktemp -d)
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
# The server picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
tries=0
until [ -s "$work/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1
  fi
  sleep 0.1
done
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY
# matchbox, with dialogs free to stand where the program places them; the test waits until it has
# taken the display.
HOME="$work" matchbox-window-manager -use_titlebar yes -use_dialog_mode free >"$work/wm.log" 2>&1 &
wm=$!
QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 "$@"
