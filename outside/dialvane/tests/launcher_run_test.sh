#!/usr/bin/env bash
# The launcher given a telephone meeting's URL command, as a browser hands it over: it loads
# Dialvane, whose window names the meeting, and the window's close button ends the launcher with
# exit code 0. Driven with xdotool.
#   launcher_run_test.sh <program folder>
set -u
bin=$1
app=$(mktemp -d)
pid=
finish() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$app"
}
trap finish EXIT
fail() {
  echo "launcher_run_test: $*" >&2
  cat "$app/out" "$app/log/launchet.log" >&2 2>/dev/null
  exit 1
}

cp "$bin/launchet" "$bin/launchet.strings" "$app/" || fail "cannot copy the launcher"
ln -s "$bin/libdialvane.so" "$app/libdialvane.so" || fail "cannot link the plug-in"
protocol=$(sed -n 's/^1013=//p' "$app/launchet.strings")
command="$protocol:$(printf -- '-MEETTYPE=PSTN\n-MEET=81234567;2468;Tavlo' | base64 -w0)"
LD_LIBRARY_PATH="$bin" "$app/launchet" "$command" >"$app/out" 2>&1 &
pid=$!

window=
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^电话会议$' 2>/dev/null | head -n1)
  [[ -n $window ]] && break
  kill -0 "$pid" 2>/dev/null || fail "the launcher ended before a window showed"
  sleep 0.05
done
[[ -n $window ]] || fail "no telephone-meeting window within 30 s"
read -r x y < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
read -r w h < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
# The close button stands at the bottom right, inside margins of 32 and 24 pixels.
xdotool mousemove $((x + w - 32 - 16)) $((y + h - 24 - 8)) click 1

for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the launcher did not end within 30 s of the close button"
wait "$pid"
code=$?
pid=
[[ $code == 0 ]] || fail "exit code $code, not 0"
grep -q "LoadLibrary: dllName:Dialvane.dll" "$app/log/launchet.log" || fail "the launcher did not load Dialvane"
echo "launcher_run_test: Dialvane showed the telephone meeting and ended the launcher with 0"
