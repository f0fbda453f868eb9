/*
 * Turns slots and notes into readable labels and reads slot labels back. slotLabel and
 * slotFromLabel undo each other over 0..63: slot 17 is "B02", and "b2" reads as 1 * 16 + 2 - 1 =
 * 17.
 */
#include "patterns/PatternText.h"

#include "patterns/Pattern.h"

#include <algorithm>
#include <charconv>

namespace blorva
{
std::string slotLabel (int index)
{
    const int slot = clampPatternIndex (index);
    const int number = slot % 16 + 1;
    std::string label (1, static_cast<char> ('A' + slot / 16));
    if (number < 10)
        label += '0';
    label += std::to_string (number);
    return label;
}

std::optional<int> slotFromLabel (std::string_view label) noexcept
{
    if (label.size() < 2 || label.size() > 3)
        return std::nullopt;
    const char letter = label.front() >= 'a' ? static_cast<char> (label.front() - 'a' + 'A') : label.front();
    if (letter < 'A' || letter > 'D')
        return std::nullopt;
    const auto digits = label.substr (1);
    int number = 0;
    const auto result = std::from_chars (digits.data(), digits.data() + digits.size(), number);
    // The digits must be used up to the end: from_chars reads the 1 of "A1x" without an error, and
    // only the pointer check refuses it.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || number < 1 || number > 16)
        return std::nullopt;
    return (letter - 'A') * 16 + number - 1;
}

std::string noteName (int note)
{
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const int clamped = std::clamp (note, 0, 127);
    // Note 60 gives 60 / 12 - 1 = 4, so C4.
    return std::string (names[clamped % 12]) + std::to_string (clamped / 12 - 1);
}
} // namespace blorva
