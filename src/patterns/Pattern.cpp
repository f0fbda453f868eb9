/*
 * Compares patterns, bounds their values and edits their names and slides, without any state of
 * its own. The stored length is clamped wherever it limits a walk over the steps, so a bad value
 * cannot lead past the array.
 */
#include "patterns/Pattern.h"

#include <algorithm>
#include <cstring>

namespace blorva
{
bool Step::operator== (const Step& other) const noexcept
{
    return note == other.note && rest == other.rest && accent == other.accent && slide == other.slide &&
           gate == other.gate;
}

bool Pattern::operator== (const Pattern& other) const noexcept
{
    return name == other.name && length == other.length && steps == other.steps && timing == other.timing;
}

// Names are compared only up to their first NUL, so different bytes behind it do not count, as
// they do in operator==.
bool samePatternContents (const Pattern& a, const Pattern& b) noexcept
{
    return std::strncmp (a.name.data(), b.name.data(), patternNameBytes) == 0 && a.length == b.length &&
           a.steps == b.steps && a.timing == b.timing;
}

int clampLength (int length) noexcept { return std::clamp (length, minPatternLength, maxSteps); }

// The last step is followed by step 0: with length 16, index 15 gives (15 + 1) % 16 = 0. The index
// must not be negative.
const Step& stepAfter (const Pattern& pattern, int index) noexcept
{
    return pattern.steps[(std::size_t) ((index + 1) % clampLength (pattern.length))];
}

void removeLooseSlides (Pattern& pattern) noexcept
{
    for (int i = 0; i < clampLength (pattern.length); ++i)
    {
        auto& step = pattern.steps[(std::size_t)i];
        // A slide needs a sounding step on both sides. Steps beyond the length keep their flags.
        if (step.rest || stepAfter (pattern, i).rest)
            step.slide = false;
    }
}

int normaliseLength (int length) noexcept
{
    if (length <= 8)
        return 8;
    if (length <= 12)
        return 12;
    if (length <= 16)
        return 16;
    return 32;
}

PatternTiming patternTimingFrom (int value) noexcept
{
    return value == static_cast<int> (PatternTiming::triplet) ? PatternTiming::triplet : PatternTiming::straight;
}

Pattern makeEmptyPattern() noexcept
{
    Pattern pattern;
    setPatternName (pattern, "Init", 4);
    return pattern;
}

void setPatternName (Pattern& pattern, const char* text, std::size_t byteCount) noexcept
{
    pattern.name.fill (0);
    if (text == nullptr)
        return;
    // The last byte stays 0 from the fill above, so the name is always terminated.
    const auto count = std::min<std::size_t> (byteCount, patternNameBytes - 1);
    // A NUL inside the text ends the name, as it would in the stored record.
    for (std::size_t i = 0; i < count && text[i] != 0; ++i)
        pattern.name[i] = text[i];
}

int patternNameLength (const Pattern& pattern) noexcept
{
    int length = 0;
    while (length < patternNameBytes - 1 && pattern.name[(std::size_t)length] != 0)
        ++length;
    return length;
}

// Looks at all steps, including those beyond the length, so a pattern with notes only there does
// not count as empty.
bool isEmptySlot (const Pattern& pattern) noexcept
{
    return std::all_of (pattern.steps.begin(), pattern.steps.end(), [] (const Step& s) { return s.rest; });
}

int clampStepNote (int note) noexcept { return std::clamp (note, minStepNote, maxStepNote); }
int clampGate (int gate) noexcept { return std::clamp (gate, 0, 3); }
int clampPatternIndex (int index) noexcept { return std::clamp (index, 0, numPatterns - 1); }
} // namespace blorva
