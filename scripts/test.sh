#!/usr/bin/env bash
# The whole test command: sets up, builds and runs every stage below in order; the first stage that
# fails stops it. Extra arguments go to `ctest` (the Linux suite and the Windows tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}
jobs=${BLORVA_JOBS:-$(nproc)}

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

# The Linux suite through CTest, under a virtual display: unit, tool and hosting tests.
(cd "$build_dir" && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --parallel "$jobs" "$@")

# The plug-in validators on the built bundle; skipped, with one line, when BLORVA_VALIDATORS is unset.
"$root/scripts/validate.sh"

# Every fuzz target, briefly.
"$root/scripts/fuzz.sh"

# The unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
"$root/scripts/asan.sh"

# The audio and message threads under ThreadSanitizer.
"$root/scripts/tsan.sh"

# The Windows build, tested under wine; BLORVA_SKIP_WINDOWS=1 leaves it out of a quick local run.
if [ "${BLORVA_SKIP_WINDOWS:-0}" != 1 ]; then
    "$root/scripts/test-windows.sh" "$@"
fi
