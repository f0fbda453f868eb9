#include "engine/Engine.h"

#include "patterns/StepTiming.h"
#include "voice/VoiceControl.h"
#include "voice/VoiceReset.h"

#include <array>
#include <cmath>
#include <limits>

namespace blorva
{
namespace
{
// Host positions beyond this (about 15 000 years at 120 BPM) are not a song; they would overflow the
// pass count.
constexpr double maxSongPosition = 1.0e12;

bool isSongPosition (double ppq) noexcept { return std::abs (ppq) <= maxSongPosition; }

// A host tempo the song position can advance at; anything else leaves the tempo to the engine.
bool isFollowTempo (double bpm) noexcept { return bpm > 0.0 && bpm <= 100000.0; }

constexpr double noFloor = -std::numeric_limits<double>::infinity();

// A jump that lands this soon after a step's start still plays the step, a little late: a host that puts
// its loop's end a sample away from the loop points, a start just after a bar line.
constexpr double resumeGraceSeconds = 0.002;

// The pass a step key belongs to (the key is pass * 32 + step).
int64_t passOfKey (int64_t key) noexcept { return key >= 0 ? key / maxSteps : -((-key + maxSteps - 1) / maxSteps); }
} // namespace

Engine::Engine() noexcept
{
    prepare (44100.0);
    buildRun();
}

void Engine::prepare (double sampleRate) noexcept
{
    current.sampleRate = sampleRate;
    current.voice.sampleRate = sampleRate;
    voiceCoefficients = makeVoiceCoefficients (sampleRate);
    oversampledVoiceCoefficients = makeOversampledVoiceCoefficients (sampleRate, oversampling::factor);
    current.oversampled.clear();
    current.qualityFade.remaining = 0;
    smoothingStep = 1.0f - std::exp (-1.0f / (0.012f * static_cast<float> (sampleRate)));
    current.sleep.asleep = false;
    resetVoiceForPlayback (current.voice);
    current.keys.noteStackCount = 0;
    current.keys.selectCount = 0;
    current.launchPending = false;
    current.sequencer.lastStepKey = -1;
    current.snapSmoothing = true;
    current.bankVersion = 0;
    current.followingHost = false; // the next block that follows the host starts afresh
}

void Engine::takeBank (int bankVersion, const PatternBank& bank, const PatternChain& chain) noexcept
{
    current.bank = bank;
    current.chain = chain;
    tookBank (bankVersion);
}

void Engine::tookBank (int bankVersion) noexcept
{
    for (auto& pattern : current.bank)
        pattern.length = clampLength (pattern.length);
    current.chain.count = std::clamp (current.chain.count, 0, maxChainEntries);
    for (auto& slot : current.chain.slots)
        slot = static_cast<int8_t> (clampPatternIndex (slot));
    current.bankVersion = bankVersion;
}

const Pattern& playingPattern (const EngineState& state) noexcept
{
    const int entry = std::clamp (state.sequencer.entry, 0, std::max (0, state.playing.count - 1));
    return state.bank[static_cast<std::size_t> (clampPatternIndex (state.playing.slot (entry)))];
}

void Engine::renderBlock (const EngineBlock& block, const AudioOutput& output) noexcept
{
    renderBlock (block, std::array<MidiEvent, 0>{}, output);
}

void Engine::beginBlock (const EngineBlock& block, int numSamples) noexcept
{
    if (moves.beginBlock())
        current.unechoedCount = 0; // a restore dropped the hand-overs on their way
    const auto& raw = takeFiniteParameters (block.parameters);
    blockParameters = blockParametersFrom (raw);
    applyQuality (highQualityVoice (block.settings, block.nonRealtime));
    keySettings = MidiKeySettings::from (block.settings);
    learnMap = block.learned;
    learning = block.learning;
    recordingKeys = block.recordingKeys;
    current.switchTiming = static_cast<SwitchTiming> (block.settings.clamped (SettingId::switchTiming));
    const double barBeats = block.transport.barBeats;
    current.barBeats = barBeats >= 0.25 && barBeats <= 64.0 ? barBeats : 4.0;
    current.heldPlay = keySettings.keyMode == keyModeSelect
                           ? static_cast<HeldPlay> (block.settings.clamped (SettingId::heldPlay))
                           : HeldPlay::off;
    if (current.heldPlay == HeldPlay::off)
    {
        current.restingForKeys = false;
        current.launchPending = false;
    }
    else if (current.keys.selectCount == 0 && ! current.restingForKeys)
        restForKeys();
    takeSelection (raw);
    applyPreviewCommand (block.preview);
    applyTransport (block.transport);
    applyPreviewTransition();
    applyHostFollowing (block, numSamples);
    updatePlayingSlots();
    setSmoothingTargets (raw);
    applyAudition (block.audition);
}

// A value that is not a number (or infinite) would stay in the smoothing for good: the parameter keeps the
// last value it had that was, so one bad automation point does not jump the sound anywhere. One far out of
// range would take the smoothing seconds to come back from.
const RawParameterValues& Engine::takeFiniteParameters (const RawParameterValues& raw) noexcept
{
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (std::isfinite (raw[i]))
            current.parameters[i] = std::clamp (raw[i], parameterTable[i].minimum, parameterTable[i].maximum);
    return current.parameters;
}

// A move of the "pattern" parameter selects its slot; a program change since then holds until it moves.
void Engine::takeSelection (const RawParameterValues& raw) noexcept
{
    const int slot = selectedSlotFrom (raw);
    if (slot != current.parameterSlot)
    {
        current.parameterSlot = slot;
        if (! isEcho (slot))
            current.selectedSlot = slot;
    }
}

// The parameter follows the engine's own selections on the message thread, a while later: by then a later
// key may have chosen another slot, which the late move must not undo.
void Engine::selectAndPost (int slot) noexcept
{
    current.selectedSlot = slot;
    moves.postProgram (slot);
    if (slot == current.parameterSlot)
        return; // the parameter holds it already: nothing will come back
    auto& list = current.unechoed;
    if (current.unechoedCount == static_cast<int> (list.size()))
    {
        std::copy (list.begin() + 1, list.end(), list.begin());
        --current.unechoedCount;
    }
    list[static_cast<std::size_t> (current.unechoedCount++)] = static_cast<int8_t> (slot);
}

// A move to a slot the engine handed over is that hand-over (those before it were replaced on the way).
bool Engine::isEcho (int slot) noexcept
{
    auto& list = current.unechoed;
    for (int i = 0; i < current.unechoedCount; ++i)
    {
        if (list[static_cast<std::size_t> (i)] != slot)
            continue;
        std::copy (list.begin() + i + 1, list.begin() + current.unechoedCount, list.begin());
        current.unechoedCount -= i + 1;
        return true;
    }
    return false;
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
    if (current.highQuality)
        wakeOversampledVoice (current.voice, current.oversampled, voiceCoefficients, oversampledVoiceCoefficients,
                              sleep.inputs, sleep.slept, sleep.warmUp);
    else
        blorva::wakeVoice (current.voice, voiceCoefficients, sleep.inputs, sleep.slept, sleep.warmUp);
    sleep.asleep = false;
}

// The voice carries on as it is at the other rate; the decimator takes over from its last output.
void Engine::applyQuality (bool high) noexcept
{
    if (high == current.highQuality)
        return;
    wakeVoice();
    current.qualityFade.remaining = QualityFade::length;
    current.qualityFade.high = current.highQuality;
    current.qualityFade.voice = current.voice;
    current.qualityFade.oversampled = current.oversampled;
    current.highQuality = high;
    if (high)
        current.oversampled.continueFrom (current.voice);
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
        current.keys.selectCount = 0;
        publishSequencerStopped();
    }
    current.previewPlaying = current.previewArmed;
    publishedState.previewPlaying.exchange (current.previewPlaying);
}

// While the setting is on and the host plays with a song position, the sequencer plays along it at the
// host's own tempo; a block that does not continue the one before is a jump.
void Engine::applyHostFollowing (const EngineBlock& block, int numSamples) noexcept
{
    const auto& transport = block.transport;
    const bool follow = block.settings.isOn (SettingId::followHost) && transport.playing && transport.hasPpq &&
                        isSongPosition (transport.ppq);
    if (! follow)
    {
        if (current.followingHost)
        {
            current.followingHost = false;
            releaseNote (current.voice);
            current.sequencer.transpose = 0;
            current.waitingForStep = false;
            current.keys.selectCount = 0;
            publishSequencerStopped();
        }
        publishedState.followingHost.exchange (false);
        return;
    }

    HostTransportSpan span;
    span.ppq = transport.ppq;
    span.bpm = transport.tempoValid && isFollowTempo (transport.bpm) ? transport.bpm : current.tempo;
    span.looping = transport.looping && isSongPosition (transport.loopStart) && isSongPosition (transport.loopEnd);
    span.loopStart = transport.loopStart;
    span.loopEnd = transport.loopEnd;
    const bool starting = ! current.followingHost;
    const bool jumped = current.hostClock.beginBlock (span, current.sampleRate, numSamples, ! starting);
    current.followingHost = true;
    publishedState.followingHost.exchange (true);
    if (starting)
        current.sequencer.transpose = 0;
    if (jumped)
        jumpTo (0);
}

// The selection reaches what plays at once, unless the sequencer follows the host and has begun a step
// since it started or jumped: then it waits for the next pattern start.
void Engine::updatePlayingSlots() noexcept
{
    const auto wanted = current.chain.isEmpty() ? PatternChain::ofSlot (current.selectedSlot) : current.chain;
    if (! current.followingHost || current.waitingForStep)
    {
        current.playing = wanted;
        current.switchQueued = false;
        buildRun();
        if (current.waitingForStep)
            armResume();
    }
    else
    {
        const bool wasQueued = current.switchQueued;
        current.switchQueued = wanted != current.playing;
        if (current.switchQueued && ! wasQueued)
            current.switchUnitPending = true;
        buildRun();
    }
    publishedState.queuedSlot.store (current.switchQueued ? wanted.slot (0) : -1);
}

void Engine::buildRun() noexcept
{
    run = {};
    run.count = std::max (1, current.playing.count);
    for (int entry = 0; entry < run.count; ++entry)
        run.entries[static_cast<std::size_t> (entry)] =
            &current.bank[static_cast<std::size_t> (clampPatternIndex (current.playing.slot (entry)))];
    if (current.switchQueued && current.switchTiming == SwitchTiming::patternEnd)
    {
        const int first = current.chain.isEmpty() ? current.selectedSlot : current.chain.slot (0);
        run.next = &current.bank[static_cast<std::size_t> (clampPatternIndex (first))];
    }
}

// The host's position does not continue: the note is released, the selection takes over anchored on
// song position 0, and nothing sounds until the next step start (or a step that began within the grace).
void Engine::jumpTo (int sample) noexcept
{
    releaseNote (current.voice);
    current.sequencer.holdGate = false;
    current.sequencer.slideFromPrevious = false;
    current.runOrigin = 0.0;
    current.runFloor = noFloor;
    current.lowestPosition = noFloor;
    const double beatsPerSample = current.hostClock.beatsPerSample();
    current.resumePosition = current.hostClock.positionAt (sample) -
                             std::max (beatsPerSample, resumeGraceSeconds * current.sampleRate * beatsPerSample);
    current.waitingForStep = true;
    updatePlayingSlots();
}

// The step the position just before the jump falls in counts as begun, so that only a step starting at
// or after the jump sounds.
void Engine::armResume() noexcept
{
    const auto before =
        locateInRun (run, current.resumePosition - current.runOrigin, blockParameters.scale, blockParameters.swing);
    current.sequencer.lastStepKey = stepKey (before.position);
}

// The sequencer's beat for a sample of the block while following: the song position, never going back
// but through a jump, counted from the playing slots' origin; a queued switch takes over where the next
// pattern starts. True when the beat moved otherwise than on with the song: a loop's end or a switch.
bool Engine::followHostAt (int sample) noexcept
{
    auto& s = current;
    bool moved = false;
    if (sample == s.hostClock.nextWrap())
    {
        s.hostClock.wrap();
        jumpTo (sample);
        moved = true;
    }
    const double position = std::max (s.hostClock.positionAt (sample), s.lowestPosition);
    s.lowestPosition = position;

    if (s.launchPending)
        moved = launchHeld (position) || moved;
    else if (s.switchQueued)
    {
        switch (s.switchTiming)
        {
            case SwitchTiming::patternEnd:
            {
                const auto located = locateInRun (run, std::max (position - s.runOrigin, s.runFloor),
                                                  blockParameters.scale, blockParameters.swing);
                if (located.position.step == 0 && located.position.loop != passOfKey (s.sequencer.lastStepKey))
                {
                    takeOver (s.runOrigin + passStart (run, located, blockParameters.scale), 0.0);
                    moved = true;
                }
                break;
            }
            case SwitchTiming::bar:
            case SwitchTiming::beat:
            {
                const double unit = s.switchTiming == SwitchTiming::bar ? s.barBeats : 1.0;
                // the line the sample before this one had not reached is still to come
                if (s.switchUnitPending)
                    s.switchFromUnit = std::floor ((position - s.hostClock.beatsPerSample()) / unit);
                s.switchUnitPending = false;
                if (const double line = std::floor (position / unit); line > s.switchFromUnit)
                {
                    takeOver (line * unit, 0.0);
                    moved = true;
                }
                break;
            }
            case SwitchTiming::atOnce:
                takeOver (0.0, noFloor);
                moved = true;
                break;
        }
    }
    s.sequencer.beat = std::max (position - s.runOrigin, s.runFloor);
    return moved;
}

// The queued selection plays from here: its first pass begins at origin (a song position), and nothing
// counts as begun, so that the step the position falls in begins now.
void Engine::takeOver (double origin, double floor) noexcept
{
    auto& s = current;
    s.runOrigin = origin;
    s.runFloor = floor;
    s.sequencer.lastStepKey = -1;
    s.switchQueued = false;
    s.switchUnitPending = false;
    s.playing = s.chain.isEmpty() ? PatternChain::ofSlot (s.selectedSlot) : s.chain;
    buildRun();
    publishedState.queuedSlot.store (-1);
}

// While a switch waits for a bar or a beat, the beat in the run below which it cannot come; else infinity.
double Engine::switchLineLimit() const noexcept
{
    const auto& s = current;
    if (! s.switchQueued || s.launchPending ||
        (s.switchTiming != SwitchTiming::bar && s.switchTiming != SwitchTiming::beat))
        return std::numeric_limits<double>::infinity();
    const double unit = s.switchTiming == SwitchTiming::bar ? s.barBeats : 1.0;
    // a hair early, so that the run ends on or before the sample that reaches the line
    return (s.switchFromUnit + 1.0) * unit - s.runOrigin - 1.0e-9;
}

// A held select key took over: its slot plays at once, from the step at the song position or from step 1
// here. False when the line rests.
bool Engine::launchHeld (double position) noexcept
{
    auto& s = current;
    s.launchPending = false;
    if (s.restingForKeys)
        return false;
    s.waitingForStep = false;
    if (s.heldPlay == HeldPlay::fromStart)
        takeOver (position - HostClock::lead * s.hostClock.beatsPerSample(), 0.0);
    else
        takeOver (0.0, noFloor);
    return true;
}

void Engine::launchInPreview() noexcept
{
    auto& s = current;
    s.launchPending = false;
    if (s.restingForKeys)
        return;
    s.playing = s.chain.isEmpty() ? PatternChain::ofSlot (s.selectedSlot) : s.chain;
    s.switchQueued = false;
    buildRun();
    if (s.heldPlay == HeldPlay::fromStart)
        s.sequencer.beat = 0.0;
    restartSequencer (s.sequencer);
}

void Engine::publishSequencerStopped() noexcept
{
    publishedState.currentStep.exchange (-1);
    publishedState.playingSlot.store (-1);
    publishedState.chainEntry.store (-1);
}

void Engine::publishBegunStep (int step) noexcept
{
    publishedState.currentStep.exchange (step);
    const int entry = current.sequencer.entry;
    publishedState.playingSlot.store (current.playing.slot (std::clamp (entry, 0, current.playing.count - 1)));
    publishedState.chainEntry.store (current.playing.count > 1 ? entry : -1);
}

// The knob values of the block become the smoothing targets; right after a reset the smoothing starts on
// them instead of gliding from zero.
void Engine::setSmoothingTargets (const RawParameterValues& raw) noexcept
{
    current.targetValues = knobSlotValuesFrom (raw);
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
    renderSamples (output.first + start, output.second != nullptr ? output.second + start : nullptr, start,
                   end - start);
    return end;
}

void Engine::applyMidi (const uint8_t* data, int numBytes) noexcept
{
    // a recorded key still plays as any other: the producer hears what goes into the step
    if (const auto key = recordedKeyOf (data, numBytes, sustainDown))
        if (recordingKeys && ! current.previewPlaying && ! current.followingHost)
            recorded.post (*key);
    if (applySelectKey (data, numBytes) || applyLearnedController (data, numBytes))
        return;
    if (const auto slot = programChangeSlot (data, numBytes))
    {
        selectAndPost (*slot);
        updatePlayingSlots();
        return;
    }
    // notes and the bend play on the voice; nothing else does
    if (const int status = numBytes > 0 ? data[0] & 0xf0 : 0; status == 0x80 || status == 0x90 || status == 0xe0)
        wakeVoice();
    applyMidiMessage (current, data, numBytes, keySettings, moves);
    if (current.heldPlay != HeldPlay::off && current.keys.selectCount == 0 && ! current.restingForKeys)
        restForKeys(); // all notes off
}

// A learn waiting takes the controller; a learned one moves its parameters instead of the fixed map. True
// when the message was taken so.
bool Engine::applyLearnedController (const uint8_t* data, int numBytes) noexcept
{
    if (numBytes < 3 || (data[0] & 0xf0) != 0xb0)
        return false;
    const int number = data[1] & 0x7f;
    if (number >= learnableControllers)
        return false;
    const int channel = (data[0] & 0x0f) + 1;
    if (learning)
    {
        heardByLearn.post (number, channel);
        return true;
    }
    bool bound = false;
    for (std::size_t i = 0; i < learnMap.size(); ++i)
        if (learnMap[i].matches (number, channel))
        {
            moves.postParameter (static_cast<int> (i), static_cast<float> (data[2] & 0x7f) / 127.0f);
            bound = true;
        }
    return bound;
}

// While the sequencer plays with keyMode 2, a key C1 .. D#6 selects a slot: the last one pressed wins,
// and releasing it goes back to the one still held. True when the message was such a key.
bool Engine::applySelectKey (const uint8_t* data, int numBytes) noexcept
{
    if (keySettings.keyMode != keyModeSelect || ! (current.previewPlaying || current.followingHost) || numBytes < 2)
        return false;
    const int status = data[0] & 0xf0;
    if (status != 0x90 && status != 0x80)
        return false;
    const int slot = (data[1] & 0x7f) - firstSelectKey;
    if (slot < 0 || slot >= numPatterns)
        return false;
    const bool pressed = status == 0x90 && numBytes > 2 && (data[2] & 0x7f) > 0;
    if (! pressed)
        handleNoteOff (current, data[1] & 0x7f); // a key pressed before the sequencer ran leaves the stack

    auto& keys = current.keys;
    auto& stack = keys.selectStack;
    const int topBefore = keys.selectCount > 0 ? stack[static_cast<std::size_t> (keys.selectCount - 1)] : -1;
    const auto remove = [&keys, &stack] (int index)
    {
        for (int i = index; i + 1 < keys.selectCount; ++i)
            stack[static_cast<std::size_t> (i)] = stack[static_cast<std::size_t> (i + 1)];
        --keys.selectCount;
    };
    for (int i = keys.selectCount - 1; i >= 0; --i)
        if (stack[static_cast<std::size_t> (i)] == slot)
        {
            remove (i);
            break;
        }
    if (pressed)
    {
        if (keys.selectCount == noteStackSize)
            remove (0);
        stack[static_cast<std::size_t> (keys.selectCount++)] = static_cast<int8_t> (slot);
    }

    if (keys.selectCount == 0)
    {
        if (current.heldPlay != HeldPlay::off)
            restForKeys();
        return true;
    }
    const int top = stack[static_cast<std::size_t> (keys.selectCount - 1)];
    if (pressed || top != topBefore)
        selectFromKeys (top);
    return true;
}

void Engine::selectFromKeys (int slot) noexcept
{
    selectAndPost (slot);
    if (current.heldPlay != HeldPlay::off)
    {
        current.restingForKeys = false;
        current.launchPending = true;
    }
    updatePlayingSlots();
}

// No select key is held while the line plays only then: the note ends and no step begins.
void Engine::restForKeys() noexcept
{
    current.restingForKeys = true;
    current.launchPending = false;
    if (! current.previewPlaying && ! current.followingHost)
        return; // the keys play the voice
    releaseNote (current.voice);
    current.sequencer.holdGate = false;
    current.sequencer.slideFromPrevious = false;
    publishSequencerStopped();
}
} // namespace blorva
