#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer into
# build/test, and runs every test headless through CTest. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMO_SANITIZE=ON
cmake --build build/test
. scripts/test-env
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
