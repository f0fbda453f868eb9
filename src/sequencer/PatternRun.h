#pragma once

#include "patterns/Pattern.h"
#include "patterns/PatternChain.h"
#include "patterns/StepTiming.h"

#include <array>
#include <cstdint>

namespace blorva
{
// The patterns a sequencer plays in turn from beat 0, looping: one pattern, or the entries of a chain.
// Each entry lasts its own pattern's length of its own steps (straight or triplet, of the "scale" length)
// and the entries' passes follow each other without a gap, so any beat maps to one entry and one step of it.

struct PatternRun
{
    std::array<const Pattern*, maxChainEntries> entries{};
    int count = 0; // 1 .. 16 once set
    // Plays after the pass now playing instead of what follows it (a switch waiting for the next pattern
    // start), or null.
    const Pattern* next = nullptr;

    static PatternRun of (const Pattern& pattern) noexcept;
};

struct RunPosition
{
    // The step within the entry's pattern. Its loop counts passes of entries: for one pattern the passes
    // of it, for a chain whole chains times 16 plus the entry, so that stepKey is unique across the run.
    StepPosition position;
    int entry = 0;
};

// Where a beat falls, for the "scale" index and swing / 100. Every entry's pattern must be set; lengths
// are clamped here.
RunPosition locateInRun (const PatternRun& run, double beat, int scale, double swing) noexcept;

// The beat at which the located pass of the entry began.
double passStart (const PatternRun& run, const RunPosition& at, int scale) noexcept;

// The step that follows a step of an entry: the next one of its pattern, or after the pattern's last step
// the first of run.next, else of the next entry (the first entry after the last).
const Step& stepAfter (const PatternRun& run, const RunPosition& at) noexcept;
} // namespace blorva
