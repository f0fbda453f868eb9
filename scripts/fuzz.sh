#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/ and runs each for a fixed time: ./scripts/fuzz.sh [SECONDS per target, default 20]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-20}
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBLORVA_FUZZ=ON -DBLORVA_BUILD_BENCHMARKS=OFF -DBLORVA_FUZZ_SECONDS="$seconds" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build_dir" --parallel "${BLORVA_JOBS:-$(nproc)}" --target blorva_fuzz_state blorva_fuzz_notation
cd "$build_dir" && ctest --output-on-failure -R '^fuzz_'
