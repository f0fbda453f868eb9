#!/usr/bin/env bash
# Renders the panel scenes of the painting tests and keeps four of them as the README's gallery.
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
ls -l "$root/docs/gallery"
