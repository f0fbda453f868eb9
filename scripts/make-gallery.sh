#!/usr/bin/env bash
# Renders the panel scenes of the painting tests and keeps five of them as the README's gallery, with
# a fifth drawn by blorva1 snapshot in the middle of a song.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
BLORVA_SNAPSHOT_DIR=$scratch xvfb-run -a "$build_dir/tests/blorva_tests" --gtest_filter='PanelPaint.*' >/dev/null
mkdir -p "$root/docs/gallery"
for scene in rest playing playing-page-two status recording; do
    convert "$scratch/$scene.png" -strip -quality 86 "$root/docs/gallery/$scene.jpg"
done
# Song mode: the host plays A01 at 126 BPM and a program change to A03 waits for the next bar.
xvfb-run -a "$build_dir/tools/blorva1" snapshot -o "$scratch/song-queued.png" --pattern A01 --host-play \
    --host-bpm 126 --bars 1.5 --program 4.5:A03 >/dev/null
convert "$scratch/song-queued.png" -strip -quality 86 "$root/docs/gallery/song-queued.jpg"

# A chain playing along the song: A03, its second entry, sounds and the grid shows it; the SONG sign is lit.
xvfb-run -a "$build_dir/tools/blorva1" snapshot -o "$scratch/chain-playing.png" --chain "A01 A03" --follow on \
    --host-play --bars 1.2 >/dev/null
convert "$scratch/chain-playing.png" -strip -quality 86 "$root/docs/gallery/chain-playing.jpg"

# Writing lines: thirteen triplets playing along the song, a pass phasing against the bar.
xvfb-run -a "$build_dir/tools/blorva1" snapshot -o "$scratch/triplets.png" \
    --notation "C2 C2a D#2s F2 C3 - G2 A#2a C2 - D#3 C2s G1" --length 13 --timing triplet --host-play --bars 1.3 >/dev/null
convert "$scratch/triplets.png" -strip -quality 86 "$root/docs/gallery/triplets.jpg"

# The guide to the panel: the resting panel with a numbered marker beside every control (README, "The panel").
xvfb-run -a "$build_dir/tools/blorva1" snapshot -o "$scratch/guide.png" --pattern A01 >/dev/null
markers=(
    "1 140 232" "2 62 246" "3 430 244" "4 562 238" "5 790 238" "6 1075 232" "7 1196 245" "8 1440 245"
    "9 470 70" "10 1420 60" "11 24 330" "12 22 660" "13 400 672" "14 440 660" "15 580 660" "16 760 650"
    "17 960 660" "18 1290 660" "19 1440 660" "20 1036 242"
)
draw=()
for marker in "${markers[@]}"; do
    read -r number x y <<<"$marker"
    draw+=(-fill '#e8553f' -stroke white -strokewidth 2 -draw "circle $x,$y $((x + 14)),$y"
           -stroke none -fill white -annotate "+$((x - (number > 9 ? 9 : 5)))+$((y + 6))" "$number")
done
convert "$scratch/guide.png" -font DejaVu-Sans-Bold -pointsize 16 "${draw[@]}" -strip -quality 88 \
    "$root/docs/panel-guide.jpg"

# Keys selecting patterns: a clip of select notes as a DAW's piano roll shows it, and the panel half
# way through bar 2, where the first note's A03 waits for the next pass.
python3 "$root/scripts/draw-select-clip.py" "$scratch/select.mid" "$scratch/select-clip.png" 4.5:2:2 9:2:1 13:2:0
convert "$scratch/select-clip.png" -strip -quality 90 "$root/docs/gallery/select-clip.jpg"
xvfb-run -a "$build_dir/tools/blorva1" snapshot -o "$scratch/song-select.png" --pattern A01 --host-play \
    --host-bpm 126 --bars 1.5 --setting keyMode=2 --midi "$scratch/select.mid" >/dev/null
convert "$scratch/song-select.png" -strip -quality 86 "$root/docs/gallery/song-select.jpg"
ls -l "$root/docs/gallery"
