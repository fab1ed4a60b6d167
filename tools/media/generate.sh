#!/usr/bin/env bash
# Regenerates the game's media into media/ (pictures, sounds, inventory). Same output every run.
# Needs: g++, libcairo2-dev, libvorbis-dev, libespeak-ng-dev, fonts-dejavu-core, pngquant.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${TMPDIR:-/tmp}/glimo-media-gen"
mkdir -p "$build"
g++ -std=c++20 -O2 -Wall -Wextra -I"$repo" -o "$build/media-gen" "$here"/*.cpp \
  $(pkg-config --cflags --libs cairo vorbisenc vorbisfile vorbis ogg espeak-ng)
out="$build/out"
rm -rf "$out"
"$build/media-gen" "$out"
# Palette PNGs keep the archive small; the quantiser is deterministic.
find "$out/media" -name '*.png' -print0 | while IFS= read -r -d '' f; do
  pngquant --force --strip --speed 1 --quality 70-100 --output "$f" -- "$f" || true
done
rm -rf "$repo/media"
cp -r "$out/media" "$repo/media"
"$build/media-gen" --inventory "$repo" > "$here/INVENTORY.md"
"$build/media-gen" --contact-sheet "$repo" "$here/contact_sheet.png"
pngquant --force --strip --speed 1 --output "$here/contact_sheet.png" -- "$here/contact_sheet.png"
du -sh "$repo/media"
