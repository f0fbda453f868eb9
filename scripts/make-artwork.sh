#!/usr/bin/env bash
# Rebuilds the panel pictures in assets/ from the generator in tools/artwork (deterministic output).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_ARTWORK_BUILD_DIR:-$root/build/artwork}
generator=()
command -v ninja >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S "$root/tools/artwork" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --parallel "${BLORVA_JOBS:-4}"
cd "$root"
"$build_dir/blorva_artwork_artefacts/Release/blorva_artwork" assets
