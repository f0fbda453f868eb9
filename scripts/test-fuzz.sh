#!/usr/bin/env bash
# Builds the MIDI file reader's libFuzzer target with clang (address and undefined-behaviour checks)
# and gives it a short run. Extra arguments go to `ctest`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${BLORVA_JOBS:-$(nproc)}

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
generator=()
command -v ninja >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DBLORVA_BUILD_FUZZERS=ON -DBLORVA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" --parallel "$jobs" --target blorva_midifile_fuzzer

cd "$build_dir"
ctest --output-on-failure -R midifile_fuzz "$@"
