#pragma once

#include <string>
#include <vector>

// How much a held note aliases: the energy away from its harmonics, 20 Hz to 20 kHz, relative to that of
// the harmonics, from averaged Blackman-Harris frames. The voice plays the note at the normal quality, at
// the high one, and as the ideal both aim at: the whole voice at eight times the rate (its coefficients
// as makeOversampledVoiceCoefficients gives them), brought down by a long linear-phase low-pass.
namespace aliasing
{
enum class Rendering
{
    normal,
    high,
    ideal
};

struct HeldNote
{
    int note = 84; // MIDI note, C4 = 60
    int filterMode = 0;
    float drive = 0.0f;
    bool dirt = false;
    float resonance = 0.0f;
    double sampleRate = 48000.0;
    bool factorySound = false; // the knobs at their defaults (the factory sound) instead of the open filter
    float tune = 0.0f;         // semitones

    std::string describe() const; // "48 kHz, Classic 303, C6, drive 1, dirt, resonance 0.9"
};

// The note held with the filter open (cutoff 1, no envelope, no accent), saw wave, unless factorySound,
// from its start: the frames begin 0.3 s in. Enough samples for the analysis of nonHarmonicLevel.
std::vector<float> renderHeldNote (const HeldNote& note, Rendering rendering);

// Non-harmonic energy relative to the harmonic energy in dB.
double nonHarmonicLevel (const std::vector<float>& signal, double sampleRate, double fundamental);

// The harmonics' levels in dB below the given frequency, from the same frames.
std::vector<double> harmonicLevels (const std::vector<float>& signal, double sampleRate, double fundamental,
                                    double below);

double fundamentalOf (int note);

// nonHarmonicLevel of renderHeldNote, averaged over the note and two detunings of it.
double measure (const HeldNote& note, Rendering rendering);

// Every eighth sample of a signal at eight times the rate, low-passed for the lower rate first.
std::vector<float> decimateByEight (const std::vector<float>& fast, double lowRate);
} // namespace aliasing
