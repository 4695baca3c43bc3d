#!/usr/bin/env bash
# scripts/demo-chat.sh on its ways out, with stand-ins for run.sh (two idle "clients" in the run
# folder the script names, and run.sh's own way out: 130 when stopped), for the X tools, the clients' driver (every client answers as a
# client whose checks pass) and sqlite3, on a real Xvfb: whether it ends well, fails or is stopped,
# it exits with its own status and leaves no X server, client or temporary folder.
#   demo_chat_test.sh SOURCE_DIR
set -uo pipefail
src=$1
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
failures=0
check() {  # check WHAT CONDITION...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}

stand_ins() {  # stand_ins ROOT STUBS
  local root=$1 stubs=$2
  mkdir -p "$root/scripts" "$stubs"
  cp "$src/scripts/demo-chat.sh" "$root/scripts/"
  printf '#!/usr/bin/env bash\nexit 0\n' >"$root/scripts/install-deps.sh"
  cat >"$root/scripts/run.sh" <<'RUN'
#!/usr/bin/env bash
echo "${DISPLAY#:}" >"$STATE/display"
[[ $CASE == run-fails ]] && exit 3
pids=()
for i in 1 2; do
  XDG_DATA_HOME="$VT_RUN_DIR/client$i/data" bash -c 'exec -a "bin/veltis -s 127.0.0.1:1" sleep 300' &
  pids+=($!)
done
printf '%s\n' "${pids[@]}" >"$STATE/clients.part"
mv "$STATE/clients.part" "$STATE/clients"
trap 'kill "${pids[@]}" 2>/dev/null' EXIT
trap 'exit 130' INT TERM
wait
RUN
  # windows are found (unless none should be) and every other call succeeds
  cat >"$stubs/xdotool" <<'XDO'
#!/usr/bin/env bash
[[ $1 == search && $CASE != no-windows ]] && printf '101\n102\n'
exit 0
XDO
  printf '#!/usr/bin/env bash\npgrep_out="$STATE/clients"\n[[ -s $pgrep_out ]] && cat "$pgrep_out"\n' >"$stubs/pgrep"
  # the driver: controls show, texts are what is waited for, the painted checks pass, a find and
  # the names give one message, a grab is a file
  mkdir -p "$root/build/bin"
  cat >"$root/build/bin/veltis-demo-drive" <<'DRIVE'
#!/usr/bin/env bash
case $2 in
  state) echo "1 1 0 0 0 0 10 10" ;;
  names | find) echo 0123456789ABCDEF0123456789ABCDEF ;;
  ink | red) echo 100 ;;
  grab) touch "$4" ;;
esac
exit 0
DRIVE
  printf '#!/usr/bin/env bash\necho 1\n' >"$stubs/sqlite3"
  printf '#!/usr/bin/env bash\ntouch "${@: -1}"\n' >"$stubs/import"
  printf '#!/usr/bin/env bash\ntouch "${@: -1}"\n' >"$stubs/convert"
  printf '#!/usr/bin/env bash\nexec sleep 60\n' >"$stubs/wish"
  chmod +x "$root/scripts/"*.sh "$stubs/"* "$root/build/bin/veltis-demo-drive"
}

# True once the process has ended (a zombie whose parent went away counts), within 5 s of the
# signal it got.
gone() {
  for _ in $(seq 100); do
    [[ ! -e /proc/$1 ]] && return 0
    [[ $(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) == Z ]] && return 0
    sleep 0.05
  done
  return 1
}

# case, expected status
for c in "done 0" "run-fails 1" "stopped 143"; do
  read -r name expected <<<"$c"
  echo "== $name"
  dir="$top/$name"
  root="$dir/root" stubs="$dir/stubs"
  export STATE="$dir/state" CASE=$name
  mkdir -p "$STATE" "$dir/tmp"
  stand_ins "$root" "$stubs"
  TMPDIR="$dir/tmp" PATH="$stubs:$PATH" setsid "$root/scripts/demo-chat.sh" "$dir/pictures" \
    >"$dir/out.log" 2>&1 &
  script=$!
  if [[ $name == stopped ]]; then
    # stopped while it waits for the login windows
    for _ in $(seq 600); do [[ -s $STATE/clients ]] && break; sleep 0.05; done
    kill -TERM "$script"
  fi
  wait "$script"
  status=$?
  check "$name: status $expected (got $status)" test "$status" -eq "$expected" ||
    cat "$dir/out.log" >&2
  display=$(cat "$STATE/display" 2>/dev/null)
  check "$name: its X server ran" test -n "$display"
  check "$name: its X server is gone" test ! -e "/tmp/.X$display-lock"
  if [[ -s $STATE/clients ]]; then
    while read -r p; do
      check "$name: client $p is gone" gone "$p"
    done <"$STATE/clients"
  fi
  check "$name: no temporary folder left" test -z "$(ls -A "$dir/tmp")"
  if [[ $name == done ]]; then
    for picture in e2e-client1 e2e-client2 e2e-client2-unread e2e-received-file e2e-client1-reopened \
      e2e-client2-reopened e2e-room; do
      check "done: the picture $picture" test -e "$dir/pictures/$picture.png"
    done
  fi
done
((failures == 0))
