#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer into
# build/test (checking every source of the game with clang 14 too, the fuzzers' compiler), and
# runs every test headless through CTest. Exits non-zero when the build or any test fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMO_SANITIZE=ON -DGLIMO_CLANG_CHECK=ON
cmake --build build/test
. scripts/test-env
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
