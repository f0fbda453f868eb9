#!/usr/bin/env bash
# Cross-builds the Windows x86-64 VST3, the Standalone .exe and the Windows hosting test into
# build-win/ (Release), with Debian's mingw-w64 and JUCE. Extra arguments go to `cmake --build`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_WIN_BUILD_DIR:-$root/build-win}
jobs=${BLORVA_JOBS:-$(nproc)}

"$root/scripts/build-win-deps.sh" "$build_dir/deps"

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
generator=()
command -v ninja >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DBLORVA_WIN_DEPS_PREFIX="$build_dir/deps" \
    -DBLORVA_LINUX_BUILD_DIR="${BLORVA_BUILD_DIR:-$root/build}" >/dev/null
cmake --build "$build_dir" --parallel "$jobs" "$@"
