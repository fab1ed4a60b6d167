#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer into
# build/test, and runs every test headless through CTest. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMO_SANITIZE=ON
cmake --build build/test
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# GCC 12's leak checker can crash ("Tracer caught signal 11") reading the dynamic TLS that the
# software renderer's LLVM takes, depending on how a test binary happens to be laid out. Without
# the interception those blocks are still reached through each thread's TLS vector.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
