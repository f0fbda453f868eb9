#!/usr/bin/env bash
# Builds the unit tests with ThreadSanitizer into build-tsan/ (preset "tsan") and runs the tests
# where the audio and message threads meet: ./scripts/tsan.sh [gtest filter, default StateConcurrency*]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_TSAN_BUILD_DIR:-$root/build-tsan}
filter=${1:-StateConcurrency*}

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
cmake -S "$root" --preset tsan -B "$build_dir" >/dev/null
cmake --build "$build_dir" --parallel "${BLORVA_JOBS:-$(nproc)}" --target blorva_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
    xvfb-run -a "$build_dir/tests/blorva_tests" --gtest_filter="$filter"
