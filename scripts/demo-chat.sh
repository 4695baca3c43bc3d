#!/usr/bin/env bash
# Drives `scripts/run.sh 2` by hand's place on an X server of its own: signs in with both demo
# accounts, opens their conversation and chats both ways (a text, a face, a picture each way),
# sends a file each way through the file button's dialog (peer to peer: both are online and the
# service names its stream proxy) and accepts it from the receiver's transfer panel, then ends both clients and the service, starts them again on their folders and
# checks, from the screen (the clients' windows, read and grabbed through their test drivers) and
# from the stores (the SQLite files under the run's clientN/): the reopened history painted, each
# file's bubble on both sides, and the unread badges (none for what was read; one for a text that
# comes after the restart, gone once it is read); at the end Alice opens the demo room from its page
# ("发消息") and both write in it, each text checked on the other client. The run (the clients'
# settings and stores, the service's state) lives in a folder of its own (VT_RUN_DIR of run.sh),
# made afresh each time, whatever a run by hand left in build/run/. Needs what run.sh needs plus xdotool, ImageMagick
# (import, convert), Tk (wish: it holds the picture on the clipboard for the paste) and sqlite3,
# all installed by scripts/install-deps.sh. Not run by CI.
# Pictures: e2e-client1.png and e2e-client2.png (both windows after the exchange),
# e2e-client2-unread.png (Bob's window with Alice's messages not yet read), e2e-received-file.png
# (Bob's bubble of Alice's file, received) and e2e-client1-reopened.png, e2e-client2-reopened.png
# (both windows after the restart), e2e-room.png (both in the demo room); Alice also loads the
# sample conversation's older messages up to its first and pages its history panel (three pages).
# Exits 0 when every step and check went well; its X server, the run and the temporary folder
# (which holds the run's folder) end with it on every way out.
#   scripts/demo-chat.sh [OUTDIR]     pictures into OUTDIR (default build/run/pictures)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/run/pictures}
scripts/install-deps.sh
for tool in Xvfb xdotool import convert wish sqlite3; do
  command -v "$tool" >/dev/null || { echo "demo-chat.sh: $tool is missing" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
# the run's folder: the clients' and the service's state of this run only
rundir="$work/run"
export VT_RUN_DIR="$rundir"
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
# A step that cannot go on ends the run, with a picture of each client's window as it was.
fail() {
  echo "demo-chat.sh: $*" >&2
  local i
  for i in 1 2; do
    [[ -n ${mains[i]:-} ]] && import -window "${mains[i]}" "$out/failed-client$i.png" 2>/dev/null
  done
  exit 1
}
failures=0
# check WHAT COMMAND...: one check of the outcome, counted; the run goes on after a failed one.
check() {
  local what=$1
  shift
  if "$@" >"$work/check.out" 2>&1; then
    echo "demo-chat.sh: ok: $what"
  else
    echo "demo-chat.sh: FAILED: $what ($(tr '\n' ' ' <"$work/check.out"))" >&2
    failures=$((failures + 1))
  fi
}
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
# The process of client i of this checkout (other checkouts may run their demos too).
client_pid() {
  local p
  for p in $(pgrep -f "bin/veltis -s"); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "XDG_DATA_HOME=$rundir/client$1/data" &&
      { echo "$p"; return 0; }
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
# Each client answers its test driver under a name of its own (run.sh adds -1 and -2).
export VT_DRIVER_SOCKET="demo-chat-$$"
drive() { local i=$1; shift; build/bin/veltis-demo-drive "$VT_DRIVER_SOCKET-$i" "$@"; }
# Clicks a control of client i's main window where the pointer finds it.
click_control() {
  local state
  state=$(drive "$1" state VeltisMAINWND "$2") || return 1
  read -r _ _ _ _ l t r b <<<"$state"
  click $((xs[$1] + (l + r) / 2)) $((ys[$1] + (t + b) / 2))
}
store() { echo "$rundir/client$1/data/Veltis/${nodes[$1 - 1]}/Veltis.db"; }
# query DB SQL [SECONDS]: true when the query's one value is 1 (within the seconds: the client
# writes some of its rows a moment later)
query() {
  local n
  for n in $(seq 0 $((${3:-0} * 5))); do
    [[ $(sqlite3 "$1" "$2" 2>/dev/null) == 1 ]] && return 0
    ((n < ${3:-0} * 5)) && sleep 0.2
  done
  return 1
}

accounts=(13800000001 13800000002)
passwords=(veltis1 veltis2)
names=(alice bob)
nodes=(1001 1002)
mains=()
xs=()
ys=()

# Starts run.sh 2 and signs both clients in; client i (1, 2) sits at left edge x = (i - 1) * 960,
# its login window first at x + 100.
start_and_sign_in() {
  setsid scripts/run.sh 2 >>"$work/run.log" 2>&1 &
  run=$!
  for _ in $(seq 3000); do
    [[ $(xdotool search --onlyvisible --name '登录Veltis' 2>/dev/null | wc -l) -ge 2 ]] && break
    kill -0 "$run" 2>/dev/null || { cat "$work/run.log" >&2; fail "run.sh ended"; }
    sleep 0.2
  done
  sleep 1.5
  local i pid w x main
  # both login windows to their places first: one may open over the other
  for i in 1 2; do
    pid=$(client_pid "$i") || fail "client $i did not start"
    w=$(wait_window '登录Veltis' "$pid") || fail "no login window of client $i"
    xdotool windowmove "$w" $(((i - 1) * 960 + 100)) 100
  done
  sleep 0.5
  for i in 1 2; do
    pid=$(client_pid "$i")
    x=$(((i - 1) * 960))
    step "signing in as ${accounts[i - 1]}"
    click $((x + 250)) 274; xdotool key ctrl+a BackSpace; type_text "${accounts[i - 1]}"
    click $((x + 250)) 322; xdotool key ctrl+a BackSpace; type_text "${passwords[i - 1]}"
    click $((x + 270)) 453
    # the main window is titled with the account until the own name has come (xdotool matches
    # titles without regard to case)
    main=$(wait_window "^(${accounts[i - 1]}|${names[i - 1]})\$" "$pid") || fail "client $i did not sign in"
    xdotool windowmove "$main" "$x" 0
    mains[i]=$main
    xs[i]=$x
    ys[i]=0
    drive "$i" wait-control VeltisMAINWND userStatus 60 >/dev/null || fail "client $i answers no driver"
  done
  sleep 3
}

# Ends the clients and the service (run.sh's group) and waits for them.
stop_run() {
  kill -- -"$run" 2>/dev/null || true
  wait "$run" 2>/dev/null || true
  run=
  for _ in $(seq 100); do
    client_pid 1 >/dev/null || client_pid 2 >/dev/null || break
    sleep 0.2
  done
}

# The ids of the open conversation's messages on client i, one a line.
message_ids() { drive "$1" names VeltisMAINWND richeditOutputMsg | grep -E '^[0-9A-F]{32}$' || true; }

# The message element of client i's open conversation whose file is named so, within the seconds.
file_bubble() { drive "$1" find VeltisMAINWND richeditOutputMsg fileinfo "$2" "${3:-0}"; }

step "building and starting the demo (scripts/run.sh 2)"
start_and_sign_in

pictures=()
for i in 1 2; do
  convert -size 200x120 gradient:'#3aa7a0-#f6d365' -gravity center -font DejaVu-Sans -fill white \
    -pointsize 20 -annotate 0 "picture of ${names[i - 1]}" "$work/picture-$i.png"
  pictures+=("$work/picture-$i.png")
done
# Each one's conversation with the other, named by the peer's JID in the session list.
peers=(1002@z 1001@z)
for i in 1 2; do
  x=$(((i - 1) * 960))
  if ((i == 2)); then
    sleep 2
    # before Bob opens it: Alice's three messages wait in his list with their badges
    import -window "${mains[2]}" "$out/e2e-client2-unread.png"
  fi
  step "${names[i - 1]} opens the conversation and sends a text, a face and a picture"
  click_control "$i" "${peers[i - 1]}" || fail "no conversation to open"
  click_control "$i" richeditInputMsg || fail "no input"
  type_text "Hello from ${names[i - 1]}"
  click_control "$i" btnSend || fail "no send button"
  click_control "$i" btnFace || fail "no face button"
  wait_window VeltisFACESELDLG >/dev/null || fail "no face chooser"
  click $((x + 336 + 40 + 28 * i)) 470
  type_text " a face from ${names[i - 1]}"
  click_control "$i" btnSend || fail "no send button"
  click_control "$i" richeditInputMsg || fail "no input"
  paste_picture "${pictures[i - 1]}"
  type_text " a picture from ${names[i - 1]}"
  click_control "$i" btnSend || fail "no send button"
  sleep 3
done
sleep 4
for i in 1 2; do
  import -window "${mains[i]}" "$out/e2e-client$i.png"
done

# A file each way: the file button's menu, "发送本地文件", the file dialog; the file is offered peer
# to peer ("在线文件"), the receiver accepts it from the row its transfer panel shows and gets its
# bubble.
files=()
stamp=$(date +%H%M%S)  # names of this run's own: the stores keep those of earlier runs
for i in 1 2; do
  files[i]="notes-from-${names[i - 1]}-$stamp.txt"
  printf 'a file from %s\n' "${names[i - 1]}" >"$work/${files[i]}"
done
for i in 1 2; do
  j=$((3 - i))
  step "${names[i - 1]} sends ${files[i]} through the file dialog"
  click_control "$i" btnSendFile || fail "no file button"
  drive "$i" wait-shown VeltisSendFileMenu f0 10 >/dev/null || fail "no send-file menu"
  drive "$i" click VeltisSendFileMenu f0 >/dev/null || fail "no local-file row"
  dialog=$(wait_window '^打开$' "$(client_pid "$i")") || fail "no file dialog"
  # the file name field has the dialog's focus once it is up
  sleep 1
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  type_text "$work/${files[i]}"
  xdotool key Return
  step "${names[j - 1]} receives it from the transfer panel"
  drive "$j" wait-shown VeltisMAINWND FileTrans_btnSave 30 >/dev/null || fail "no row of ${files[i]}"
  click_control "$j" FileTrans_btnSave || fail "no receive button"
  bubble=$(file_bubble "$j" "${files[i]}" 20) || bubble=
  check "${names[j - 1]} has the bubble of ${files[i]}" test -n "$bubble"
  [[ -n $bubble ]] && check "${names[j - 1]}'s bubble says received" \
    drive "$j" wait-text VeltisMAINWND "$bubble/chat_filetrans_prompt" 已接收 30
  # received peer to peer, and the saved file is the one sent
  check "${names[j - 1]} saved ${files[i]} received peer to peer" query "$(store "$j")" \
    "select count(*) = 1 from message where contenttype = 64 and msgstate = 1 and content like \
     '%/FileRecv/${files[i]}%' and readfile('$rundir/client$j/data/Veltis/${nodes[j - 1]}/FileRecv/${files[i]}') \
     = readfile('$work/${files[i]}')" 10
  if ((j == 2)) && [[ -n $bubble ]]; then
    drive 2 grab VeltisMAINWND "$out/e2e-received-file.png" "$bubble" ||
      echo "demo-chat.sh: no picture of the received file" >&2
  fi
done
sleep 2
# what the reopened conversations must show again
declare -A before
for i in 1 2; do
  before[$i]=$(message_ids "$i")
  check "client $i shows the conversation before the restart" test -n "${before[$i]}"
done

step "ending both clients and the service, and starting them again"
stop_run
start_and_sign_in
for i in 1 2; do
  # all of it was read before the restart: once the list has synchronised (its newest message on
  # the service is Bob's picture: the files went peer to peer), no badge in the list or on the window
  check "${names[i - 1]}'s list shows the conversation's newest message" \
    drive "$i" wait-text VeltisMAINWND "${peers[i - 1]}/message" "[图片] a picture from bob" 30
  check "${names[i - 1]}: no unread badge on the conversation" \
    drive "$i" wait-hidden VeltisMAINWND "${peers[i - 1]}/unreadMsgNum" 5
  # the school's notice, which the service sends each account a little after it signs in (the same
  # message each run: unread again), is read as a user would
  check "${names[i - 1]}'s list shows the school's notice" \
    drive "$i" wait-text VeltisMAINWND 8001@schnotice.z/message "本周六的钢琴课改到下午两点" 30
  click_control "$i" 8001@schnotice.z || fail "no school notice to open"
  check "${names[i - 1]}: the school's notice read" \
    drive "$i" wait-hidden VeltisMAINWND 8001@schnotice.z/unreadMsgNum 10
  check "${names[i - 1]}: no unread badge on the window" drive "$i" wait-hidden VeltisMAINWND unreadBadge 5
  check "${names[i - 1]}'s store: nothing unread" \
    query "$(store "$i")" "select count(*) = 0 from session where unreadcount > 0"
done

# The reopened conversation of client i: every message of before the restart, both file bubbles
# with their states, painted as the newest text is; both files in the store.
check_reopened() {
  local i=$1 id k bubble newest_text db state
  step "${names[i - 1]} reopens the conversation"
  click_control "$i" "${peers[i - 1]}" || fail "no conversation to open"
  for id in ${before[$i]}; do
    check "${names[i - 1]}'s reopened conversation holds $id" drive "$i" wait-control VeltisMAINWND "$id" 20
  done
  for k in 1 2; do
    bubble=$(file_bubble "$i" "${files[k]}" 20) || bubble=
    check "${names[i - 1]}'s reopened conversation has the bubble of ${files[k]}" test -n "$bubble"
    [[ -z $bubble ]] && continue
    if ((k == i)); then
      check "${names[i - 1]}'s bubble of ${files[k]} says sent" \
        drive "$i" wait-text VeltisMAINWND "$bubble/chat_filetrans_prompt" 发送成功 10
    else
      check "${names[i - 1]}'s bubble of ${files[k]} says received" \
        drive "$i" wait-text VeltisMAINWND "$bubble/chat_filetrans_prompt" 已接收 10
    fi
    check "${names[i - 1]}'s bubble of ${files[k]} is painted" drive "$i" ink VeltisMAINWND "$bubble/fileinfo" 20
  done
  newest_text=
  for id in $(message_ids "$i"); do
    drive "$i" state VeltisMAINWND "$id/chatcontent" >/dev/null 2>&1 && newest_text=$id
  done
  check "${names[i - 1]}'s reopened conversation shows a text" test -n "$newest_text"
  [[ -n $newest_text ]] &&
    check "${names[i - 1]}'s newest text is painted" drive "$i" ink VeltisMAINWND "$newest_text/chatcontent" 20
  db=$(store "$i")
  for k in 1 2; do
    state=$((k == i ? 3 : 1))
    check "${names[i - 1]}'s store: ${files[k]} in state $state" \
      query "$db" "select count(*) = 1 from message where contenttype = 64 and msgstate = $state and content like '%${files[k]}%'"
  done
  return 0
}

check_reopened 1
# a text that comes after the restart waits on Bob's badges until he opens the conversation
step "alice sends a text bob has not read yet"
click_control 1 richeditInputMsg || fail "no input"
type_text "after the restart"
click_control 1 btnSend || fail "no send button"
check "bob's list shows the new text" drive 2 wait-text VeltisMAINWND 1001@z/message "after the restart" 30
check "bob's conversation badge reads 1" drive 2 wait-text VeltisMAINWND 1001@z/unreadMsgNum 1 10
check "bob's window badge reads 1" drive 2 wait-text VeltisMAINWND unreadBadge 1 10
check "bob's conversation badge is painted red" drive 2 red VeltisMAINWND 1001@z/unreadMsgNum 20
check "bob's window badge is painted red" drive 2 red VeltisMAINWND unreadBadge 20
check "bob's store: the conversation has one unread" \
  query "$(store 2)" "select count(*) = 1 from session where jid = '1001@z' and unreadcount = 1" 10
check_reopened 2
check "bob's conversation badge goes once read" drive 2 wait-hidden VeltisMAINWND 1001@z/unreadMsgNum 10
check "bob's window badge goes once read" drive 2 wait-hidden VeltisMAINWND unreadBadge 10
check "bob's store: read once opened" \
  query "$(store 2)" "select count(*) = 1 from session where jid = '1001@z' and unreadcount = 0" 10
sleep 2
for i in 1 2; do
  import -window "${mains[i]}" "$out/e2e-client$i-reopened.png"
done

# The sample conversation: Alice's reopened page holds its newest messages; "查看更多消息" at the
# top of the list brings older ones until the first, and the history panel then has three pages.
step "alice loads the sample conversation's older messages up to its first"
click_control 1 1002@z || fail "no conversation to open"
whole="select count(distinct sequence) = max(sequence) and max(sequence) > 100 from message where \
  conversationid = '1002@z' and sequence > 0"
for _ in $(seq 10); do
  query "$(store 1)" "$whole" && break
  # the row stands above the first message: the list scrolled to its top
  state=$(drive 1 state VeltisMAINWND richeditOutputMsg) || fail "no message list"
  read -r _ _ _ _ l t r b <<<"$state"
  xdotool mousemove $((xs[1] + (l + r) / 2)) $((ys[1] + (t + b) / 2))
  xdotool click --repeat 100 --delay 5 4
  click_control 1 loadMoreMsgBtn || fail "no older-messages row"
  sleep 2
done
check "alice's store holds the sample conversation whole" query "$(store 1)" "$whole"
click_control 1 HistoricRecordsOpt || fail "no history option"
check "alice's history panel shows the last of three pages" drive 1 wait-text VeltisMAINWND labelPageInfo 3/3 10
click_control 1 btnPrev || fail "no previous-page button"
check "alice's history panel goes back to page 2 of 3" drive 1 wait-text VeltisMAINWND labelPageInfo 2/3 10
click_control 1 closeHistoryRecord || fail "no close of the history panel"

# The demo room: Alice opens it from its page on the organisation tab ("发消息"), Bob from his
# session list once her text came; each one's text is in the other's conversation.
room=demo-room@conference.z
room_texts=("hello room from alice $stamp" "hello room from bob $stamp")
step "alice opens the demo room from its page and writes in it"
click_control 1 group || fail "no organisation tab"
click_control 1 "$room" || fail "no row of the demo room"
drive 1 wait-shown VeltisMAINWND MUCSendMsgBtn 10 >/dev/null || fail "no room page"
click_control 1 MUCSendMsgBtn || fail "no 发消息 on the room page"
check "alice: the room's conversation opens on the message tab" \
  drive 1 wait-text VeltisMAINWND chatDialogTitle 演示群 10
click_control 1 richeditInputMsg || fail "no input in the room"
type_text "${room_texts[0]}"
click_control 1 btnSend || fail "no send button in the room"
check "bob's list shows alice's text in the room" \
  drive 2 wait-text VeltisMAINWND "$room/message" "Alice：${room_texts[0]}" 30
step "bob opens the room and answers"
click_control 2 "$room" || fail "bob has no session of the room"
check "bob's room conversation holds alice's text" \
  drive 2 find VeltisMAINWND richeditOutputMsg chatcontent "${room_texts[0]}" 20
click_control 2 richeditInputMsg || fail "no input in bob's room"
type_text "${room_texts[1]}"
click_control 2 btnSend || fail "no send button in bob's room"
check "alice's room conversation holds bob's text" \
  drive 1 find VeltisMAINWND richeditOutputMsg chatcontent "${room_texts[1]}" 30
check "bob's store: both texts in the room" query "$(store 2)" \
  "select count(*) = 2 from message where conversationid = '$room' and (content like '%${room_texts[0]}%' \
   or content like '%${room_texts[1]}%')" 10
sleep 2
import -window root -crop 1920x640+0+0 "$out/e2e-room.png" 2>/dev/null || echo "demo-chat.sh: no picture of the room" >&2
step "pictures in $out"
((failures == 0)) || fail "$failures checks failed"
step "all checks passed"
