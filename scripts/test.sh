#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite through CTest, under a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

jobs=${BLORVA_JOBS:-$(nproc)}
cd "$build_dir"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --parallel "$jobs" "$@"

# The MIDI file reader under libFuzzer, briefly.
"$root/scripts/fuzz.sh"

# The Windows build, tested under wine; BLORVA_SKIP_WINDOWS=1 leaves it out of a quick local run.
if [ "${BLORVA_SKIP_WINDOWS:-0}" != 1 ]; then
    "$root/scripts/test-windows.sh" "$@"
fi
