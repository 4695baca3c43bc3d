#!/usr/bin/env bash
# The meeting demo's start (scripts/run.sh meeting) in a copy of the program folder: the launcher
# loads Confera with the demo's meeting script, the engine starts, the login dialog logs in, and a
# SIGTERM leaves the meeting through the steps after the event loop with exit code 0. The plug-in
# finds its translations, style sheet and resource file in Res/, and Qt reports nothing wrong.
#   meeting_run_test.sh <program folder> <meeting script>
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
  echo "meeting_run_test: $*" >&2
  cat "$app/out" "$app/log/launchet.log" >&2 2>/dev/null
  exit 1
}

cp "$bin/launchet" "$bin/launchet.strings" "$bin"/*.so* "$app/" || fail "cannot copy the programs"
# a runtime folder of its own: the plug-in's one-instance check must not meet another test's meeting
mkdir -m 700 "$app/runtime" || fail "cannot make the runtime folder"
export XDG_RUNTIME_DIR="$app/runtime"
cp -r "$bin/Res" "$app/" || fail "cannot copy the program folder's Res/"
protocol=$(sed -n 's/^1013=//p' "$app/launchet.strings")
meeting=$(sed -n 's/^meeting \([0-9]*\).*/\1/p' "$script")
command="$protocol:$(printf -- '-MEETTYPE=MAIN\n-MEET=%s' "$meeting" | base64 -w0)"
PLENOVA_SCRIPT="$script" "$app/launchet" "$command" >"$app/out" 2>&1 &
pid=$!

# Confera logs its run line (with the meeting id) into the launcher's log before it starts the
# engine; a leave request from then on waits in its pipe for the event loop.
log="$app/log/launchet.log"
for _ in $(seq 600); do
  grep -q "conferenceID:$meeting;" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the launcher ended before the meeting started"
  sleep 0.05
done
grep -q "conferenceID:$meeting;" "$log" || fail "the meeting did not start within 30 s"
# The login dialog logs in with the script's meeting and logs the run line again; the main dialog
# then shows.
logged_in() { (( $(grep -c "conferenceID:$meeting;" "$log" 2>/dev/null) >= 2 )); }
for _ in $(seq 600); do
  logged_in && break
  kill -0 "$pid" 2>/dev/null || fail "the launcher ended before the login"
  sleep 0.05
done
logged_in || fail "no login within 30 s"
kill -TERM "$pid"
code=
for _ in $(seq 600); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    code=$?
    break
  fi
  sleep 0.05
done
[[ -n $code ]] || fail "the meeting did not end within 30 s of SIGTERM"
pid=
[[ $code == 0 ]] || fail "exit code $code, not 0"
for line in "signal 15: leaving the meeting" "meeting dialog closed!" "exit 0"; do
  grep -qF "$line" "$log" || fail "no \"$line\" in the log"
done
! grep -q "Plenova init failure" "$log" || fail "the engine did not start with the script"
for line in "QTranslator load" "registerResource Err!" "load prv rcc Err!"; do
  ! grep -qF "$line" "$log" || fail "\"$line\" in the log: Res/ lacks a file the plug-in loads"
done
for line in "QCssParser" "Could not parse" "XCB error"; do
  ! grep -qF "$line" "$app/out" || fail "Qt reports \"$line\""
done
echo "meeting_run_test: started meeting $meeting and left it"
