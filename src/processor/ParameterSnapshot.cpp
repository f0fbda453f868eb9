/*
 * Resolves each table ID to its atomic once, so a read only loads values by index.
 */
#include "processor/ParameterSnapshot.h"

namespace blorva
{
ParameterSnapshot::ParameterSnapshot (juce::AudioProcessorValueTreeState& parameters)
{
    for (std::size_t i = 0; i < parameterTable.size(); ++i)
        values[i] = parameters.getRawParameterValue (parameterTable[i].id);
}

RawParameterValues ParameterSnapshot::read() const noexcept
{
    RawParameterValues raw{};
    // Each load stands alone, so one result can mix values from before and after a change.
    for (std::size_t i = 0; i < values.size(); ++i)
        raw[i] = values[i] != nullptr ? values[i]->load (std::memory_order_relaxed) : 0.0f;
    return raw;
}
} // namespace blorva
