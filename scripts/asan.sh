#!/usr/bin/env bash
# Builds the engine's and the plug-in's unit tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (preset "asan-ubsan") and runs them all: ./scripts/asan.sh [gtest filter, default all]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_ASAN_BUILD_DIR:-$root/build-asan}
filter=${1:-*}
# The preset "asan-ubsan" builds at -O1 with line tables (enough for the sanitizers' speed and stacks,
# in less than half the compile time of JUCE's largest module file at -O2 -g), and lets
# UndefinedBehaviorSanitizer's reports recover so that its suppressions (code that is not ours) apply;
# halt_on_error still stops the run at any other report.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
cmake -S "$root" --preset asan-ubsan -B "$build_dir" >/dev/null
programs=(blorva_engine_tests blorva_tests)
cmake --build "$build_dir" --parallel "${BLORVA_JOBS:-$(nproc)}" --target "${programs[@]}"
# Each program's tests run in shards side by side, each its own process under the one virtual display.
shards=${BLORVA_JOBS:-$(nproc)}
export ASAN_OPTIONS="detect_leaks=1 abort_on_error=1 strict_init_order=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 suppressions=$root/tests/sanitizers/ubsan.supp ${UBSAN_OPTIONS:-}"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    filter=$1 shards=$2 tests=$3
    shift 3
    status=0
    for program in "$@"; do
        pids=()
        for ((shard = 0; shard < shards; ++shard)); do
            GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "$tests/$program" --gtest_filter="$filter" \
                --gtest_brief=1 >"$tests/$program-shard-$shard.log" 2>&1 &
            pids+=($!)
        done
        # Each by its id: `wait -n` answers 127 for a shard that ended before it was called.
        for pid in "${pids[@]}"; do wait "$pid" || status=1; done
        for ((shard = 0; shard < shards; ++shard)); do
            log=$tests/$program-shard-$shard.log
            if [ $status != 0 ] || grep -q "FAILED\|ERROR: \|runtime error" "$log"; then cat "$log"; fi
        done
        passed=$(cat "$tests/$program"-shard-*.log | awk "/^\\[  PASSED  \\]/ { sum += \$4 } END { print sum + 0 }")
        echo "asan-ubsan: $program: $passed tests passed in $shards shards"
    done
    exit $status' bash "$filter" "$shards" "$build_dir/tests" "${programs[@]}"
