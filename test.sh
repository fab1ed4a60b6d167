#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer into
# build/test (checking every source of the game with clang 14 too, the fuzzers' compiler), and
# runs every test headless through CTest. Exits non-zero when the build or any test fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMO_SANITIZE=ON -DGLIMO_CLANG_CHECK=ON
cmake --build build/test
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Without the __tls_get_addr interception: after a display re-open, LeakSanitizer can take a
# stale thread-local block of the unloaded GL driver for a live one and crash reading it.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
