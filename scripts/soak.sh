#!/usr/bin/env bash
# The long soak: builds veltis-soak into build/ (RelWithDebInfo) and runs its long plan, 100,000
# messages over the given minutes (default 30) with faults at random points of a seeded plan (a
# random seed when none is given; the run prints it, so a run can be repeated). Prints the plan and
# the table (messages, faults of each kind, sign-in times after the service's return, rows
# checked, findings); exits non-zero on a finding.
#   scripts/soak.sh [minutes] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-30}
seed=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
[[ $minutes =~ ^[0-9]+$ && $minutes -gt 0 ]] || { echo "usage: scripts/soak.sh [minutes] [seed]" >&2; exit 2; }

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target veltis-soak

# faults in proportion to the time: a service restart and a slow period a minute, a client kill and
# a store write failure every three minutes, four connection cuts a minute
exec build/bin/veltis-soak --seed "$seed" --messages 100000 --minutes "$minutes" \
  --restarts "$minutes" --kills $(((minutes + 2) / 3)) --store-failures $(((minutes + 2) / 3)) \
  --cuts $((minutes * 4)) --slow "$minutes"
