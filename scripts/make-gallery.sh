#!/usr/bin/env bash
# Renders the panel scenes of the painting tests and keeps four of them as the README's gallery, with
# a fifth drawn by blorva1 snapshot in the middle of a song.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
BLORVA_SNAPSHOT_DIR=$scratch xvfb-run -a "$build_dir/tests/blorva_tests" --gtest_filter='PanelPaint.*' >/dev/null
mkdir -p "$root/docs/gallery"
for scene in rest playing playing-page-two status; do
    convert "$scratch/$scene.png" -strip -quality 86 "$root/docs/gallery/$scene.jpg"
done
# Song mode: the host plays A01 at 126 BPM and a program change to A03 waits for the next bar.
xvfb-run -a "$build_dir/tools/blorva1" snapshot -o "$scratch/song-queued.png" --pattern A01 --host-play \
    --host-bpm 126 --bars 1.5 --program 4.5:A03 >/dev/null
convert "$scratch/song-queued.png" -strip -quality 86 "$root/docs/gallery/song-queued.jpg"

# Keys selecting patterns: a clip of select notes as a DAW's piano roll shows it, and the panel half
# way through bar 2, where the first note's A03 waits for the next pass.
python3 "$root/scripts/draw-select-clip.py" "$scratch/select.mid" "$scratch/select-clip.png" 4.5:2:2 9:2:1 13:2:0
convert "$scratch/select-clip.png" -strip -quality 90 "$root/docs/gallery/select-clip.jpg"
xvfb-run -a "$build_dir/tools/blorva1" snapshot -o "$scratch/song-select.png" --pattern A01 --host-play \
    --host-bpm 126 --bars 1.5 --setting keyMode=2 --midi "$scratch/select.mid" >/dev/null
convert "$scratch/song-select.png" -strip -quality 86 "$root/docs/gallery/song-select.jpg"
ls -l "$root/docs/gallery"
