#!/usr/bin/env bash
# Sets up, builds the plug-ins, the Standalone and blorva1 (not the tests and benchmarks), installs the VST3
# bundle into ~/.vst3, the LV2 bundle into ~/.lv2 and the CLAP (where it is built) into ~/.clap, and starts
# the Standalone instrument.
# Without a display it renders a short demo of the factory patterns to WAV files instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
# what it installs and starts first: the tests and benchmarks are test.sh's and build.sh's to build
targets=(BLORVA1_VST3 BLORVA1_LV2 BLORVA1_Standalone blorva1)
"$root/scripts/build.sh" --target "${targets[@]}"
if cmake --build "$build_dir" --target help 2>/dev/null | grep 'BLORVA1_CLAP' >/dev/null; then
    "$root/scripts/build.sh" --target BLORVA1_CLAP
fi

bundle="$build_dir/BLORVA1_artefacts/Release/VST3/BLORVA-1.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/BLORVA-1.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/BLORVA-1.vst3"

lv2_bundle="$build_dir/BLORVA1_artefacts/Release/LV2/BLORVA-1.lv2"
mkdir -p "$HOME/.lv2"
rm -rf "$HOME/.lv2/BLORVA-1.lv2"
cp -R "$lv2_bundle" "$HOME/.lv2/"
echo "Installed $HOME/.lv2/BLORVA-1.lv2"

clap="$build_dir/BLORVA1_artefacts/Release/CLAP/BLORVA-1.clap"
if [ -f "$clap" ]; then
    mkdir -p "$HOME/.clap"
    cp "$clap" "$HOME/.clap/"
    echo "Installed $HOME/.clap/BLORVA-1.clap"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build_dir/BLORVA1_artefacts/Release/Standalone/BLORVA-1"
fi

echo "No display: not starting the Standalone instrument."
renderer="$build_dir/tools/blorva1"
if [ -x "$renderer" ]; then
    demo_dir="$root/demo"
    mkdir -p "$demo_dir"
    "$renderer" demo --out "$demo_dir"
    echo "Rendered the factory patterns to $demo_dir"
fi
