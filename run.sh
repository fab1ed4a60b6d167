#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) into build/release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMO_TESTS=OFF
cmake --build build/release --target glimo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "run.sh: no display found (DISPLAY is not set). Run it on a virtual one: xvfb-run -a ./run.sh" >&2
  exit 1
fi
exec build/release/bin/glimo "$@"
