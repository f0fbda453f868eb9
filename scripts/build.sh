#!/usr/bin/env bash
# Configures (preset "release") and builds everything into build/ (Release, baseline x86-64).
# Extra arguments go to `cmake --build`, e.g. --target blorva1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}
jobs=${BLORVA_JOBS:-$(nproc)}

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
cmake -S "$root" --preset release -B "$build_dir" >/dev/null
cmake --build "$build_dir" --parallel "$jobs" "$@"
