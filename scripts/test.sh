#!/usr/bin/env bash
# Sets up, builds and runs the whole test command, one stage a line, in order; the first stage that
# fails stops it. Extra arguments go to the suites' `ctest`, e.g. -R Notation.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}
jobs=${BLORVA_JOBS:-$(nproc)}

stage() # name command...: runs one stage and says how long it took
{
    local name=$1 started=$SECONDS
    shift
    echo "== $name"
    "$@"
    echo "== $name: done in $((SECONDS - started)) s"
}
linux_suite() ( cd "$build_dir" && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --parallel "$jobs" "$@" )

room() # says how much room the builds have: a whole run writes about 5 GB (five builds and their test files)
{
    mkdir -p "$build_dir"
    local free_kb
    free_kb=$(df -Pk "$build_dir" | awk 'NR == 2 { print $4 }')
    echo "$((free_kb / 1048576)) GB free for $build_dir"
    if [ "$free_kb" -lt $((8 * 1048576)) ]; then
        echo "warning: under 8 GB free; tests that write files may fail with \"No space left on device\""
    fi
}

room
stage setup "$root/scripts/setup.sh"
stage format "$root/scripts/check-format.sh"
stage build "$root/scripts/build.sh"
stage lv2 "$root/scripts/check-lv2.py" "$build_dir/BLORVA1_artefacts/Release/LV2/BLORVA-1.lv2" "$build_dir/parameters.json"
stage linux-suite linux_suite "$@"
# The plug-in validators on the built bundle; skipped, with one line, when BLORVA_VALIDATORS is unset.
stage validators "$root/scripts/validate.sh"
stage fuzz "$root/scripts/fuzz.sh"
stage asan-ubsan "$root/scripts/asan.sh"
stage tsan "$root/scripts/tsan.sh"
# The Windows build, tested under wine; BLORVA_SKIP_WINDOWS=1 leaves it out of a quick local run.
if [ "${BLORVA_SKIP_WINDOWS:-0}" != 1 ]; then
    stage windows "$root/scripts/test-windows.sh" "$@"
fi
