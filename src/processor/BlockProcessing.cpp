#include "patterns/StepTiming.h"
#include "processor/MidiInput.h"
#include "processor/PluginProcessor.h"
#include "voice/VoiceControl.h"

#include <algorithm>
#include <cmath>

namespace
{
struct Transport
{
    bool playing = false;
    bool tempoValid = false;
    double bpm = 120.0;
    bool hasPpq = false;
    double ppq = 0.0;
};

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

// One try of the lock, only when the selection or the bank moved on; a busy lock keeps the old copy.
void refreshWorkingPattern (BLORVA1AudioProcessor& processor, int selected)
{
    const int version = processor.bankVersion.load();
    if (selected == processor.workingPatternIndex && version == processor.workingPatternVersion)
        return;

    const juce::SpinLock::ScopedTryLockType lock (processor.bankLock);
    if (! lock.isLocked())
        return;

    auto& working = processor.engine.workingPattern;
    working = processor.bank[static_cast<std::size_t> (selected)];
    working.length = normaliseLength (working.length);
    processor.workingPatternIndex = selected;
    processor.workingPatternVersion = version;
}

void applyPreviewCommand (EngineState& engine, int command)
{
    if (command == 1)
    {
        engine.previewArmed = true;
        engine.savedBeat = 0.0;
        engine.lastStepKey = -1;
    }
    else if (command == 2)
    {
        engine.previewArmed = false;
    }
}

void applyPreviewTransition (EngineState& engine)
{
    const bool wasPlaying = engine.published.previewPlaying.load (std::memory_order_relaxed);
    if (engine.previewArmed)
    {
        engine.beat = engine.savedBeat;
        if (! wasPlaying)
        {
            engine.lastStepKey = -1;
            engine.holdGate = false;
            engine.slideFromPrevious = false;
        }
    }
    else if (wasPlaying)
    {
        releaseNote (engine.voice);
        engine.transpose = 0;
        engine.published.currentStep.exchange (-1);
    }
    engine.published.previewPlaying.exchange (engine.previewArmed);
}

// Request word: bits 0..11 the note + 1, bit 12 accent. Honoured only when nothing else plays.
void applyAudition (EngineState& engine, int request)
{
    if (request == 0 || engine.previewArmed || engine.published.hostPlaying.load (std::memory_order_relaxed) ||
        engine.noteStackCount > 0)
        return;
    startNote (engine.voice, (request & 4095) - 1, (request & 4096) != 0);
    engine.auditionCountdown = static_cast<int> (engine.sampleRate * 0.22);
}
} // namespace

void BLORVA1AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const auto raw = parameterSnapshot.read();
    const BlockParameters block = blockParametersFrom (raw);
    const Settings blockSettings = settings.snapshot();
    const MidiKeySettings keySettings{blockSettings[SettingId::accentThr], blockSettings[SettingId::keyMode],
                                      static_cast<float> (blockSettings[SettingId::bendRange])};

    refreshWorkingPattern (*this, selectedSlotFrom (raw));
    applyPreviewCommand (engine, previewCommand.exchange (0));

    const Transport transport = readTransport (getPlayHead());
    hostBpmValid.exchange (transport.tempoValid);
    if (transport.tempoValid)
        hostBpm.exchange (transport.bpm);
    engine.published.hostPlaying.exchange (transport.playing);
    if (transport.playing)
    {
        engine.previewArmed = false;
        if (transport.hasPpq)
            engine.published.beatPosition.exchange (transport.ppq);
    }

    const double chosenTempo = block.sync && transport.tempoValid ? transport.bpm : static_cast<double> (block.bpm);
    engine.tempo = clampTempo (chosenTempo);

    applyPreviewTransition (engine);
    engine.setSmoothingTargets (block);
    applyAudition (engine, auditionRequest.exchange (0));

    const int numSamples = buffer.getNumSamples();
    if (buffer.getNumChannels() == 0)
        return; // nothing to write into; a host never sends this to a mono or stereo bus
    float* channel0 = buffer.getWritePointer (0);
    float* channel1 = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;
    const auto renderUpTo = [&] (int& pos, int end)
    {
        if (end > pos)
        {
            engine.renderSamples (channel0 + pos, channel1 != nullptr ? channel1 + pos : nullptr, end - pos, block);
            pos = end;
        }
    };

    ControllerInbox controllers{pendingControllerValues, pendingControllerFlags, blockSettings.isOn (SettingId::cc)};
    int pos = 0;
    for (const auto event : midi)
    {
        renderUpTo (pos, event.samplePosition < pos ? pos : std::min (event.samplePosition, numSamples));
        applyMidiMessage (engine, event.data, event.numBytes, keySettings, controllers);
    }
    renderUpTo (pos, numSamples);

    for (int channel = 2; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);
}
