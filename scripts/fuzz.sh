#!/usr/bin/env bash
# Builds the libFuzzer targets (MIDI file reader, state reader and its round trip, notation parser) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/ and runs each for a fixed time
# through CTest: ./scripts/fuzz.sh [SECONDS per target, default 20]. Inputs that fail are left as
# crash-* files in build-fuzz/tests/fuzz/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-20}
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
generator=()
command -v ninja >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DBLORVA_BUILD_FUZZERS=ON -DBLORVA_BUILD_BENCHMARKS=OFF -DBLORVA_FUZZ_SECONDS="$seconds" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build_dir" --parallel "${BLORVA_JOBS:-$(nproc)}" \
    --target blorva_fuzz_state blorva_fuzz_state_round_trip blorva_fuzz_notation blorva_midifile_fuzzer
cd "$build_dir" && ctest --output-on-failure -R 'fuzz'
