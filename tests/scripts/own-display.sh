#!/usr/bin/env bash
# Runs a command on a virtual X display of its own. Tests that click through the X server see the
# windows of whatever else shares their display (the suite's parallel tests, the sanitizer shards),
# and any of those may take the pointer or the keyboard focus.
# The displays are taken from :200 up, never the low ones: a program without DISPLAY (JUCE inside the
# Ardour tests) falls back to :0 and would lose its connection when this display closes. Xvfb's own
# lock file decides which of several starting at once gets a number.
set -uo pipefail
dir=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; [ -n "$server" ] && wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for number in $(seq 200 399); do
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp 2>"$dir/log" &
    server=$!
    # The display is ours once its lock file names our server and its socket is there.
    ours() { [ "$(tr -d ' ' <"/tmp/.X$number-lock" 2>/dev/null)" = "$server" ] && [ -S "/tmp/.X11-unix/X$number" ]; }
    for _ in $(seq 200); do
        ours && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$server" 2>/dev/null && ours; then
        DISPLAY=:$number "$@"
        exit $?
    fi
    wait "$server" 2>/dev/null
    server=
done
echo "own-display: no virtual display could start" >&2
cat "$dir/log" >&2
exit 1
