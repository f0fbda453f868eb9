#!/usr/bin/env bash
# Starts the Windows Standalone under wine and checks that its window opens and that it keeps
# running:  check-win-standalone.sh PREFIX-FOLDER BLORVA-1.exe
# Needs a display; without one it makes its own Xvfb.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
prefix=$1 program=$2
here=$(cd "$(dirname "$0")" && pwd)

"$here/wine-run.sh" "$prefix" "$program" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT

for _ in $(seq 1 120); do
    kill -0 $pid 2>/dev/null || { echo "the Standalone exited before its window opened" >&2; exit 1; }
    if xdotool search --onlyvisible --name '^BLORVA-1' >/dev/null 2>&1; then
        sleep 2
        kill -0 $pid 2>/dev/null || { echo "the Standalone exited after opening its window" >&2; exit 1; }
        echo "the Standalone opened its window: $(xdotool search --onlyvisible --name '^BLORVA-1' getwindowname %@ | head -n1)"
        exit 0
    fi
    sleep 0.5
done
echo "no BLORVA-1 window within a minute" >&2
exit 1
