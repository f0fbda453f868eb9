// libFuzzer target: any bytes handed to setStateInformation, raw and inside a valid wrapper.
// After every input the bank must hold only legal patterns, and a save must restore to itself.

#include "processor/PluginProcessor.h"
#include "processor/StateBlock.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// Kept until the process ends: the framework's shutdown must not run after its own statics are gone.
BLORVA1AudioProcessor& fuzzedProcessor()
{
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    static auto* processor = new BLORVA1AudioProcessor();
    juce::ignoreUnused (juce);
    return *processor;
}

void require (bool condition)
{
    if (! condition)
        std::abort();
}

void checkBank (const BLORVA1AudioProcessor& processor)
{
    for (int slot = 0; slot < kNumPatterns; ++slot)
    {
        const auto pattern = processor.getPattern (slot);
        require (pattern.length == normaliseLength (pattern.length));
        require (pattern.name[kNameBytes - 1] == 0);
        for (const auto& step : pattern.steps)
            require (step.note >= kMinStepNote && step.note <= kMaxStepNote && step.gate >= 0 && step.gate <= 3);
    }
}

juce::MemoryBlock wrapped (const uint8_t* data, size_t size)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int)size + 1);
    out.write (data, size);
    out.writeByte (0);
    out.flush();
    return block;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    auto& processor = fuzzedProcessor();
    processor.setStateInformation (data, (int)size);
    checkBank (processor);

    const auto block = wrapped (data, size);
    processor.setStateInformation (block.getData(), (int)block.getSize());
    checkBank (processor);

    // The round trip is slow; it only tells something new when the text could have been read.
    if (! isPlainXmlDocument (stateBlockText (data, (int)size), 64) &&
        ! isPlainXmlDocument (stateBlockText (block.getData(), (int)block.getSize()), 64))
        return 0;
    juce::MemoryBlock saved, again;
    processor.getStateInformation (saved);
    processor.setStateInformation (saved.getData(), (int)saved.getSize());
    processor.getStateInformation (again);
    require (saved == again);
    return 0;
}
