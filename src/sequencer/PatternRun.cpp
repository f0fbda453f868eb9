/*
 * Maps a beat to an entry, a pass and a step of a looping run of patterns. A run of one entry
 * hands its beat to locateStep unchanged, while a longer one first folds it into a single cycle of
 * the chain. passStart and stepAfter work from a position that locateInRun returned for the same
 * run, and passStart needs the same scale too. A run holds only pointers, so its patterns must
 * outlive it.
 */
#include "sequencer/PatternRun.h"

#include <cmath>

namespace blorva
{
PatternRun PatternRun::of (const Pattern& pattern) noexcept
{
    PatternRun run;
    run.entries[0] = &pattern;
    run.count = 1;
    return run;
}

namespace
{
const Pattern& entryPattern (const PatternRun& run, int entry) noexcept
{
    return *run.entries[static_cast<std::size_t> (entry)];
}
int entryLength (const PatternRun& run, int entry) noexcept { return clampLength (entryPattern (run, entry).length); }
double entryStepBeats (const PatternRun& run, int entry, int scale) noexcept
{
    return stepLengthInBeats (scale, entryPattern (run, entry).timing);
}
double entryBeats (const PatternRun& run, int entry, int scale) noexcept
{
    return entryLength (run, entry) * entryStepBeats (run, entry, scale);
}
// Straight entries are whole steps of a power-of-two beat length, so their sums are exact; a triplet
// entry's rounding stays far below the sequencer's margins.
double runLength (const PatternRun& run, int scale) noexcept
{
    double beats = 0.0;
    for (int entry = 0; entry < run.count; ++entry)
        beats += entryBeats (run, entry, scale);
    return beats;
}
} // namespace

RunPosition locateInRun (const PatternRun& run, double beat, int scale, double swing) noexcept
{
    if (run.count <= 1)
        return {locateStep (beat, entryLength (run, 0), entryStepBeats (run, 0, scale), swing), 0};

    const double runBeats = runLength (run, scale);
    // fmod keeps the sign of the beat: in a run of 8 beats, beat -1 gives -1, which becomes 7.
    double inRun = std::fmod (beat, runBeats);
    if (inRun < 0.0)
        inRun += runBeats;

    int entry = 0;
    double entryStart = 0.0;
    // Stops at the last entry without testing its end, so a rounding error in the sums cannot run
    // past it.
    for (; entry < run.count - 1; ++entry)
    {
        const double beats = entryBeats (run, entry, scale);
        if (inRun < entryStart + beats)
            break;
        entryStart += beats;
    }

    RunPosition located{
        locateStep (inRun - entryStart, entryLength (run, entry), entryStepBeats (run, entry, scale), swing), entry};
    // Replaces the loop locateStep counted within the entry. With two entries of 4 beats, beat 13
    // is 5 beats into the second cycle, so entry 1 and loop 1 * 16 + 1 = 17.
    located.position.loop = static_cast<int64_t> (std::floor (beat / runBeats)) * maxChainEntries + entry;
    return located;
}

double passStart (const PatternRun& run, const RunPosition& at, int scale) noexcept
{
    if (run.count <= 1)
        return static_cast<double> (at.position.loop) * entryBeats (run, 0, scale);
    // Taking the entry off first makes the division exact, for negative loops too: (17 - 1) / 16 =
    // 1, so that pass starts at 8 + 4 = 12.
    const auto cycle = (at.position.loop - at.entry) / maxChainEntries;
    double start = static_cast<double> (cycle) * runLength (run, scale);
    for (int entry = 0; entry < at.entry; ++entry)
        start += entryBeats (run, entry, scale);
    return start;
}

const Step& stepAfter (const PatternRun& run, const RunPosition& at) noexcept
{
    const Pattern& pattern = *run.entries[static_cast<std::size_t> (at.entry)];
    const int next = at.position.step + 1;
    if (next < clampLength (pattern.length))
        return pattern.steps[static_cast<std::size_t> (next)];
    const Pattern* following = run.next;
    if (following == nullptr)
        following = run.entries[static_cast<std::size_t> (at.entry + 1 < run.count ? at.entry + 1 : 0)];
    return following->steps[0];
}
} // namespace blorva
