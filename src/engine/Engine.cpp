#include "engine/Engine.h"

#include "patterns/StepTiming.h"
#include "voice/VoiceControl.h"
#include "voice/VoiceReset.h"

#include <array>
#include <cmath>

Engine::Engine() noexcept { prepare (44100.0); }

void Engine::prepare (double sampleRate) noexcept
{
    current.sampleRate = sampleRate;
    current.voice.sampleRate = sampleRate;
    voiceCoefficients = makeVoiceCoefficients (sampleRate);
    smoothingStep = 1.0f - std::exp (-1.0f / (0.012f * static_cast<float> (sampleRate)));
    current.sleep.asleep = false;
    resetVoiceForPlayback (current.voice);
    current.keys.noteStackCount = 0;
    current.sequencer.lastStepKey = -1;
    current.snapSmoothing = true;
    current.workingPatternIndex = -1;
}

bool Engine::wantsPattern (int slot, int bankVersion) const noexcept
{
    return slot != current.workingPatternIndex || bankVersion != current.workingPatternVersion;
}

void Engine::takePattern (int slot, int bankVersion, const Pattern& pattern) noexcept
{
    current.workingPattern = pattern;
    current.workingPattern.length = normaliseLength (pattern.length);
    current.workingPatternIndex = slot;
    current.workingPatternVersion = bankVersion;
}

void Engine::renderBlock (const EngineBlock& block, const AudioOutput& output) noexcept
{
    renderBlock (block, std::array<MidiEvent, 0>{}, output);
}

void Engine::beginBlock (const EngineBlock& block) noexcept
{
    blockParameters = blockParametersFrom (block.parameters);
    keySettings = MidiKeySettings::from (block.settings);
    applyPreviewCommand (block.preview);
    applyTransport (block.transport);
    applyPreviewTransition();
    setSmoothingTargets (block.parameters);
    applyAudition (block.audition);
}

void Engine::allowSleep (bool allowed) noexcept
{
    if (! allowed)
        wakeVoice();
    current.sleep.allowed = allowed;
}

void Engine::wakeVoice() noexcept
{
    auto& sleep = current.sleep;
    if (! sleep.asleep)
        return;
    ::wakeVoice (current.voice, voiceCoefficients, sleep.inputs, sleep.slept, sleep.warmUp);
    sleep.asleep = false;
}

void Engine::applyPreviewCommand (PreviewCommand command) noexcept
{
    if (command == PreviewCommand::start)
    {
        current.previewArmed = true;
        current.savedBeat = 0.0;
        current.sequencer.lastStepKey = -1;
    }
    else if (command == PreviewCommand::stop)
    {
        current.previewArmed = false;
    }
}

// The preview plays only while the host is stopped; "sync" only chooses whose tempo it uses.
void Engine::applyTransport (const Transport& transport) noexcept
{
    publishedState.hostBpmValid.exchange (transport.tempoValid);
    if (transport.tempoValid)
        publishedState.hostBpm.exchange (transport.bpm);

    current.hostPlaying = transport.playing;
    publishedState.hostPlaying.exchange (transport.playing);
    if (transport.playing)
    {
        current.previewArmed = false;
        if (transport.hasPpq)
            publishedState.beatPosition.exchange (transport.ppq);
    }

    const bool followHost = blockParameters.sync && transport.tempoValid;
    current.tempo = clampTempo (followHost ? transport.bpm : static_cast<double> (blockParameters.bpm));
}

void Engine::applyPreviewTransition() noexcept
{
    if (current.previewArmed)
    {
        current.sequencer.beat = current.savedBeat;
        if (! current.previewPlaying)
            restartSequencer (current.sequencer);
    }
    else if (current.previewPlaying)
    {
        releaseNote (current.voice);
        current.sequencer.transpose = 0;
        publishedState.currentStep.exchange (-1);
    }
    current.previewPlaying = current.previewArmed;
    publishedState.previewPlaying.exchange (current.previewPlaying);
}

// The knob values of the block become the smoothing targets; right after a reset the smoothing starts on
// them instead of gliding from zero.
void Engine::setSmoothingTargets (const RawParameterValues& raw) noexcept
{
    for (std::size_t i = 0; i < parameterTable.size(); ++i)
        if (const int slot = parameterTable[i].knobSlot; slot >= 0)
            current.targetValues[static_cast<std::size_t> (slot)] = raw[i];
    if (current.snapSmoothing)
    {
        current.smoothedValues = current.targetValues;
        current.snapSmoothing = false;
    }
}

// Honoured only when nothing else plays.
void Engine::applyAudition (const AuditionRequest& request) noexcept
{
    if (! request.requested || current.previewArmed || current.hostPlaying || current.keys.noteStackCount > 0)
        return;
    wakeVoice();
    startNote (current.voice, request.note, request.accent);
    current.auditionCountdown = static_cast<int> (current.sampleRate * 0.22);
}

int Engine::renderUpTo (const AudioOutput& output, int start, int end) noexcept
{
    if (end <= start)
        return start;
    renderSamples (output.first + start, output.second != nullptr ? output.second + start : nullptr, end - start);
    return end;
}

void Engine::applyMidi (const uint8_t* data, int numBytes) noexcept
{
    // notes and the bend play on the voice; nothing else does
    if (const int status = numBytes > 0 ? data[0] & 0xf0 : 0; status == 0x80 || status == 0x90 || status == 0xe0)
        wakeVoice();
    applyMidiMessage (current, data, numBytes, keySettings, moves);
}
