#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (built in build-test/ with the tests: scripts/test-configure.sh;
# what is missing or out of date is built first) each for the given seconds (default 15) from its
# seeds with its dictionary, as many at once as there are cores (FUZZ_JOBS). Fails on a crash,
# sanitizer report, leak, broken property or input slower than 10 s; the input that did it is kept in
# build-test/fuzz/findings/<target>/.
#   scripts/fuzz.sh [seconds] [target ...]     e.g. scripts/fuzz.sh 60 stream finger
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-15}
shift || true

targets=("$@")
if ((${#targets[@]} == 0)); then
  for dir in fuzz/*/; do
    targets+=("$(basename "$dir")")
  done
fi

bash scripts/install-deps.sh

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
SECONDS=0
if ! grep -qs '^VT_FUZZ:BOOL=ON' build-test/CMakeCache.txt; then
  bash scripts/test-configure.sh
fi
cmake --build build-test --target "${targets[@]/#/fuzz_}"
echo "fuzz.sh: built in ${SECONDS}s"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0:suppressions=$PWD/scripts/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan.supp"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
# The code under test logs into the data folder: a folder of the run's own, gone with it, so a long
# run does not fill the user's.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

# One target a core at a time; each writes its own log, read back in the targets' order.
run_one() {
  local name=$1 seconds=$2
  local corpus=build-test/fuzz/corpus/$name findings=build-test/fuzz/findings/$name
  mkdir -p "$corpus" "$findings"
  # The corpus grows in build-test/fuzz/corpus; the seeds are read, never written.
  if build-test/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
      -print_final_stats=1 -dict="fuzz/$name/$name.dict" -artifact_prefix="$findings/" \
      "$corpus" "fuzz/$name/seeds" > "$findings/log.txt" 2>&1; then
    : > "$findings/passed"
  else
    rm -f "$findings/passed"
  fi
}
export -f run_one
SECONDS=0
printf '%s\n' "${targets[@]}" | xargs -P"${FUZZ_JOBS:-$(nproc)}" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seconds"
failed=0
for name in "${targets[@]}"; do
  findings=build-test/fuzz/findings/$name
  if [[ ! -f "$findings/passed" ]]; then
    tail -n 60 "$findings/log.txt"
    echo "fuzz.sh: $name found a fault; its input is in $findings/"
    failed=1
    continue
  fi
  echo "fuzz.sh: $name $(grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$findings/log.txt" | tr '\n' ' ')"
done
echo "fuzz.sh: ran in ${SECONDS}s"
((failed == 0)) || exit 1
echo "fuzz.sh: ${#targets[@]} targets ran without a finding"
