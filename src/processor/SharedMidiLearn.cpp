/*
 * Keeps each parameter's binding packed in its own atomic word, so no thread ever waits for
 * another; a learn only marks its parameter here, and the caller stores the binding and then
 * cancels the learn.
 */
#include "processor/SharedMidiLearn.h"

namespace blorva
{
SharedMidiLearn::SharedMidiLearn() noexcept
{
    for (auto& binding : bindings)
        binding.store (-1);
}

MidiLearnMap SharedMidiLearn::snapshot() const noexcept
{
    MidiLearnMap map;
    for (std::size_t i = 0; i < bindings.size(); ++i)
        map[i] = MidiBinding::unpacked (bindings[i].load());
    return map;
}

void SharedMidiLearn::replace (const MidiLearnMap& map) noexcept
{
    for (std::size_t i = 0; i < bindings.size(); ++i)
        bindings[i].store (map[i].packed());
}

void SharedMidiLearn::bind (int parameterIndex, MidiBinding binding) noexcept
{
    if (parameterIndex >= 0 && parameterIndex < numParameters)
        bindings[static_cast<std::size_t> (parameterIndex)].store (binding.packed());
}

void SharedMidiLearn::learn (int parameterIndex, bool anyChannel) noexcept
{
    // With 16 parameters, index 3 waits as 3, or as 19 for any channel.
    if (parameterIndex >= 0 && parameterIndex < numParameters)
        waiting.store (parameterIndex + (anyChannel ? numParameters : 0));
}
} // namespace blorva
