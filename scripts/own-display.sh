#!/usr/bin/env bash
# Runs a command on an X server of its own, so that tests running side by side never see each
# other's windows on the screen they grab, nor each other's monitor layout.
set -u
dir=$(mktemp -d)
: >"$dir/display"
# VT_XVFB_SCREENS: the X screens' sizes, comma-separated (default one 1920x1080x24 screen).
screens=()
IFS=, read -r -a sizes <<<"${VT_XVFB_SCREENS:-1920x1080x24}"
for i in "${!sizes[@]}"; do
  screens+=(-screen "$i" "${sizes[$i]}")
done
Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp 3>>"$dir/display" 2>"$dir/log" &
xpid=$!
stop() {
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap 'stop; exit 143' TERM INT HUP

num=
for _ in $(seq 400); do
  if IFS= read -r num <"$dir/display" && [[ -n $num ]]; then
    break
  fi
  if ! kill -0 "$xpid" 2>/dev/null; then
    break
  fi
  sleep 0.05
done
if [[ -z $num ]]; then
  echo "own-display.sh: Xvfb did not start" >&2
  cat "$dir/log" >&2
  stop
  exit 1
fi

# No session bus: without an address, the first window's accessibility bridge has D-Bus fork a
# launcher, and a fork in a busy threaded test can hang it for good.
DISPLAY=":$num" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-session-bus" "$@" &
cpid=$!
trap 'kill "$cpid" 2>/dev/null; stop; exit 143' TERM INT HUP
wait "$cpid"
rc=$?
stop
exit "$rc"
