#pragma once

#include "patterns/Pattern.h"

#include <string>
#include <string_view>
#include <vector>

namespace blorva
{
// The compact step notation, one word per step separated by spaces: "C2 C2 C3as D#3 - G2.3".
// A note word is a letter A..G (either case), an optional "#", an octave (optionally negative),
// then suffixes: "a" accent, "s" slide, ".N" gate of N quarters. "-" is a plain rest.

// Builds a pattern from the notation: any bytes are accepted, at most 32 words are read,
// notes are clamped to 24..84 and the length is normalised from the number of words.
Pattern parsePatternNotation (std::string_view name, std::string_view notation);

// Every word of a notation as the parser reads it, all of them (not only the first 32), with what its
// leniency would mend: for callers that refuse a notation instead of playing something else.
struct NotationWord
{
    std::string text;
    bool understood = true;  // every character means something: no ignored characters, gates .1 to .4
    bool noteInRange = true; // a note as written lies in 24..84 (rests always do)
};
std::vector<NotationWord> readNotationWords (std::string_view notation);

// Writes a pattern back as notation, all 32 steps when the length is 32, else exactly `length` words
// (after normalising the length). Parsing the result gives back the same played steps and length.
// What the notation cannot carry: a rest always reads back with note 36 (the stored note of a rest is
// lost), steps beyond the length are not written, and the name is passed separately.
std::string patternToNotation (const Pattern& pattern);
} // namespace blorva
