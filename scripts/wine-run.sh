#!/usr/bin/env bash
# Runs a Windows program under wine in its own prefix, which it creates on first use:
#   wine-run.sh [--needs-display | --no-display] PREFIX-FOLDER PROGRAM.exe [ARGUMENTS...]
# Quiet and offline (no Mono or Gecko installs). Wine without a display has no windows and loses
# window messages posted from other threads (JUCE's timers stop): --needs-display makes an Xvfb
# when there is no display, --no-display hides the one there is. Keep programs with and without a
# display in separate prefixes: they share the prefix's wine server.
set -euo pipefail
case "${1:-}" in
    --needs-display)
        shift
        [ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
        ;;
    --no-display)
        shift
        unset DISPLAY WAYLAND_DISPLAY
        ;;
esac
[ $# -ge 2 ] || { echo "usage: $0 [--needs-display | --no-display] PREFIX-FOLDER PROGRAM.exe [ARGUMENTS...]" >&2; exit 2; }
export WINEPREFIX=$1
shift

wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
[ -x "$wine" ] || { echo "wine-run: no wine64 (scripts/setup.sh installs it)" >&2; exit 2; }
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64

# Tests run in parallel; only the first one builds the prefix, the others wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [ ! -f "$WINEPREFIX/.ready" ]; then
    rm -rf "$WINEPREFIX"
    # Without a display wineboot still builds the prefix; its complaints about one are expected.
    if ! "$wine" wineboot -i >"$WINEPREFIX.log" 2>&1; then
        cat "$WINEPREFIX.log" >&2
        echo "wine-run: creating the wine prefix $WINEPREFIX failed" >&2
        exit 2
    fi
    "$(dirname "$wine")/wineserver" -w 2>/dev/null || true
    touch "$WINEPREFIX/.ready"
fi
flock -u 9
exec 9>&-

exec "$wine" "$@"
