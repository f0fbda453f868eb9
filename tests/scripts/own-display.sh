#!/usr/bin/env bash
# Runs a command on a virtual X display of its own. Tests that click through the X server see the
# windows of whatever else shares their display (the suite's parallel tests, the sanitizer shards),
# and any of those may take the pointer or the keyboard focus. Xvfb picks a free display itself, so
# that many of these can start at once.
set -uo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 200); do
    [ -s "$dir/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$dir/display" ]; then
    echo "own-display: Xvfb did not start" >&2
    cat "$dir/log" >&2
    exit 1
fi
DISPLAY=:$(head -1 "$dir/display") "$@"
