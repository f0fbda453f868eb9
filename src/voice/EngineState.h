#pragma once

#include "patterns/Pattern.h"
#include "voice/BlockParameters.h"
#include "voice/PublishedState.h"
#include "voice/VoiceState.h"

#include <array>

constexpr int kNumSmoothedValues = 7; // cutoff, resonance, envmod, decay, accent, drive, volume
constexpr int kNoteStackSize = 16;

// Slots of smoothedValues and targetValues.
enum SmoothedSlot
{
    smoothedCutoff,
    smoothedResonance,
    smoothedEnvMod,
    smoothedDecay,
    smoothedAccent,
    smoothedDrive,
    smoothedVolume
};

// Everything the audio thread owns: the voice, the preview, the MIDI key state, the smoothing,
// and the values it publishes for the panel.
struct EngineState
{
    PublishedState published;
    double sampleRate = 44100.0;
    VoiceState voice;
    Pattern workingPattern = makeEmptyPattern();

    // preview sequencer
    bool previewArmed = false;
    double beat = 0.0;
    double savedBeat = 0.0;
    double tempo = 120.0;
    long long lastStepKey = -1;
    bool holdGate = false;
    bool slideFromPrevious = false;
    int transpose = 0;

    float pitchBend = 0.0f;

    // MIDI keys
    std::array<int, kNoteStackSize> noteStack{};
    int noteStackCount = 0;
    bool keyHeld = false;
    bool lastAccent = false;
    int auditionCountdown = 0;

    std::array<float, kNumSmoothedValues> smoothedValues{};
    std::array<float, kNumSmoothedValues> targetValues{};
    bool snapSmoothing = true;

    // The knob values of the block become the smoothing targets; right after a reset the smoothing
    // starts on them instead of gliding from zero.
    void setSmoothingTargets (const BlockParameters& block) noexcept;

    // Renders one segment of a block (the samples between two MIDI events) on the audio thread:
    // sequencer ticks while the preview plays, the audition countdown, knob smoothing, the voice, the
    // volume law and clip. The same signal goes to channel1 when given. Publishes the panel's values
    // at the end.
    void renderSamples (float* channel0, float* channel1, int numSamples, const BlockParameters& block) noexcept;

    // One preview step of the sequencer, run before each voice sample while the preview plays.
    void sequencerTick (const BlockParameters& block) noexcept;
};
