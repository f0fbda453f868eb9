#pragma once

#include "engine/HostClock.h"
#include "engine/ParameterTable.h"
#include "engine/Settings.h"
#include "patterns/Pattern.h"
#include "patterns/PatternChain.h"
#include "sequencer/PreviewSequencer.h"
#include "voice/OversampledVoice.h"
#include "voice/VoiceSleep.h"
#include "voice/VoiceState.h"

#include <array>

namespace blorva
{
inline constexpr int noteStackSize = 16;

// Slots of the smoothed knob values: the table's knob slots.
enum SmoothedSlot
{
    smoothedCutoff = parameterInfo (cutoffParameter).knobSlot,
    smoothedResonance = parameterInfo (resonanceParameter).knobSlot,
    smoothedEnvMod = parameterInfo (envmodParameter).knobSlot,
    smoothedDecay = parameterInfo (decayParameter).knobSlot,
    smoothedAccent = parameterInfo (accentParameter).knobSlot,
    smoothedDrive = parameterInfo (driveParameter).knobSlot,
    smoothedVolume = parameterInfo (volumeParameter).knobSlot
};

// The keys held on the MIDI input, oldest first; the same note may appear more than once.
struct MidiKeyState
{
    std::array<int, noteStackSize> noteStack{};
    int noteStackCount = 0;
    bool keyHeld = false;    // the voice is played from keys
    bool lastAccent = false; // accent of the last note-on; a fall back to an earlier key plays with it
    // the select keys held (keyMode 2 while the sequencer plays), as slots, oldest first
    std::array<int8_t, noteStackSize> selectStack{};
    int selectCount = 0;
};

// A silent voice the render loop does not run: it stays as it was when it fell asleep, and is brought to the
// present (wakeVoice) before anything plays on it or its inputs change.
struct VoiceSleepState
{
    bool allowed = true;
    bool asleep = false;
    int64_t slept = 0;  // samples since it fell asleep
    int64_t warmUp = 0; // samples its wake-up renders
    VoiceSleepInputs inputs;
    SleepingFilterPosition filterPosition; // for the panel
    int64_t published = 0;                 // samples asleep when filterPosition was last advanced
    float shownFilterPosition = 0.0f;
};

// A change of quality while the voice plays: the decimator delays the high quality's output by a few
// samples, so the voice as it was goes on at the quality it left and fades out under the other.
struct QualityFade
{
    static constexpr int length = 128; // samples, long against that delay
    int remaining = 0;
    bool high = false; // the quality fading out
    VoiceState voice;
    OversampledVoiceState oversampled;
};

// Everything the engine keeps from block to block. Only the engine writes it; tests and tools read it.
struct EngineState
{
    double sampleRate = 44100.0;
    VoiceState voice; // while sleep.asleep, as it was when it fell asleep
    VoiceSleepState sleep;
    bool highQuality = false; // the voice runs oversampled (OversampledVoice.h)
    OversampledVoiceState oversampled;
    QualityFade qualityFade;

    // the audio thread's copy of the bank and the chain, lengths normalised, and the bank version it was
    // taken at (0: none yet)
    PatternBank bank{};
    PatternChain chain;
    int bankVersion = 0;

    // what plays: the slot the "pattern" parameter or a later program change selected, and the slots the
    // sequencer plays now (the chain, or that slot alone)
    int selectedSlot = 0;
    int parameterSlot = -1; // the "pattern" value last seen; a move of it selects
    // slots the engine selected (a program change, a select key) and handed to the "pattern" parameter,
    // oldest first, until that move comes back: it is no new selection, however late it comes
    std::array<int8_t, 8> unechoed{};
    int unechoedCount = 0;
    PatternChain playing = PatternChain::ofSlot (0);

    // the preview's run flags and tempo
    bool previewArmed = false;   // started by the user; the host playing disarms it
    bool previewPlaying = false; // the sequencer runs
    bool hostPlaying = false;
    double savedBeat = 0.0;
    double tempo = 120.0;
    SequencerState sequencer;

    // following the host: the "followHost" setting on while the host plays and reports its position
    bool followingHost = false;
    HostClock hostClock;
    double runOrigin = 0.0;         // the song position where the playing slots' first pass began
    double runFloor = 0.0;          // positions in the run below this are taken as it (rounding at a switch)
    double lowestPosition = 0.0;    // the song position never goes back but through a jump
    double resumePosition = 0.0;    // after a jump: the position just before it, whose step does not sound
    bool waitingForStep = false;    // after a jump, until the next step start
    bool switchQueued = false;      // the selection differs from what plays and waits for the next pattern start
    bool switchUnitPending = false; // a switch was just queued: the bar or beat it came in is not known yet
    double switchFromUnit = 0.0;    // the bar or beat (counted from song position 0) it came in
    SwitchTiming switchTiming = SwitchTiming::patternEnd;
    double barBeats = 4.0; // the host's bar in quarter notes

    // play while held: with keys selecting slots, the line rests while no select key is held, and a key
    // that takes over starts its slot where it comes
    HeldPlay heldPlay = HeldPlay::off;
    bool restingForKeys = false;
    bool launchPending = false;

    float pitchBend = 0.0f; // semitones
    MidiKeyState keys;
    int auditionCountdown = 0; // samples until an auditioned step's gate closes

    RawParameterValues parameters = defaultParameterValues(); // the last finite value of each parameter
    std::array<float, numKnobSlots> smoothedValues{};
    std::array<float, numKnobSlots> targetValues{};
    bool snapSmoothing = true; // the next block starts the smoothing at its targets
};

// The pattern of the slot the sequencer plays now (of a chain, the entry of the step last begun).
const Pattern& playingPattern (const EngineState& state) noexcept;
} // namespace blorva
