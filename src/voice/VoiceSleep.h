#pragma once

#include "voice/BlockParameters.h"
#include "voice/VoiceCoefficients.h"
#include "voice/VoiceRender.h"
#include "voice/VoiceState.h"

#include <cstdint>

namespace blorva
{
// A silent voice need not be rendered. The oscillator runs on into the filter while the gate is closed, so
// waking it up means bringing it to where it would have been: the phase exactly, the decaying envelopes by
// their closed forms, and the ladder by rendering its last stretch, long enough that the state it started
// from is forgotten (the ladder's slowest pole decays by more than 1e-7 over it).

// What a voice put to sleep was rendered with; it stays asleep only while none of it changes.
struct VoiceSleepInputs
{
    float tune = 0.0f;
    int filterMode = 0;
    int wave = 0;
    bool dirt = false;
    float pitchBend = 0.0f;
    VoiceKnobs knobs{};

    static VoiceSleepInputs of (const BlockParameters& block, float pitchBend, const VoiceKnobs& knobs) noexcept;
    BlockParameters block() const noexcept; // the fields the voice reads
    bool operator== (const VoiceSleepInputs& other) const noexcept;
};

// Exactly what numSamples steps of the oscillator's phase (phase + dt, less 1 once it reaches 1) give, in
// float arithmetic, at a cost that grows with the number of cycles rather than of samples: within a binade
// every step adds the same multiple of the binade's spacing.
float advancePhase (float phase, float dt, int64_t numSamples) noexcept;

// Samples of the ladder to render before the voice is back where it would have been, or -1 when the
// filter forgets too slowly (resonance near self-oscillation at a low cutoff) for the voice to sleep.
int64_t voiceWarmUpLength (const VoiceState& voice, const VoiceCoefficients& coefficients,
                           const VoiceSleepInputs& inputs) noexcept;

// Whether the voice is silent enough to sleep with these inputs: gate closed, amplitude below -180 dB, the
// output stage's memory below -140 dB, glide and accent gain at rest, the accent level spent; and the
// ladder's warm-up (returned through warmUp) short enough.
bool voiceMaySleep (const VoiceState& voice, const VoiceCoefficients& coefficients, const VoiceSleepInputs& inputs,
                    int64_t& warmUp) noexcept;

// The part of a wake-up before its warm-up: the phase and the decaying envelopes brought forward by all but
// the last warmUp of numSamples; returns how many are left to render.
int64_t skipSleptSamples (VoiceState& voice, const VoiceCoefficients& coefficients, const VoiceSleepInputs& inputs,
                          int64_t numSamples, int64_t warmUp) noexcept;

// Brings a voice asleep since numSamples back to the present, rendering the last warmUp of them.
void wakeVoice (VoiceState& voice, const VoiceCoefficients& coefficients, const VoiceSleepInputs& inputs,
                int64_t numSamples, int64_t warmUp) noexcept;

// The filter opening a sleeping voice shows: its filter envelope and accent level decay on.
class SleepingFilterPosition
{
public:
    SleepingFilterPosition() noexcept = default;
    SleepingFilterPosition (const VoiceState& voice, const VoiceCoefficients& coefficients,
                            const VoiceSleepInputs& inputs) noexcept;

    // numSamples later
    float advance (int64_t numSamples) noexcept;

private:
    VoiceState voice;
    VoiceKnobs knobs{};
    double filterEnvelope = 0.0, accentLevel = 0.0, filterDecay = 0.0, accentFall = 0.0;
};
} // namespace blorva
