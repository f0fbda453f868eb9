#!/usr/bin/env bash
# Holds the sources to their layers: voice <- patterns <- sequencer <- engine <- processor <- editor, with
# midifile beside the engine (a layer includes only those to its left, and midifile and the engine not each
# other); voice, patterns, sequencer and engine include nothing of JUCE. Prints every include that breaks
# this and fails; silent when all hold. ./scripts/check-includes.sh [SOURCE_DIR, default src/]
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}

declare -A below=(
    [voice]="voice"
    [patterns]="voice patterns"
    [sequencer]="voice patterns sequencer"
    [engine]="voice patterns sequencer engine"
    [midifile]="voice patterns sequencer midifile"
    [processor]="voice patterns sequencer engine midifile processor"
    [editor]="voice patterns sequencer engine midifile processor editor"
)
plain_cpp="voice patterns sequencer engine"

faults=0
fault() {
    echo "$1" >&2
    faults=$((faults + 1))
}

for dir in "$src"/*/; do
    layer=$(basename "$dir")
    if [ -z "${below[$layer]+set}" ]; then
        fault "$layer/: not a layer (voice, patterns, sequencer, engine, midifile, processor, editor)"
        continue
    fi
    for file in "$dir"*.h "$dir"*.cpp; do
        [ -e "$file" ] || continue
        name="$layer/$(basename "$file")"
        while IFS=: read -r line text; do
            if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([A-Za-z_]+)/ ]]; then
                included=${BASH_REMATCH[1]}
                [[ " ${below[$layer]} " == *" $included "* ]] ||
                    fault "$name:$line: $layer includes $included: ${text#"${text%%[![:space:]]*}"}"
            elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<juce_ ]] &&
                [[ " $plain_cpp " == *" $layer "* ]]; then
                fault "$name:$line: the $layer layer is plain C++: ${text#"${text%%[![:space:]]*}"}"
            fi
        done < <(grep -n '#[[:space:]]*include' "$file" || true)
    done
done

if [ "$faults" -gt 0 ]; then
    echo "$faults include(s) against the layers" >&2
    exit 1
fi
