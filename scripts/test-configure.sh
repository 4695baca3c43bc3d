#!/usr/bin/env bash
# Configures build-test/, the one build of the tests and of the fuzz targets: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, every library instrumented for libFuzzer too, so
# that scripts/test.sh and scripts/fuzz.sh compile each library once; linked by lld. A tree
# configured with another compiler is configured anew. Further arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVT_SANITIZE=ON -DVT_FUZZ=ON -DVT_LLD=ON "$@"
