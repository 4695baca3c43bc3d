#!/usr/bin/env bash
# Fails when a C or C++ source of the repository differs from what clang-format (.clang-format at the
# root) makes of it; lists the files. `scripts/format-check.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
if [[ "${1:-}" == "--fix" ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P"$(nproc)" -n 50 clang-format -i
  exit 0
fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -P"$(nproc)" -n 50 clang-format --dry-run 2>&1 \
  | grep -oE '^[^:]+:[0-9]+:[0-9]+: (warning|error):' | cut -d: -f1 | sort -u || true)
if [[ -n "$bad" ]]; then
  echo "format-check: these files differ from .clang-format (scripts/format-check.sh --fix):"
  echo "$bad"
  exit 1
fi
echo "format-check: ${#files[@]} files formatted"
