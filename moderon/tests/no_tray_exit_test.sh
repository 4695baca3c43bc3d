#!/usr/bin/env bash
# The management client on an X server without a tray (scripts/run.sh manager as a user on such a
# desktop): the demo account logs in by itself; the main dialog's title shows the launcher's
# picture; the title bar's menu button opens the menu and its last row, Exit, ends the process with
# exit code 0; in a second run the title bar's close button ends it too (it used to hide the dialog
# into the missing tray). Driven with xdotool, looked at with ImageMagick.
#   no_tray_exit_test.sh <program folder> <manager script>
set -u
bin=$1
script=$2
app=$(mktemp -d)
pid=
finish() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$app"
}
trap finish EXIT
fail() {
  echo "no_tray_exit_test: $*" >&2
  cat "$app/out" "$app/log/NBLiveMgr.log" >&2 2>/dev/null
  exit 1
}
# Waits up to 30 s for a command to succeed.
wait_for() {
  for _ in $(seq 600); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the client ended early"
    sleep 0.05
  done
  return 1
}

cp "$bin/launchet" "$bin/launchet.strings" "$bin"/*.so* "$app/" || fail "cannot copy the programs"
# a runtime folder of its own: the client's one-instance check must not meet another test's client
mkdir -m 700 "$app/runtime" || fail "cannot make the runtime folder"
export XDG_RUNTIME_DIR="$app/runtime"
cp -r "$bin/Res" "$app/" || fail "cannot copy the program folder's Res/"
# The product's picture beside the launcher, in a colour of its own.
convert -size 64x64 'xc:#d02020' "$app/launchet.png" || fail "cannot draw the launcher's picture"
# The demo account saved with its password ("demo123" as the login window keeps it) and logged in
# at the start; the main dialog at a known place.
hash=$(printf '%s' demo123 | md5sum | cut -d' ' -f1)
printf '[CFG]\nLanguage=zh_CN\nloginUsers=demo,%s;\nautoLogin=1\nsavePswd=1\nmgrDlgPos=100,100\n' "$hash" \
  >"$app/UserCfg.ini"
dialog_window() { xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do
  [[ $(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p') == 336x716 ]] && echo "$w"
done | head -n1; }

# Starts the client and waits for its main dialog at x, y.
start_client() {
  rm -rf "$app/log"
  PLENOVAMGR_SCRIPT="$script" "$app/launchet" >"$app/out" 2>&1 &
  pid=$!
  wait_for bash -c "grep -q 'get meeting list succeed' '$app/log/NBLiveMgr.log' 2>/dev/null" ||
    fail "no login and live list within 30 s"
  wait_for test -n "$(dialog_window)" || fail "no main dialog shown"
  read -r x y < <(xdotool getwindowgeometry "$(dialog_window)" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
}

# Waits for the client's end with exit code 0 and an orderly exit.
expect_end() {
  local code=
  for _ in $(seq 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      break
    fi
    sleep 0.05
  done
  [[ -n $code ]] || fail "the client did not end within 30 s of $1"
  pid=
  [[ $code == 0 ]] || fail "exit code $code after $1, not 0"
  grep -q "exit Moderon" "$app/log/NBLiveMgr.log" || fail "no orderly exit after $1"
}

# The title bar's buttons stand at its right: menu, minimise, close (32 pixels each).
start_client
# The title's icon, at its left end, is the launcher's picture.
import -window "$(dialog_window)" "$app/dialog.png" || fail "cannot grab the main dialog"
convert "$app/dialog.png" -crop 12x12+14+14 +repage -format '%c' histogram:info:- >"$app/icon.txt" ||
  fail "cannot read the grab"
grep -qi '#D02020' "$app/icon.txt" || fail "the title's icon is not the launcher's picture: $(cat "$app/icon.txt")"
before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
xdotool mousemove $((x + 336 - 8 - 3 * 32 + 16)) $((y + 8 + 14)) click 1
popup=
for _ in $(seq 200); do
  popup=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '' 2>/dev/null | sort) | head -n1)
  [[ -n $popup ]] && break
  sleep 0.05
done
[[ -n $popup ]] || fail "the menu did not open"
read -r px py < <(xdotool getwindowgeometry "$popup" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
read -r pw ph < <(xdotool getwindowgeometry "$popup" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
# Exit is the last of its four rows.
xdotool mousemove $((px + pw / 2)) $((py + ph - ph / 8)) click 1
expect_end "the menu's Exit"

start_client
xdotool mousemove $((x + 336 - 8 - 16)) $((y + 8 + 14)) click 1
expect_end "the close button"
echo "no_tray_exit_test: the menu's Exit and the close button ended the client"
