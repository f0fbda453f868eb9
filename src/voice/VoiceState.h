#pragma once

namespace blorva
{
// The single voice: everything one sample of sound depends on besides the block's parameters.
// A plain record, copied by value; the note operations in VoiceControl.h write it.
struct VoiceState
{
    float filterPosition = 0.0f; // filter opening 0..1, for the panel
    double sampleRate = 44100.0;
    float pitch = 36.0f;       // sounding pitch, fractional MIDI note
    float targetPitch = 36.0f; // pitch glides towards this
    float phase = 0.0f;        // oscillator phase, 0 <= phase < 1
    float ampEnvelope = 0.0f;  // fast attack and release
    float sustainLevel = 1.0f; // slow decay while the gate is open
    float filterEnvelope = 0.0f;
    float accentLevel = 0.0f;
    bool gate = false; // the note is held
    bool accent = false;
    float accentGain = 1.0f;    // loudness of the accent, glides so a slide across an accent change does not click
    bool accentGainSnap = true; // the next sample sets accentGain to its target at once (a note start)
    float stage1 = 0.0f;
    float stage2 = 0.0f;
    float stage3 = 0.0f;
    float stage4 = 0.0f;
    float dcInput = 0.0f;
    float dcOutput = 0.0f;
    float highPassInput = 0.0f; // 90 Hz high-pass of the first voicing
    float highPassOutput = 0.0f;
    float dirtHighPassInput = 0.0f; // 700 Hz band of the dirt stage
    float dirtHighPassOutput = 0.0f;
    unsigned safetyResets = 0; // how often the output blew up: a render that counts one is damaged
};
} // namespace blorva
