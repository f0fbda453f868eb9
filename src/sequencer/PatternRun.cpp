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
int entryLength (const PatternRun& run, int entry) noexcept
{
    return normaliseLength (run.entries[static_cast<std::size_t> (entry)]->length);
}
// Entry lengths are whole steps of a power-of-two beat length, so their sums are exact.
double runLength (const PatternRun& run, double stepBeats) noexcept
{
    double beats = 0.0;
    for (int entry = 0; entry < run.count; ++entry)
        beats += entryLength (run, entry) * stepBeats;
    return beats;
}
} // namespace

RunPosition locateInRun (const PatternRun& run, double beat, double stepBeats, double swing) noexcept
{
    if (run.count <= 1)
        return {locateStep (beat, entryLength (run, 0), stepBeats, swing), 0};

    const double runBeats = runLength (run, stepBeats);
    double inRun = std::fmod (beat, runBeats);
    if (inRun < 0.0)
        inRun += runBeats;

    int entry = 0;
    double entryStart = 0.0;
    for (; entry < run.count - 1; ++entry)
    {
        const double entryBeats = entryLength (run, entry) * stepBeats;
        if (inRun < entryStart + entryBeats)
            break;
        entryStart += entryBeats;
    }

    RunPosition located{locateStep (inRun - entryStart, entryLength (run, entry), stepBeats, swing), entry};
    located.position.loop = static_cast<int64_t> (std::floor (beat / runBeats)) * maxChainEntries + entry;
    return located;
}

double passStart (const PatternRun& run, const RunPosition& at, double stepBeats) noexcept
{
    if (run.count <= 1)
        return static_cast<double> (at.position.loop) * (entryLength (run, 0) * stepBeats);
    const auto cycle = (at.position.loop - at.entry) / maxChainEntries;
    double start = static_cast<double> (cycle) * runLength (run, stepBeats);
    for (int entry = 0; entry < at.entry; ++entry)
        start += entryLength (run, entry) * stepBeats;
    return start;
}

const Step& stepAfter (const PatternRun& run, const RunPosition& at) noexcept
{
    const Pattern& pattern = *run.entries[static_cast<std::size_t> (at.entry)];
    const int next = at.position.step + 1;
    if (next < normaliseLength (pattern.length))
        return pattern.steps[static_cast<std::size_t> (next)];
    const Pattern* following = run.next;
    if (following == nullptr)
        following = run.entries[static_cast<std::size_t> (at.entry + 1 < run.count ? at.entry + 1 : 0)];
    return following->steps[0];
}
} // namespace blorva
