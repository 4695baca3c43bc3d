#!/usr/bin/env bash
# Replays each target's seeds and grown corpus (build-test/fuzz/corpus/<name>, kept by scripts/fuzz.sh)
# once, with libFuzzer's report of the functions the replay reached, and checks the readers that
# fuzz/coverage-goals.txt names for the target: each must be reached by it. Prints a table of the
# goals, each with the targets that reach it, and one of the targets, each with its goals reached
# and the edges its replay covered; exits 1 when a target misses one of its goals. Needs the fuzz
# targets of the test build (scripts/fuzz.sh builds them; scripts/fuzz.sh 0 only builds and runs nothing long).
#   fuzz/coverage.sh [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."

targets=("$@")
if ((${#targets[@]} == 0)); then
  for dir in fuzz/*/; do
    targets+=("$(basename "$dir")")
  done
fi

export ASAN_OPTIONS="detect_leaks=0:suppressions=$PWD/scripts/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:suppressions=$PWD/scripts/ubsan.supp"
export QT_QPA_PLATFORM=offscreen
# The code under test logs into the data folder: one of the replay's own, gone with it.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

out=build-test/fuzz/coverage
mkdir -p "$out"
replay_one() {
  local name=$1 out=$2
  local corpus=build-test/fuzz/corpus/$name
  mkdir -p "$corpus"
  build-test/fuzz/fuzz_"$name" -runs=0 -print_coverage=1 -timeout=10 -rss_limit_mb=2560 \
    "$corpus" "fuzz/$name/seeds" > "$out/$name.log" 2>&1 || true
  sed -n 's/^COVERED_FUNC: hits: [0-9]* edges: [0-9]*\/[0-9]* //p' "$out/$name.log" > "$out/$name.txt"
}
export -f replay_one
printf '%s\n' "${targets[@]}" | xargs -P"${FUZZ_JOBS:-$(nproc)}" -I{} bash -c 'replay_one "$1" "$2"' _ {} "$out"

missing=0
declare -A goals=() reachedGoals=()
echo '| goal | target | targets reaching it |'
echo '|---|---|---|'
while read -r target goal; do
  [[ -z $target || $target == \#* ]] && continue
  [[ " ${targets[*]} " == *" $target "* ]] || continue
  reached=()
  for name in "${targets[@]}"; do
    grep -qF -- "$goal" "$out/$name.txt" && reached+=("$name")
  done
  goals[$target]=$((${goals[$target]:-0} + 1))
  if grep -qF -- "$goal" "$out/$target.txt"; then
    reachedGoals[$target]=$((${reachedGoals[$target]:-0} + 1))
  else
    missing=$((missing + 1))
  fi
  printf '| `%s` | %s | %s |\n' "$goal" "$target" "${reached[*]:-none}"
done < fuzz/coverage-goals.txt
echo
echo '| target | goals reached | edges covered |'
echo '|---|---|---|'
for name in "${targets[@]}"; do
  edges=$(sed -n 's/^#[0-9]*[[:space:]]*DONE *cov: \([0-9]*\).*/\1/p' "$out/$name.log" | tail -n 1)
  printf '| %s | %s/%s | %s |\n' "$name" "${reachedGoals[$name]:-0}" "${goals[$name]:-0}" "${edges:-?}"
done
((missing == 0)) || { echo "coverage.sh: $missing goals not reached by their target"; exit 1; }
echo "coverage.sh: every target reached the readers of fuzz/coverage-goals.txt named for it"
