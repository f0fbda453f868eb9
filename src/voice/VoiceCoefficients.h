#pragma once

#include "voice/RepeatMemo.h"

namespace blorva
{
// The per-sample coefficients that depend on the sample rate alone, and the last results of the ones
// that depend on slowly settling values. Computing them once per run of samples gives exactly the bits
// the per-sample formulas give, since the same float operations run on the same inputs.
struct VoiceCoefficients
{
    float sampleRate = 44100.0f;      // the voice's rate as float
    float glide = 0.0f;               // 45 ms one-pole
    float accentedFilterDecay = 0.0f; // filter envelope of an accented note, 0.2 s to -40 dB
    float sustainDecay = 0.0f;        // 3.5 s while the gate is open
    float attackStep = 0.0f;          // 1 - the 2.5 ms attack coefficient
    float release = 0.0f;             // 6 ms
    float accentGainStep = 0.0f;      // 1 - the 3 ms coefficient of the accent gain
    float highPass = 0.0f;            // 90 Hz, first voicing
    float dirtHighPass = 0.0f;        // 700 Hz band of the dirt stage
    float dcBlocker = 0.9995f;        // the DC blocker's pole, per sample whatever the rate
    float stateSaturation = 1.15f;    // gain of the ladder's state saturator, per sample whatever the rate

    // keyed by the decay time, the accent time constant, the pitch exponent and the drive
    mutable RepeatMemo filterDecay, accentRise, accentFall, phaseIncrement, driveGain;
};

VoiceCoefficients makeVoiceCoefficients (double sampleRate) noexcept;

// The same voice run at factor times the sample rate: its DC blocker keeps the corner it has at the
// sample rate itself, and its state saturators, applied factor times as often, bend each time as much
// less as keeps their bend over a sample of the rate itself (the cubic term: 1.15 / sqrt (factor)).
VoiceCoefficients makeOversampledVoiceCoefficients (double sampleRate, int factor) noexcept;

// Filter envelope coefficient exp (-4.6 / (T * sr)): falls to 1 % (-40 dB) in T seconds.
float filterDecayCoefficient (float decaySeconds, float sampleRate) noexcept;

// One-pole coefficient exp (-1 / (T * sr)) for a time constant of T seconds.
float onePoleCoefficient (float timeConstantSeconds, float sampleRate) noexcept;
} // namespace blorva
