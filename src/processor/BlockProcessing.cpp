#include "processor/PluginProcessor.h"

namespace blorva
{
bool BLORVA1AudioProcessor::isRenderingAudio() const noexcept
{
    constexpr juce::uint32 quietForMs = 500;
    return anyBlockRendered.load (std::memory_order_relaxed) &&
           juce::Time::getMillisecondCounter() - lastBlockTime.load (std::memory_order_relaxed) < quietForMs;
}

// One try of the lock, only when the bank moved on; a busy lock keeps the old copy until a later block.
void BLORVA1AudioProcessor::refreshEngineBank() noexcept
{
    engine.refreshBank (bank.version(),
                        [this] (PatternBank& patterns, PatternChain& chain) { return bank.tryCopy (patterns, chain); });
}

void BLORVA1AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    lastBlockTime.store (juce::Time::getMillisecondCounter(), std::memory_order_relaxed);
    anyBlockRendered.store (true, std::memory_order_relaxed);
    if (hostControllers != nullptr)
        hostControllers->addMovesTo (midi);

    EngineBlock block;
    block.parameters = parameterSnapshot.read();
    block.settings = settings.snapshot();
    block.nonRealtime = isNonRealtime();
    refreshEngineBank();
    block.preview = takePreviewCommand();
    block.transport = hostPosition.read (getPlayHead(), buffer.getNumSamples());
    block.audition = takeAudition();
    block.learned = midiLearn.snapshot();
    block.learning = midiLearn.learningParameter() >= 0;
    block.recordingKeys = recordingKeys.load (std::memory_order_relaxed);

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
} // namespace blorva
