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
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j"$(nproc)" "$@" || rc=$?
echo "test.sh: tests ran in ${SECONDS}s"
exit "$rc"
