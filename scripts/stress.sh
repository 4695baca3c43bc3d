#!/usr/bin/env bash
# Runs test programs again and again on two cores with four busy loops beside them, the way a loaded
# CI machine runs them, and prints a table: how often each test ran and failed. Uses the build of
# scripts/test.sh (build-test/; VT_BUILD_DIR for another); the output of every round with a failure
# is kept in <build>/stress/<program>.<round>.log.
#   scripts/stress.sh [-n runs] [-j jobs] [-c cores] [program ...]    e.g. scripts/stress.sh -n 5 carvolink logic
# A program is a test program's prefix in ctest (carvolink for carvolink.*), or one of its suites
# (logic.GxClientTest); every program when none is named. The two cores are 0,1 unless -c names
# others (slices of the table run side by side on a shared machine).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=20
jobs=2
cores=0,1
while getopts "n:j:c:" opt; do
  case $opt in
  n) runs=$OPTARG ;;
  j) jobs=$OPTARG ;;
  c) cores=$OPTARG ;;
  *)
    sed -n '2,9s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
  esac
done
shift $((OPTIND - 1))

build=${VT_BUILD_DIR:-build-test}
if [[ ! -f $build/CTestTestfile.cmake ]]; then
  echo "stress.sh: no test build in $build (scripts/test.sh makes it)" >&2
  exit 2
fi
source scripts/test-env.sh

programs=("$@")
if ((${#programs[@]} == 0)); then
  mapfile -t programs < <(cd "$build" && xvfb-run -a ctest -N 2>/dev/null | sed -n 's/^ *Test *#[0-9]*: \([^.]*\)\..*/\1/p' | sort -u)
fi

busy=()
stop_busy() {
  for pid in "${busy[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
}
trap stop_busy EXIT
trap 'exit 143' TERM INT HUP
for _ in 1 2 3 4; do
  taskset -c "$cores" bash -c 'while :; do :; done' &
  busy+=("$!")
done

out=$build/stress
# a slice of its own on other cores keeps its files apart
[[ $cores == 0,1 ]] || out=$out/cores-${cores//,/-}
mkdir -p "$out"
declare -A ran failed
order=()
SECONDS=0
for program in "${programs[@]}"; do
  for ((round = 1; round <= runs; round++)); do
    junit=$PWD/$out/$program.junit.xml
    log=$out/$program.$round.log
    rm -f "$junit"
    (cd "$build" && taskset -c "$cores" xvfb-run -a -s "-screen 0 1920x1080x24" \
      ctest -R "^$program\\." -j"$jobs" --output-on-failure --output-junit "$junit") >"$log" 2>&1 || true
    if [[ ! -s $junit ]]; then
      echo "stress.sh: $program round $round ran no test (see $log)" >&2
      ran["$program (no run)"]=$((${ran["$program (no run)"]:-0} + 1))
      failed["$program (no run)"]=$((${failed["$program (no run)"]:-0} + 1))
      order+=("$program (no run)")
      continue
    fi
    any=0
    while IFS=$'\t' read -r name status; do
      [[ -v "ran[$name]" ]] || order+=("$name")
      ran[$name]=$((${ran[$name]:-0} + 1))
      if [[ $status == fail ]]; then
        failed[$name]=$((${failed[$name]:-0} + 1))
        any=1
      fi
    done < <(sed -n 's/.*<testcase name="\([^"]*\)".* status="\([a-z]*\)".*/\1\t\2/p' "$junit")
    ((any)) || rm -f "$log"
    echo "stress.sh: $program round $round/$runs done (${SECONDS}s)" >&2
  done
done

# A row for each program, then one for each test that failed at least once.
printf '%-100s %6s %9s\n' test runs failures
mapfile -t names < <(printf '%s\n' "${order[@]}" | sort -u)
bad=0
for program in "${programs[@]}"; do
  tests=0 runsum=0 failsum=0
  for name in "${names[@]}"; do
    [[ $name == "$program."* || $name == "$program (no run)" ]] || continue
    tests=$((tests + 1))
    runsum=$((runsum + ${ran[$name]}))
    failsum=$((failsum + ${failed[$name]:-0}))
  done
  printf '%-100s %6d %9d\n' "$program ($tests tests)" "$runsum" "$failsum"
  for name in "${names[@]}"; do
    if [[ ($name == "$program."* || $name == "$program (no run)") && ${failed[$name]:-0} -gt 0 ]]; then
      bad=$((bad + 1))
      printf '%-100s %6d %9d\n' "  $name" "${ran[$name]}" "${failed[$name]}"
    fi
  done
done
echo "stress.sh: $runs rounds on cores $cores beside 4 busy loops, ctest -j$jobs, ${SECONDS}s;" \
  "$bad tests failed at least once (logs in $out)"
((bad == 0))
