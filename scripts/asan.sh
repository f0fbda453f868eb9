#!/usr/bin/env bash
# Builds the unit tests with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs
# them all: ./scripts/asan.sh [gtest filter, default every test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_ASAN_BUILD_DIR:-$root/build-asan}
filter=${1:-*}
# UndefinedBehaviorSanitizer reports recover so that its suppressions (code that is not ours) apply; any
# other report still stops the run.
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
generator=()
command -v ninja >/dev/null && [ ! -f "$build_dir/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLORVA_BUILD_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build_dir" --parallel "${BLORVA_JOBS:-$(nproc)}" --target blorva_tests
ASAN_OPTIONS="detect_leaks=1 abort_on_error=1 strict_init_order=1 ${ASAN_OPTIONS:-}" \
    UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 suppressions=$root/tests/sanitizers/ubsan.supp ${UBSAN_OPTIONS:-}" \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build_dir/tests/blorva_tests" --gtest_filter="$filter" --gtest_brief=1
