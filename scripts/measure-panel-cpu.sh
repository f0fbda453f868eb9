#!/usr/bin/env bash
# What the Standalone's process costs while its window is open: the share of one core it uses at rest and
# while the preview plays, under a virtual display with JACK's dummy driver as the audio device (a real-time
# clock with no sound card), at the window's default size. SECONDS_PER_RUN sets the length of each measurement
# (default 10). Prints the three figures on one line.
# --floor measures instead the least such a Standalone costs (tools/cpu-floor: a silent processor and a
# window of one colour, the same framework, window and audio device), built here first: what the panel
# costs is what it adds to that.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}
app="$build_dir/BLORVA1_artefacts/Release/Standalone/BLORVA-1"
if [ "${1:-}" = "--floor" ]; then
    floor_dir="$build_dir/cpu-floor"
    cmake -S "$root/tools/cpu-floor" -B "$floor_dir" -G Ninja >/dev/null
    cmake --build "$floor_dir" --parallel "${BLORVA_JOBS:-$(nproc)}" >/dev/null
    app="$floor_dir/BLORVA1_FLOOR_artefacts/Release/Standalone/BLORVA-1"
fi
seconds=${SECONDS_PER_RUN:-10}
[ "$seconds" -gt 0 ] 2>/dev/null || seconds=10
widths=(1280)

for program in Xvfb jackd xdotool; do
    command -v "$program" >/dev/null || { echo "measure-panel-cpu: needs $program" >&2; exit 1; }
done
[ -x "$app" ] || { echo "measure-panel-cpu: build the Standalone first ($app)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display and a JACK server of our own, so that other runs on the machine are neither seen nor disturbed.
Xvfb -displayfd 3 -screen 0 2600x1400x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export JACK_DEFAULT_SERVER="blorva-cpu-$$"
export JACK_NO_AUDIO_RESERVATION=1
jackd --no-realtime -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
pids+=($!)
sleep 1

# What a window manager does to a minimised window: WM_STATE iconic, then the window unmapped. There is no
# window manager on the virtual display, so the script does both itself ("minimise WINDOW"); "atom" makes the
# WM_STATE atom exist before the app starts, as a window manager would, since the framework looks it up once.
x11() {
    python3 - "$@" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                              ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
state = x.XInternAtom(display, b"WM_STATE", 0)
if sys.argv[1] == "minimise":
    iconic = (ctypes.c_long * 2)(3, 0)
    x.XChangeProperty(display, int(sys.argv[2]), state, state, 32, 0, iconic, 2)
    x.XUnmapWindow(display, int(sys.argv[2]))
x.XCloseDisplay(display)
PY
}

ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Percent of one core over the measurement.
measure() {
    local pid=$1 before after
    before=$(ticks_of "$pid")
    sleep "$seconds"
    after=$(ticks_of "$pid")
    awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

x11 atom

for width in "${widths[@]}"; do
    # a home of its own: the Standalone's audio device and the window's width, nothing of the user's
    export HOME="$work/home-$width"
    mkdir -p "$HOME/.config"
    cat >"$HOME/.config/BLORVA-1.settings" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
                 audioDeviceRate="48000" audioDeviceBufferSize="512" audioDeviceInChans="0"
                 audioDeviceOutChans="11"/>
  </VALUE>
</PROPERTIES>
EOF
    "$app" >"$work/app-$width.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --pid "$app_pid" --name "BLORVA-1" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "measure-panel-cpu: no window at width $width" >&2; exit 1; }
    xdotool mousemove 0 0 # the pointer away from the window, as when the user works elsewhere
    sleep 8
    idle=$(measure "$app_pid")
    # PLAY, clicked where the panel draws it (the window adds a frame of 4 and a title bar above the panel)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    panel_width=$((WIDTH - 8))
    xdotool mousemove --window "$window" "$((4 + 140 * panel_width / 1600))" \
        "$((HEIGHT - 4 - panel_width / 2 + 700 * panel_width / 1600))" click 1
    xdotool mousemove 0 0
    sleep 2
    playing=$(measure "$app_pid")
    x11 minimise "$window"
    sleep 2
    hidden=$(measure "$app_pid")
    echo "width $panel_width: idle $idle %, playing $playing %, playing minimised $hidden % of a core"
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
done
