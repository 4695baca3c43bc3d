#!/usr/bin/env bash
# Installs what is missing, builds the client and the demo service into build/ (RelWithDebInfo),
# starts the demo service and a demo projection box on 127.0.0.1 and the client pointed at both;
# they stop when the client exits. The box shows what the client projects to it (main menu, "屏幕投影";
# the connection code, asked for while another client holds the box, is printed).
#   scripts/run.sh        one client
#   scripts/run.sh 2      two clients side by side (sign in with both demo accounts and chat)
#   scripts/run.sh meeting  the launcher starts the meeting plug-in Confera on the meeting engine
#                         stand-in, which plays testing/demo/meeting.txt; Ctrl-C leaves the meeting
#                         (its media file starts the live layout's play list)
#   scripts/run.sh manager  the launcher starts the management client Moderon ("MEETMGR") on its
#                         engine stand-in, which plays testing/demo/manager.txt (an account, five
#                         lives); entering a live starts Confera
#   scripts/run.sh update   the launcher's updater: a demo installation of version 1.0.0.0 (made
#                         afresh in build/run/update/install/) asks the demo update server on
#                         127.0.0.1 for its version, downloads, checks and installs 1.0.1.0 and
#                         starts the management client of the new version (its 关于 shows 1.0.1.0)
# Each client keeps its settings and data under build/run/clientN/ (not in your home folder), and
# the clients share the runtime folder build/run/runtime/; the service keeps its history and ports
# under build/run/service/ (delete build/run/ to start afresh). VT_RUN_DIR names another folder for
# all of it (scripts/demo-chat.sh runs on one of its own).
set -euo pipefail
cd "$(dirname "$0")/.."

# Waits until the demo program started as pid has written its ports file (what: its name).
wait_for_ports() {
  local file=$1 pid=$2 what=$3
  for _ in $(seq 100); do
    [[ -s $file ]] && return 0
    kill -0 "$pid" 2>/dev/null || { echo "run.sh: the $what did not start" >&2; exit 1; }
    sleep 0.1
  done
}

if [[ ${1:-} == meeting ]]; then
  scripts/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target launchet confera plenova
  script="$PWD/testing/demo/meeting.txt"
  # The launcher's command for a meeting: its URL protocol (string 1013) and the Base64 of the
  # start-up lines; Confera keeps its settings (UserCfg.ini) and logs (log/) beside the launcher.
  protocol=$(sed -n 's/^1013=//p' build/bin/launchet.strings)
  meeting=$(sed -n 's/^meeting \([0-9]*\).*/\1/p' "$script")
  command="$protocol:$(printf -- '-MEETTYPE=MAIN\n-MEET=%s' "$meeting" | base64 -w0)"
  # The script's media files start the play list (MediaList.ini beside the launcher) unless it
  # exists; its picture is there for the live canvas.
  media=()
  while read -r file; do
    [[ $file == /* ]] || file="$PWD/testing/demo/$file"
    media+=("$file")
  done < <(sed -n 's/^media  *//p' "$script")
  if [[ ! -e build/bin/MediaList.ini && ${#media[@]} -gt 0 ]]; then
    {
      echo "[Media]"
      echo "Amount=${#media[@]}"
      for i in "${!media[@]}"; do echo "$i=${media[$i]}"; done
    } > build/bin/MediaList.ini
  fi
  sed -n 's/^picture  *//p' "$script" | while read -r file; do
    [[ $file == /* ]] || file="$PWD/testing/demo/$file"
    echo "run.sh: a picture for the live canvas: $file"
  done
  echo "run.sh: meeting $meeting; Ctrl-C leaves it"
  PLENOVA_SCRIPT="$script" exec build/bin/launchet "$command"
fi

if [[ ${1:-} == manager ]]; then
  scripts/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target launchet moderon plenovamgr confera plenova
  # The management client on its engine stand-in, which plays testing/demo/manager.txt; an entered
  # live starts the meeting plug-in on testing/demo/meeting.txt. Settings (UserCfg.ini) and logs
  # (log/) stay beside the launcher.
  account=$(sed -n 's/^account \([^ ]*\) \([^ ]*\).*/\1 \/ \2/p' testing/demo/manager.txt | head -n1)
  echo "run.sh: log in as $account (the protected live's password is in testing/demo/manager.txt)"
  # The one-instance blocks of the client and of its meetings live in the demo's runtime folder: a
  # meeting running elsewhere on this computer (a test's, another checkout's) never takes the place
  # of an entered live.
  runtime="$PWD/build/run/runtime"
  mkdir -p "$runtime"
  chmod 700 "$runtime"
  XDG_RUNTIME_DIR="$runtime" PLENOVAMGR_SCRIPT="$PWD/testing/demo/manager.txt" \
    PLENOVA_SCRIPT="$PWD/testing/demo/meeting.txt" exec build/bin/launchet
fi

if [[ ${1:-} == update ]]; then
  scripts/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target launchet moderon plenovamgr confera plenova veltis-demo-update
  # The demo installation: the program folder's files linked (copied where links cannot be made),
  # its own settings and the update description of version 1.0.0.0, whose start command the
  # update replaces by the new version's: the launcher, waited for until the management client
  # shows its window (the event "NBMAINIDEL").
  inst=build/run/update/install
  rm -rf "$inst"
  mkdir -p "$inst"
  for file in build/bin/launchet build/bin/launchet.strings build/bin/*.so*; do
    ln "$file" "$inst/" 2>/dev/null || cp "$file" "$inst/"
  done
  cp -rl build/bin/Res "$inst/Res" 2>/dev/null || cp -r build/bin/Res "$inst/Res"
  printf '[VER]\nVer=1.0.0.0\n[MAIN]\nStartCmd="%%APPDIR%%launchet" /WAIT_NBMAINIDEL\n' >"$inst/UpdateInfo.ini"
  printf '[CFG]\nLanguage=zh_CN\n' >"$inst/UserCfg.ini"
  ports=build/run/update/ports
  rm -f "$ports"
  build/bin/veltis-demo-update --ports-file "$ports" &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
  wait_for_ports "$ports" "$server" "demo update server"
  web=$(sed -n 's/^update //p' "$ports")
  [[ -n $web ]] || { echo "run.sh: the demo update server gave no address" >&2; exit 1; }
  # The update command as the management client starts it (the launcher's URL protocol, string
  # 1013, and the Base64 of its lines): the version and the file servers left to the server.
  protocol=$(sed -n 's/^1013=//p' "$inst/launchet.strings")
  param="$protocol:$(printf -- '-MEETTYPE=MEETMGR\n-WEBSVR=%s\n' "$web" | base64 -w0)"
  echo "run.sh: updating $inst from the demo update server at $web"
  runtime="$PWD/build/run/runtime"
  mkdir -p "$runtime"
  chmod 700 "$runtime"
  code=0
  XDG_RUNTIME_DIR="$runtime" PLENOVAMGR_SCRIPT="$PWD/testing/demo/manager.txt" \
    PLENOVA_SCRIPT="$PWD/testing/demo/meeting.txt" "$inst/launchet" -do=update "-param=$param" || code=$?
  if ((code == 0)); then
    account=$(sed -n 's/^account \([^ ]*\) \([^ ]*\).*/\1 \/ \2/p' testing/demo/manager.txt | head -n1)
    echo "run.sh: updated to $(sed -n 's/^Ver=//p' "$inst/UpdateInfo.ini"); the management client of the new" \
      "version runs from $inst (log in as $account; 关于 shows the version, ReleaseNotes.txt came with it)"
  else
    echo "run.sh: the update ended with $code (its log: $inst/log/launchet.log)" >&2
  fi
  exit "$code"
fi

clients=${1:-1}
# the web pages' engine will not start its sandbox for root: as root the demo runs it without one
if [[ $(id -u) -eq 0 ]]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what the run needs: the two programs and the folders copied beside them (data_<name>__<path>;
# not the data store's test program data_tests).
data_targets=$(ninja -C build -t targets all | sed -n 's/^\(data_[A-Za-z0-9_]*__[A-Za-z0-9_]*\): phony$/\1/p')
# shellcheck disable=SC2086
# the picture control, the mention token and the faces are loaded by the chat input at run time
cmake --build build --target veltis veltis-demo-service veltis-demo-box veltis-demo-drive faultmark picvane tagmark face_data $data_targets

run=${VT_RUN_DIR:-build/run}
mkdir -p "$run"
run=$(cd "$run" && pwd)
ports="$run/ports"
rm -f "$ports"
# The service keeps its history and its ports in its folder: a later run numbers messages on after
# the clients' stored ones and listens where a client still running looks for it.
build/bin/veltis-demo-service --ports-file "$ports" --state "$run/service" &
service=$!
boxports="$run/box-ports"
rm -f "$boxports"
build/bin/veltis-demo-box --ports-file "$boxports" &
box=$!
pids=()
stop() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  kill "$service" "$box" 2>/dev/null || true
  wait "$service" "$box" 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT TERM

wait_for_ports "$ports" "$service" "demo service"
lookup=$(sed -n 's/^lookup //p' "$ports")
web=$(sed -n 's/^web //p' "$ports")
link=$(sed -n 's/^link //p' "$ports")
[[ -n $lookup ]] || { echo "run.sh: the demo service gave no port" >&2; exit 1; }
# the meeting core asks the demo's web service for its meeting tokens; the engine stand-in plays
# testing/demo/meeting.txt in every meeting the clients enter, and the clients' stand-ins tell each
# other through the service's link what their members share
sdkweb=${web#http://}
sdkweb=${sdkweb%/}
wait_for_ports "$boxports" "$box" "demo box"
boxsearch=$(sed -n 's/^search //p' "$boxports")
boxtransfer=$(sed -n 's/^transfer //p' "$boxports")
boxcode=$(sed -n 's/^code //p' "$boxports")
[[ -n $boxsearch && -n $boxtransfer ]] || { echo "run.sh: the demo box gave no port" >&2; exit 1; }

# The clients' named locks (one instance, one login per account) live in a runtime folder of the
# demo's own: another client, or a test signed in as a demo account, never blocks a sign-in here.
runtime="$run/runtime"
mkdir -p "$runtime"
chmod 700 "$runtime"
for i in $(seq "$clients"); do
  home="$run/client$i"
  mkdir -p "$home/config" "$home/data" "$home/cache"
  extra=()
  # side by side, each client runs beside the others ("-superpc"), whichever starts first, and
  # keeps its windows in its own column of the screen ("-place i/n")
  ((clients > 1)) && extra=(-superpc -place "$i/$clients")
  # a driver name given to run.sh (scripts/demo-chat.sh's checks) becomes one for each client
  driver=()
  [[ -n ${VT_DRIVER_SOCKET:-} ]] && driver=(VT_DRIVER_SOCKET="$VT_DRIVER_SOCKET-$i")
  env -u VT_DRIVER_SOCKET "${driver[@]}" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$runtime" \
    PLENOVA_SCRIPT="$PWD/testing/demo/meeting.txt" PLENOVA_LINK="127.0.0.1:$link" VT_MEETING_SDK_WEB="$sdkweb" \
    build/bin/veltis -s "127.0.0.1:$lookup" -ms "$web" -box "127.0.0.1:$boxsearch:$boxtransfer" "${extra[@]}" &
  pids+=($!)
done
echo "run.sh: demo accounts 13800000001 / veltis1 and 13800000002 / veltis2; the guest 13800000003 / veltis3"
echo "run.sh: the SMS code of registration, password reset and phone binding is 246810"
echo "run.sh: the demo projection box's connection code is $boxcode"
for p in "${pids[@]}"; do wait "$p" || true; done
