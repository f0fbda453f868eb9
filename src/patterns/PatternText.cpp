#include "patterns/PatternText.h"

#include "patterns/Pattern.h"

#include <algorithm>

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

std::string noteName (int note)
{
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const int clamped = std::clamp (note, 0, 127);
    return std::string (names[clamped % 12]) + std::to_string (clamped / 12 - 1);
}
