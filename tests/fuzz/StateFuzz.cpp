// libFuzzer targets: any bytes handed to the state reader, raw and inside a valid wrapper, apart from the
// processor. Every block read must hold only legal patterns. Built a second time with
// BLORVA_STATE_ROUND_TRIP, every state read must also write and read back to the same bytes: writing all
// 64 patterns costs many times the reading, so that property runs as a target of its own.

#include "FuzzChecks.h"
#include "patterns/FactoryBank.h"
#include "state/StateBlock.h"
#include "state/StateFormat.h"

#include <cstdint>

#ifndef BLORVA_STATE_ROUND_TRIP
#define BLORVA_STATE_ROUND_TRIP 0
#endif

using namespace blorva;

namespace
{
void checkBank (const PatternBank& bank)
{
    for (const auto& pattern : bank)
        requireLegalPattern (pattern);
}

juce::MemoryBlock wrapped (const uint8_t* data, size_t size)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt ((int)stateWrapperMagic);
    out.writeInt ((int)size + 1);
    out.write (data, size);
    out.writeByte (0);
    out.flush();
    return block;
}

// Reads the block; when it is a state (and the round trip is built in), writes what was read and requires
// the written block to read back into the same bytes.
void readAndRoundTrip (const void* data, size_t size)
{
    const auto saved = readStateBlock (data, (int)size);
    if (! saved)
        return;
    if (saved->bank)
        checkBank (*saved->bank);
    if (! BLORVA_STATE_ROUND_TRIP)
        return;

    static const auto factory = makeFactoryBank();
    const auto written = writeStateBlock (saved->parameters, saved->settings, saved->bank.value_or (factory));
    const auto again = readStateBlock (written.getData(), (int)written.getSize());
    require (again.has_value() && again->bank.has_value());
    checkBank (*again->bank);
    require (again->settings.values == saved->settings.values);
    require (writeStateBlock (again->parameters, again->settings, *again->bank) == written);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    readAndRoundTrip (data, size);
    const auto block = wrapped (data, size);
    readAndRoundTrip (block.getData(), block.getSize());
    return 0;
}
