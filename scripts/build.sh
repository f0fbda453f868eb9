#!/usr/bin/env bash
# Configures and builds everything into build/ (Release, baseline x86-64).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}
jobs=${BLORVA_JOBS:-$(nproc)}

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
generator=()
command -v ninja >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --parallel "$jobs" "$@"
