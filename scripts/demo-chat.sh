#!/usr/bin/env bash
# Drives `scripts/run.sh 2` by hand's place on an X server of its own: signs in with both demo
# accounts, opens their conversation and chats both ways (a text, a face, a picture each way), then
# saves a picture of each main window. Needs what run.sh needs plus xdotool, ImageMagick (import,
# convert) and Tk (wish: it holds the picture on the clipboard for the paste), all installed by
# scripts/install-deps.sh. Not run by CI.
# Pictures: e2e-client1.png and e2e-client2.png (both windows after the exchange) and
# e2e-client2-unread.png (Bob's window with Alice's messages not yet read). Exits 0 when all went
# well; its X server, the run and the temporary folder end with it on every way out.
#   scripts/demo-chat.sh [OUTDIR]     pictures into OUTDIR (default build/run/pictures)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/run/pictures}
scripts/install-deps.sh
for tool in Xvfb xdotool import convert wish; do
  command -v "$tool" >/dev/null || { echo "demo-chat.sh: $tool is missing" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
xvfb=
run=
clip=
# Every way out (the end, a failure, Ctrl-C, a kill) stops what was started and removes the
# temporary folder; the script's own status stays (a stopped run.sh's 130 is not ours).
stop() {
  local status=$?
  set +e
  [[ -n $clip ]] && kill "$clip" 2>/dev/null
  if [[ -n $run ]]; then
    kill -- -"$run" 2>/dev/null
    wait "$run" 2>/dev/null
  fi
  if [[ -n $xvfb ]]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$work"
  exit "$status"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
# no session bus: the accessibility bridge would have D-Bus start a launcher
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"

step() { echo "demo-chat.sh: $*"; }
fail() { echo "demo-chat.sh: $*" >&2; exit 1; }
# The first visible window of a title (a pattern) and, when given, of a process.
window() {
  if [[ -n ${2:-} ]]; then
    xdotool search --all --onlyvisible --pid "$2" --name "$1" 2>/dev/null | head -1
  else
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1
  fi
}
wait_window() {
  local w
  for _ in $(seq "${3:-300}"); do
    w=$(window "$1" "${2:-}")
    [[ -n $w ]] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}
client_pid() {
  local p
  for p in $(pgrep -f "bin/veltis -s"); do
    tr '\0' '\n' <"/proc/$p/environ" | grep -q "run/client$1/data" && { echo "$p"; return 0; }
  done
  return 1
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
type_text() { xdotool type --delay 25 "$1"; sleep 0.3; }
# Pastes a picture into the focused chat input: the picture control's text format names the file.
paste_picture() {
  wish <(printf '%s\n' 'wm withdraw .' 'clipboard clear' \
    "clipboard append -type application/x-Picvane.RichText -format STRING -- {/c[\"$1\"]}") &
  clip=$!
  sleep 1
  xdotool key ctrl+v
  sleep 1
  kill "$clip" 2>/dev/null || true
  clip=
}

step "building and starting the demo (scripts/run.sh 2)"
setsid scripts/run.sh 2 >"$work/run.log" 2>&1 &
run=$!
for _ in $(seq 3000); do
  [[ $(xdotool search --onlyvisible --name '登录Veltis' 2>/dev/null | wc -l) -ge 2 ]] && break
  kill -0 "$run" 2>/dev/null || { cat "$work/run.log" >&2; fail "run.sh ended"; }
  sleep 0.2
done
sleep 1.5
accounts=(13800000001 13800000002)
mains=()
passwords=(veltis1 veltis2)
names=(alice bob)
# client i (1, 2) sits at left edge x = (i - 1) * 960, its login window first at x + 100
for i in 1 2; do
  pid=$(client_pid "$i") || fail "client $i did not start"
  w=$(wait_window '登录Veltis' "$pid") || fail "no login window of client $i"
  x=$(((i - 1) * 960))
  xdotool windowmove "$w" $((x + 100)) 100
  sleep 0.5
  step "signing in as ${accounts[i - 1]}"
  click $((x + 250)) 274; xdotool key ctrl+a BackSpace; type_text "${accounts[i - 1]}"
  click $((x + 250)) 322; xdotool key ctrl+a BackSpace; type_text "${passwords[i - 1]}"
  click $((x + 270)) 453
  # the main window is titled with the account until the own name has come (xdotool matches
  # titles without regard to case)
  main=$(wait_window "^(${accounts[i - 1]}|${names[i - 1]})\$" "$pid") || fail "client $i did not sign in"
  xdotool windowmove "$main" "$x" 0
  mains[i]=$main
done
sleep 3

pictures=()
for i in 1 2; do
  convert -size 200x120 gradient:'#3aa7a0-#f6d365' -gravity center -font DejaVu-Sans -fill white \
    -pointsize 20 -annotate 0 "picture of ${names[i - 1]}" "$work/picture-$i.png"
  pictures+=("$work/picture-$i.png")
done
for i in 1 2; do
  x=$(((i - 1) * 960))
  if ((i == 2)); then
    sleep 2
    # before Bob opens it: Alice's three messages wait in his list with their badges
    import -window "${mains[2]}" "$out/e2e-client2-unread.png"
  fi
  step "${names[i - 1]} opens the conversation and sends a text, a face and a picture"
  click $((x + 150)) 140            # the conversation in the session list
  click $((x + 600)) 520            # the input
  type_text "Hello from ${names[i - 1]}"
  click $((x + 853)) 600            # send
  click $((x + 336)) 454            # the face chooser
  wait_window VeltisFACESELDLG >/dev/null || fail "no face chooser"
  click $((x + 336 + 40 + 28 * i)) 470
  type_text " a face from ${names[i - 1]}"
  click $((x + 853)) 600
  click $((x + 600)) 520
  paste_picture "${pictures[i - 1]}"
  type_text " a picture from ${names[i - 1]}"
  click $((x + 853)) 600
  sleep 3
done
sleep 4
for i in 1 2; do
  import -window "${mains[i]}" "$out/e2e-client$i.png"
done
step "pictures in $out"
