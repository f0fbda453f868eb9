#pragma once

// The single voice. Placeholder until the voice lands: pitch and target 36, sustain 1, all else 0.
struct VoiceState
{
    double sampleRate = 44100.0;
    float pitch = 36.0f;
    float targetPitch = 36.0f;
    float sustainLevel = 1.0f;
    bool gate = false;
};
