#pragma once

#include <array>
#include <cstdint>

namespace blorva
{
// One step of a pattern. Plain value: copied whole, never shared.
struct Step
{
    int32_t note = 36; // MIDI note; every parser and reader clamps it to minStepNote..maxStepNote
    bool rest = true;  // silent; the other fields stay stored
    bool accent = false;
    bool slide = false; // glides into the next step
    int32_t gate = 1;   // 0..3: the note sounds for (gate + 1) quarters of the step

    bool operator== (const Step& other) const noexcept;
    bool operator!= (const Step& other) const noexcept { return ! (*this == other); }
};

constexpr int maxSteps = 32;
constexpr int minPatternLength = 1;
constexpr int patternNameBytes = 32; // NUL-terminated, at most 31 bytes used
constexpr int minStepNote = 24;
constexpr int maxStepNote = 84;
constexpr int numPatterns = 64;

// How a pattern's steps divide the beat: straight steps of the "scale" length, or triplets lasting two
// thirds of it (twelve 1/16 triplets a bar).
enum class PatternTiming : int32_t
{
    straight = 0,
    triplet = 1
};

// A pattern: fixed size, no pointers, so it can be copied on the audio thread and kept in undo actions.
struct Pattern
{
    std::array<char, patternNameBytes> name{};
    int32_t length = 16; // 1..32 once stored in the bank
    std::array<Step, maxSteps> steps{};
    PatternTiming timing = PatternTiming::straight;

    // Compares every byte of the name, the timing and all 32 steps, including those beyond the length.
    bool operator== (const Pattern& other) const noexcept;
    bool operator!= (const Pattern& other) const noexcept { return ! (*this == other); }
};

using PatternBank = std::array<Pattern, numPatterns>;

// The same name up to its NUL, length, timing and 32 steps: all that is ever shown, saved or played of a
// pattern.
bool samePatternContents (const Pattern& a, const Pattern& b) noexcept;

// The length a pattern plays and is stored with: 1..32.
int clampLength (int length) noexcept;

// The four lengths of the first patterns, each a key of the panel.
inline constexpr std::array<int, 4> classicLengths{8, 12, 16, 32};

// A length read as one of the four: 8 or less -> 8, 9..12 -> 12, 13..16 -> 16, 17 or more -> 32.
// Old states, banks and clips and the notation keep reading lengths this way.
int normaliseLength (int length) noexcept;

// One of the four: a length the first patterns' files and clips can hold without a word of their own.
constexpr bool isClassicLength (int length) noexcept
{
    for (const int classic : classicLengths)
        if (classic == length)
            return true;
    return false;
}

// The step after the index within the pattern's length, the last wrapping to the first: where a slide goes.
const Step& stepAfter (const Pattern& pattern, int index) noexcept;

// A slide only means something between two sounding steps: clears every other one within the length.
void removeLooseSlides (Pattern& pattern) noexcept;

// Anything but triplet reads as straight.
PatternTiming patternTimingFrom (int value) noexcept;

// Name "Init", length 16, 32 rests of note 36 and gate 1.
Pattern makeEmptyPattern() noexcept;

// Replaces the name with the first 31 bytes of the text; the other bytes become zero.
void setPatternName (Pattern& pattern, const char* text, std::size_t byteCount) noexcept;

// The name up to its NUL (at most 31 bytes).
int patternNameLength (const Pattern& pattern) noexcept;

// True when all 32 steps are rests, whatever the name and length.
bool isEmptySlot (const Pattern& pattern) noexcept;

// An incoming note of this velocity is an accent: at or above the threshold (the setting "accentThr"), for the
// keys that play the voice, the steps a take records and the notes a MIDI file brings.
constexpr bool isAccentVelocity (int velocity, int accentThreshold) noexcept { return velocity >= accentThreshold; }

int clampStepNote (int note) noexcept;
int clampGate (int gate) noexcept;
int clampPatternIndex (int index) noexcept;
} // namespace blorva
