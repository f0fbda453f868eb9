#!/usr/bin/env bash
# Renders every factory preset on the first factory line (four bars at the default tempo) and keeps a small
# spectrogram of each, 0 to 4 kHz over the four bars, as the README's preset table shows them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}
tool="$build_dir/tools/blorva1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$root/docs/presets"
"$tool" presets | sed -n '/^factory presets:/,/^user presets/p' | sed '1d;$d' | cut -c10-26 | sed 's/ *$//' |
    while read -r name; do
        slug=$(echo "$name" | tr 'A-Z ' 'a-z-')
        "$tool" render -o "$scratch/$slug.wav" --pattern A01 --bars 4 --preset "$name" >/dev/null
        sox -V1 "$scratch/$slug.wav" -n remix 1 rate 8k spectrogram -r -x 320 -y 80 -z 80 -o "$scratch/$slug.png"
        convert "$scratch/$slug.png" -strip -quality 85 "$root/docs/presets/$slug.jpg"
        echo "$name: docs/presets/$slug.jpg"
    done
