#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-test/ and runs every test under Xvfb (tests with windows each on a server of their own).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# Cache hits across clones in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
SECONDS=0

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT_SANITIZE=ON
cmake --build build-test
echo "test.sh: built in ${SECONDS}s"

# intercept_tls_get_addr=0: the leak checker then does not scan dynamic TLS blocks, whose bounds it
# misreads on this glibc for a library loaded at run time: its tracer read a bogus range and
# crashed a window test now and then ("Tracer caught signal 11").
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0:suppressions=$PWD/scripts/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
if [[ $(id -u) -eq 0 ]]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

cd build-test
SECONDS=0
rc=0
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j"$(nproc)" "$@" || rc=$?
echo "test.sh: tests ran in ${SECONDS}s"
exit "$rc"
