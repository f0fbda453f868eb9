#!/usr/bin/env bash
# Builds the libFuzzer targets (MIDI file reader, state reader alone and with its round trip, notation
# parser, sound preset and pattern bank files) with clang, AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/ (preset "fuzz") and runs each
# for a fixed time through CTest: ./scripts/fuzz.sh [SECONDS per target, default 20]. Inputs that
# fail are left as crash-* files in build-fuzz/tests/fuzz/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-20}

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
cmake -S "$root" --preset fuzz -B "$build_dir" -DBLORVA_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build_dir" --parallel "${BLORVA_JOBS:-$(nproc)}" --target blorva_fuzzers
cd "$build_dir" && ctest --output-on-failure -R 'fuzz'
