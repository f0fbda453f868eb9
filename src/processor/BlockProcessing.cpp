#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
Transport readTransport (juce::AudioPlayHead* playHead)
{
    Transport transport;
    if (playHead == nullptr)
        return transport;
    const auto position = playHead->getPosition();
    if (! position.hasValue())
        return transport;

    transport.playing = position->getIsPlaying();
    // A tempo that is not a finite number would poison the beat position for good: treat it as none.
    if (const auto bpm = position->getBpm(); bpm && std::isfinite (*bpm))
    {
        transport.tempoValid = true;
        transport.bpm = *bpm;
    }
    if (const auto ppq = position->getPpqPosition())
    {
        transport.hasPpq = true;
        transport.ppq = *ppq;
    }
    return transport;
}
} // namespace

bool BLORVA1AudioProcessor::isRenderingAudio() const noexcept
{
    constexpr juce::uint32 quietForMs = 500;
    return anyBlockRendered.load (std::memory_order_relaxed) &&
           juce::Time::getMillisecondCounter() - lastBlockTime.load (std::memory_order_relaxed) < quietForMs;
}

// One try of the lock, only when the slot or the bank moved on; a busy lock keeps the old copy.
void BLORVA1AudioProcessor::refreshWorkingPattern (int slot) noexcept
{
    const int version = bank.version();
    if (! engine.wantsPattern (slot, version))
        return;
    Pattern copy;
    if (bank.tryCopy (slot, copy))
        engine.takePattern (slot, version, copy);
}

void BLORVA1AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    lastBlockTime.store (juce::Time::getMillisecondCounter(), std::memory_order_relaxed);
    anyBlockRendered.store (true, std::memory_order_relaxed);

    EngineBlock block;
    block.parameters = parameterSnapshot.read();
    block.settings = settings.snapshot();
    refreshWorkingPattern (selectedSlotFrom (block.parameters));
    block.preview = takePreviewCommand();
    block.transport = readTransport (getPlayHead());
    block.audition = takeAudition();

    // A host never sends a bus without channels to a mono or stereo plug-in; the commands still apply.
    const int numSamples = buffer.getNumSamples();
    AudioOutput output;
    if (buffer.getNumChannels() > 0)
        output = {buffer.getWritePointer (0), buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr,
                  numSamples};
    engine.renderBlock (block, midi, output);

    for (int channel = 2; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);
}
