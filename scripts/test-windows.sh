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
# Many tests start wine in the same prefix at once; a persistent wine server for it is running
# before they do, so none of them races the others to start one.
export BLORVA_MAIN_WINE_PREFIX="$build_dir/wine-prefix" BLORVA_WINESERVER=/usr/lib/wine/wineserver64
[ -x "$BLORVA_WINESERVER" ] || BLORVA_WINESERVER=/usr/lib/wine/wineserver
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    "$0" --needs-display "$BLORVA_MAIN_WINE_PREFIX" cmd /c exit >/dev/null 2>&1 || true
    WINEPREFIX="$BLORVA_MAIN_WINE_PREFIX" "$BLORVA_WINESERVER" -p
    status=0
    ctest --output-on-failure --parallel "$1" "${@:2}" || status=$?
    WINEPREFIX="$BLORVA_MAIN_WINE_PREFIX" "$BLORVA_WINESERVER" -k 2>/dev/null || true
    exit $status' "$root/scripts/wine-run.sh" "$jobs" "$@"
