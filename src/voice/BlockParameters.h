#pragma once

namespace blorva
{
inline constexpr int numFilterModes = 4; // the voicings "Classic 303", "Smooth", "Dirty", "Modern"

// The parameters as one block sees them, but for the smoothed knobs, which reach the voice through the
// engine's smoothing (VoiceKnobs).
struct BlockParameters
{
    float tune = 0.0f;  // semitones, -12..12
    float swing = 0.5f; // 0.5..0.75
    float bpm = 120.0f;
    int scale = 2;      // 0 1/4, 1 1/8, 2 1/16
    int filterMode = 0; // 0 "Classic 303", 1 "Smooth", 2 "Dirty", 3 "Modern"
    int wave = 0;       // 0 saw, 1 square
    bool dirt = false;
    bool sync = false;
};
} // namespace blorva
