#!/usr/bin/env bash
# Holds the sources to their layers: texts <- voice <- patterns <- sequencer <- engine <- state <- processor <-
# editor, with midifile beside the engine and the state (a layer includes only those to its left, and midifile
# neither the engine nor the state, nor they it); texts, voice, patterns, sequencer and engine include nothing of
# JUCE, and the state only juce_core and juce_data_structures. Prints every include that breaks
# this and fails; silent when all hold. ./scripts/check-includes.sh [SOURCE_DIR, default src/]
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}

declare -A below=(
    [texts]="texts"
    [voice]="texts voice"
    [patterns]="texts voice patterns"
    [sequencer]="texts voice patterns sequencer"
    [engine]="texts voice patterns sequencer engine"
    [midifile]="texts voice patterns sequencer midifile"
    [state]="texts voice patterns sequencer engine state"
    [processor]="texts voice patterns sequencer engine midifile state processor"
    [editor]="texts voice patterns sequencer engine midifile state processor editor"
)
plain_cpp="texts voice patterns sequencer engine"
# Layers that may use some of JUCE's modules, and which.
declare -A juce_modules=(
    [state]="juce_core juce_data_structures"
)

faults=0
fault() {
    echo "$1" >&2
    faults=$((faults + 1))
}

for dir in "$src"/*/; do
    layer=$(basename "$dir")
    if [ -z "${below[$layer]+set}" ]; then
        fault "$layer/: not a layer (texts, voice, patterns, sequencer, engine, midifile, state, processor, editor)"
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
            elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(juce_[A-Za-z0-9_]+) ]]; then
                module=${BASH_REMATCH[1]}
                if [[ " $plain_cpp " == *" $layer "* ]]; then
                    fault "$name:$line: the $layer layer is plain C++: ${text#"${text%%[![:space:]]*}"}"
                elif [ -n "${juce_modules[$layer]+set}" ] && [[ " ${juce_modules[$layer]} " != *" $module "* ]]; then
                    fault "$name:$line: the $layer layer uses only ${juce_modules[$layer]}: ${text#"${text%%[![:space:]]*}"}"
                fi
            fi
        done < <(grep -n '#[[:space:]]*include' "$file" || true)
    done
done

if [ "$faults" -gt 0 ]; then
    echo "$faults include(s) against the layers" >&2
    exit 1
fi
