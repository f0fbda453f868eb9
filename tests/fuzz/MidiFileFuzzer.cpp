// libFuzzer entry for the MIDI file reader: any bytes must give a status text and, on success, a pattern
// that keeps the record's rules.
#include "midifile/MidiImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace blorva;

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

void checkPattern (const Pattern& pattern)
{
    const auto length = pattern.length;
    check (length == 8 || length == 12 || length == 16 || length == 32);
    check (pattern.name[patternNameBytes - 1] == 0);
    for (int i = 0; i < maxSteps; ++i)
    {
        const auto& step = pattern.steps[(std::size_t)i];
        check (step.rest || (step.note >= minStepNote && step.note <= maxStepNote));
        check (step.gate >= 0 && step.gate <= 3);
        check (i < length || step.rest);
        check (! step.slide || (! step.rest && ! pattern.steps[(std::size_t) ((i + 1) % length)].rest));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    for (int mode = 0; mode < 3; ++mode)
    {
        const auto result = readMidiDataIntoPattern (data, size, mode, 110, "fuzz.mid");
        check (result.status.isNotEmpty());
        if (result.ok)
            checkPattern (result.pattern);
    }
    return 0;
}
