#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace blorva
{
// "A01" .. "D16": a letter per block of 16 slots, then the position 1..16 with two digits.
// The index is clamped to 0..63.
std::string slotLabel (int index);

// The slot a label names: a letter A..D in either case, then 1..16 with one or two digits ("A01", "b3").
std::optional<int> slotFromLabel (std::string_view label) noexcept;

// Sharps only, C4 = 60: 0 is "C-1", 127 is "G9". The note is clamped to 0..127.
std::string noteName (int note);
} // namespace blorva
