#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-test/ (scripts/test-configure.sh: the fuzz targets too) and runs every test under Xvfb
# (tests with windows each on a server of their own).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# Cache hits across clones in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
SECONDS=0

bash scripts/test-configure.sh
cmake --build build-test
echo "test.sh: built in ${SECONDS}s"

source scripts/test-env.sh

cd build-test
SECONDS=0
rc=0
# Most tests spend much of their time waiting on a peer, a timer or a window: on a small machine
# twice as many run at once as there are cores.
cores=$(nproc)
jobs=$((cores < 8 ? 2 * cores : cores))
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j"$jobs" "$@" || rc=$?
echo "test.sh: tests ran in ${SECONDS}s"
exit "$rc"
