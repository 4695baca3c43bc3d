#!/usr/bin/env bash
# Replays each target's seeds and grown corpus (build-test/fuzz/corpus/<name>, kept by scripts/fuzz.sh)
# once, with libFuzzer's report of the functions the replay reached, and checks the readers named
# in fuzz/coverage-goals.txt: each must be reached by at least one target. Prints, for each goal,
# the targets that reach it; exits 1 when one is reached by none. Needs the fuzz targets of the test
# build (scripts/fuzz.sh builds them; scripts/fuzz.sh 0 only builds and runs nothing long).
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

out=build-test/fuzz/coverage
mkdir -p "$out"
replay_one() {
  local name=$1 out=$2
  local corpus=build-test/fuzz/corpus/$name
  mkdir -p "$corpus"
  build-test/fuzz/fuzz_"$name" -runs=0 -print_coverage=1 -timeout=10 -rss_limit_mb=2560 \
    "$corpus" "fuzz/$name/seeds" 2>&1 | sed -n 's/^COVERED_FUNC: hits: [0-9]* edges: [0-9]*\/[0-9]* //p' \
    > "$out/$name.txt" || true
}
export -f replay_one
printf '%s\n' "${targets[@]}" | xargs -P"${FUZZ_JOBS:-$(nproc)}" -I{} bash -c 'replay_one "$1" "$2"' _ {} "$out"

missing=0
while IFS= read -r goal; do
  [[ -z $goal || $goal == \#* ]] && continue
  reached=()
  for name in "${targets[@]}"; do
    grep -qF -- "$goal" "$out/$name.txt" && reached+=("$name")
  done
  if ((${#reached[@]} == 0)); then
    printf '| %s | none |\n' "$goal"
    missing=$((missing + 1))
  else
    printf '| %s | %s |\n' "$goal" "${reached[*]}"
  fi
done < fuzz/coverage-goals.txt
((missing == 0)) || { echo "coverage.sh: $missing readers reached by no target"; exit 1; }
echo "coverage.sh: every reader of fuzz/coverage-goals.txt reached"
