#!/usr/bin/env bash
# The client as a user feels it, on an X server of its own against the demo service on loopback:
#   - start to login window mapped (warm: the programs' files already read once; median of 3 starts)
#   - login pressed to main window mapped (median of the same 3 sign-ins)
#   - resident memory and the shared libraries mapped when the login window was mapped, and of a signed-in idle client with 10^4 stored messages (smaps_rollup, after
#     the sign-in settled), with the largest mapped files
#   - idle CPU of that client over 60 s (user + system time from /proc/<pid>/stat)
# Times come from the X server's own map events (xev on the root window), stamped as they arrive;
# the window paints on the Expose that follows its map. Not run by CI.
#   bench/client-feel.sh [BUILD_DIR]     default build-rel, built with
#     cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVT_SANITIZE=OFF
#     ninja -C build-rel veltis veltis-demo-service faultmark picvane tagmark face_data data_...
#   (the data_ targets as scripts/run.sh builds them). Needs Xvfb, xdotool, xev and sqlite3.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
bin="$PWD/$build/bin"
for tool in Xvfb xdotool xev sqlite3; do
  command -v "$tool" >/dev/null || { echo "client-feel.sh: $tool is missing" >&2; exit 1; }
done
[[ -x $bin/veltis && -x $bin/veltis-demo-service ]] || { echo "client-feel.sh: no programs in $bin" >&2; exit 1; }

work=$(mktemp -d)
xvfb= service= client= xevpid=
stop() {
  local status=$?
  set +e
  for p in $client $xevpid $service $xvfb; do
    kill "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  rm -rf "$work"
  exit "$status"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"

"$bin/veltis-demo-service" --ports-file "$work/ports" --state "$work/service" >"$work/service.log" 2>&1 &
service=$!
for _ in $(seq 100); do [[ -s $work/ports ]] && break; sleep 0.1; done
lookup=$(sed -n 's/^lookup //p' "$work/ports")
[[ -n $lookup ]] || { echo "client-feel.sh: the demo service gave no port" >&2; exit 1; }

# Every map of a top-level window, stamped when the event arrives: "<seconds> <window in hex>".
mkfifo "$work/xev"
stdbuf -oL xev -root -event substructure >"$work/xev" &
xevpid=$!
while IFS= read -r line; do
  [[ $line == MapNotify* ]] && mapped=1 && continue
  if [[ ${mapped:-} == 1 && $line =~ window\ (0x[0-9a-f]+) ]]; then
    echo "$EPOCHREALTIME ${BASH_REMATCH[1]}"
    mapped=
  fi
done <"$work/xev" >"$work/maps" &

home="$work/client"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
start_client() {
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime" "$bin/veltis" -s "127.0.0.1:$lookup" >>"$work/client.log" 2>&1 &
  client=$!
}
stop_client() {
  kill "$client" 2>/dev/null || true
  wait "$client" 2>/dev/null || true
  client=
}
wait_window() {  # title pattern [, a window it is not] -> window id (decimal)
  local w
  for _ in $(seq 600); do
    w=$(xdotool search --onlyvisible --pid "$client" --name "$1" 2>/dev/null | grep -vx "${2:-none}" | head -1)
    [[ -n $w ]] && { echo "$w"; return 0; }
    kill -0 "$client" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
map_time() {  # window id (decimal), not before -> when the server mapped it (ids come again)
  local t
  for _ in $(seq 100); do
    t=$(awk -v w="$(printf '0x%x' "$1")" -v t="$2" '$2 == w && $1 >= t { print $1; exit }' "$work/maps")
    [[ -n $t ]] && { echo "$t"; return 0; }
    sleep 0.05
  done
  echo "client-feel.sh: no map event of window $1" >&2
  exit 1
}
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d", (b - a) * 1000 }'; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Start, login window, sign in as Alice, main window: one figure each into start_ms and login_ms.
login_ms=()
start_ms=()
sign_in_run() {
  local t0 t1 login main
  t0=$EPOCHREALTIME
  start_client
  login=$(wait_window '登录Veltis') || { cat "$work/client.log" >&2; exit 1; }
  login_rss=$(awk '/^Rss:/ { print $2 }' "/proc/$client/smaps_rollup")
  login_libs=$(awk '$6 ~ /\.so(\.|$)/ { print $6 }' "/proc/$client/maps" | sort -u | wc -l)
  xdotool windowmove --sync "$login" 100 100
  xdotool mousemove 250 274 click 1 key ctrl+a BackSpace type --delay 5 13800000001
  xdotool mousemove 250 322 click 1 key ctrl+a BackSpace type --delay 5 veltis1
  xdotool mousemove 270 453
  t1=$EPOCHREALTIME
  xdotool click 1
  main=$(wait_window '^13800000001$' "$login") || { echo "client-feel.sh: no sign-in" >&2; exit 1; }
  local shown
  shown=$(map_time "$login" "$t0") || exit 1
  start_ms+=("$(ms "$t0" "$shown")")
  shown=$(map_time "$main" "$t1") || exit 1
  login_ms+=("$(ms "$t1" "$shown")")
}

echo "client-feel.sh: cold start and first sign-in (makes the account's store)"
sign_in_run
stop_client
start_ms=()
login_ms=()

db=$(find "$home/data" -name Veltis.db | head -1)
[[ -n $db ]] || { echo "client-feel.sh: no account store" >&2; exit 1; }
echo "client-feel.sh: storing 10^4 messages with Bob in $db"
sqlite3 "$db" <<'SQL'
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
INSERT INTO message (conversationid, from_id, to_id, stanzaid, sequence, localsequence, msgstate,
                     msgtype, contenttype, content, datetime, ishasat, failedcode, searchkey)
SELECT '1002@z', CASE i % 2 WHEN 0 THEN '1001@z' ELSE '1002@z' END,
       CASE i % 2 WHEN 0 THEN '1002@z' ELSE '1001@z' END, 'feel-' || i, i, i, 1, 1, 1,
       '<sections><s type="0"><![CDATA[stored message ' || i || ' of the idle memory bench]]></s></sections>',
       1700000000 + i * 60, 0, 0, 'stored message ' || i || ' of the idle memory bench'
FROM n;
SQL

for run in 1 2 3; do
  sign_in_run
  ((run < 3)) && stop_client
done
echo "start to login window mapped (warm, ms): ${start_ms[*]}; median $(median "${start_ms[@]}")"
echo "login pressed to main window mapped (ms): ${login_ms[*]}; median $(median "${login_ms[@]}")"
echo "resident when the login window was mapped: $login_rss kB; shared libraries mapped: $login_libs"

sleep 10  # the sign-in's sync and first paints settle
echo "signed in, idle, $(sqlite3 "$db" 'select count(*) from message') stored messages," \
  "$(awk '$6 ~ /\.so(\.|$)/ { print $6 }' "/proc/$client/maps" | sort -u | wc -l) shared libraries mapped:"
grep -E '^(Rss|Pss|Pss_Anon|Pss_File)' "/proc/$client/smaps_rollup"
echo "largest mapped files (Rss kB):"
awk '/^[0-9a-f]+-[0-9a-f]+ / { f = $6 } /^Rss:/ { if (f != "") r[f] += $2 } END { for (k in r) print r[k], k }' \
  "/proc/$client/smaps" | sort -rn | awk 'NR <= 8'  # not head: sort would end on a closed pipe
ticks() { awk '{ print $14 + $15 }' "/proc/$client/stat"; }
hz=$(getconf CLK_TCK)
c0=$(ticks)
t0=$EPOCHREALTIME
sleep 60
c1=$(ticks)
t1=$EPOCHREALTIME
awk -v c="$((c1 - c0))" -v hz="$hz" -v a="$t0" -v b="$t1" \
  'BEGIN { printf "idle CPU over %.0f s: %.2f %% of a core\n", b - a, 100 * c / hz / (b - a) }'
