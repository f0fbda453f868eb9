#!/usr/bin/env bash
# Cross-builds the Windows x86-64 VST3, the Standalone .exe and the Windows hosting test into
# build-win/ (preset "win-cross", Release), with Debian's mingw-w64 and JUCE. Extra arguments go to
# `cmake --build`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_WIN_BUILD_DIR:-$root/build-win}
jobs=${BLORVA_JOBS:-$(nproc)}

"$root/scripts/build-win-deps.sh" "$build_dir/deps"

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
cmake -S "$root" --preset win-cross -B "$build_dir" \
    -DBLORVA_WIN_DEPS_PREFIX="$build_dir/deps" \
    -DBLORVA_LINUX_BUILD_DIR="${BLORVA_BUILD_DIR:-$root/build}" >/dev/null
cmake --build "$build_dir" --parallel "$jobs" "$@"
