#!/usr/bin/env bash
# Builds the Windows binaries and runs their tests under wine, beside the Linux build that renders
# the reference they are compared with. Extra arguments go to `ctest`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_WIN_BUILD_DIR:-$root/build-win}
jobs=${BLORVA_JOBS:-$(nproc)}

"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target blorva_cross_render
"$root/scripts/build-windows.sh"

cd "$build_dir"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --parallel "$jobs" "$@"
