#!/usr/bin/env bash
# Runs the plug-in validators on the built VST3 bundle, side by side under one virtual display:
# the VST3 SDK validator (-e -l), pluginval at strictness 10 in its usual order and in the random
# orders of seeds 1 to 10, and pluginval-rt, whose log may hold no real-time violation but the
# known ones of JUCE 7.0.5 (scripts/check-rt-log.py). BLORVA_VALIDATORS names the validators'
# folder, a relative path taken from the repository root; unset, the stage says so and passes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BLORVA_BUILD_DIR:-$root/build}
bundle=$build_dir/BLORVA1_artefacts/Release/VST3/BLORVA-1.vst3
seeds=(1 2 3 4 5 6 7 8 9 10)

if [ -z "${BLORVA_VALIDATORS:-}" ]; then
    echo "validators: skipped, BLORVA_VALIDATORS is not set"
    exit 0
fi
validators=$BLORVA_VALIDATORS
[[ $validators == /* ]] || validators=$root/$validators
for tool in vst3-validator pluginval pluginval-rt librtcheck.so; do
    if [ ! -f "$validators/$tool" ]; then
        echo "validators: $validators/$tool not found (BLORVA_VALIDATORS=$BLORVA_VALIDATORS)" >&2
        exit 1
    fi
done
if [ ! -d "$bundle" ]; then
    echo "validators: no bundle at $bundle; build first" >&2
    exit 1
fi

# pluginval opens the editor, so every run shares one virtual display of its own.
if [ -z "${BLORVA_VALIDATORS_DISPLAY:-}" ]; then
    BLORVA_VALIDATORS_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

logs=$build_dir/validators
rm -rf "$logs"
mkdir -p "$logs"
jobs=${BLORVA_JOBS:-$(nproc)}
# A hung validator must not hold CI: pluginval's own watchdog covers single tests, this the whole run.
limit=(timeout --kill-after=10 600)

names=()
start() {
    local name=$1
    shift
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    names+=("$name")
    (if "$@" >"$logs/$name.log" 2>&1; then echo 0; else echo $?; fi >"$logs/$name.rc") &
}

pluginval_args=(--strictness-level 10 --validate "$bundle")
start vst3-validator "${limit[@]}" "$validators/vst3-validator" -e -l "$bundle"
start pluginval "${limit[@]}" "$validators/pluginval" "${pluginval_args[@]}"
for seed in "${seeds[@]}"; do
    start "pluginval-seed-$seed" "${limit[@]}" "$validators/pluginval" --randomise --random-seed "$seed" \
        "${pluginval_args[@]}"
done
start pluginval-rt env RTCHECK_CONTINUE=1 "${limit[@]}" "$validators/pluginval-rt" "${pluginval_args[@]}"
wait

failed=0
for name in "${names[@]}"; do
    log=$logs/$name.log
    rc=$(cat "$logs/$name.rc")
    verdict="passed"
    if [ "$name" = vst3-validator ]; then
        verdict=$(grep -o '[0-9]* tests passed, [0-9]* tests failed' "$log" | tail -1 || true)
        # The validator exits 0 on its own failures in some versions: the count decides too.
        [[ $verdict == *" 0 tests failed" ]] || rc=1
    elif [ "$name" = pluginval-rt ] && [ "$rc" = 0 ]; then
        grep -q '^SUCCESS' "$log" || rc=1
        if [ "$rc" = 0 ]; then
            python3 "$root/scripts/check-rt-log.py" "$log" >"$logs/rt-check.txt" 2>&1 || rc=1
            verdict=$(head -1 "$logs/rt-check.txt")
            [ "$rc" = 0 ] || cat "$logs/rt-check.txt"
        fi
    fi
    if [ "$rc" = 0 ]; then
        echo "validators: $name: $verdict"
    else
        failed=1
        echo "validators: $name FAILED (exit $rc, log $log)"
        grep -E '^!!!|FAILED|failed' "$log" | head -20 || tail -20 "$log"
    fi
done
exit $failed
