/*
 * Builds a bank in two passes: every slot first gets the empty pattern, then the table's lines are
 * parsed from their notation into the slots from 0 up, in table order.
 */
#include "patterns/FactoryBank.h"

#include "patterns/PatternNotation.h"

namespace blorva
{
namespace
{
struct FactoryLine
{
    const char* name;
    const char* notation;
};

constexpr FactoryLine factoryLines[] = {
    {"Acid Starter", "C2 C2 C3as D#3 C2 C2a G2 A#2s C3 C2 C2a F2 G2s G2 A#1 C2a"},
    {"Phuture Line", "C2a C2 C2s D#2 C2 C3a C2 - C2 C2s A#1 C2 C2a C3 C2s D#2"},
    {"Rubber Eight", "A1 A1 A2a A1 - A1 G2s A2"},
    {"Squelch 12", "F1a F1 F2s D#2 F1 - F1a C2 F1s G#1 F1 F2a"},
    {"Slow Burn", "C2.3 - - C2s C3 - G2 - C2a - D#2s F2 - C2 - -"},
    {"Rising Sun", "C2 D#2 F2 G2 A#2 C3a D#3 C3s A#2 G2 F2a D#2 C2 C2 C2s G1"},
    {"Octave Jumper", "E1 E2a E1 E2 E1s E2 D2a E1 E1 E2 E1a G2s A2 E1 B1a E2"},
    {"Minimal Thumb", "C2a - C2 - C2 - C2a - C2 C2s C3 - C2 - C2a -"},
};
} // namespace

PatternBank makeFactoryBank()
{
    PatternBank bank;
    bank.fill (makeEmptyPattern());
    std::size_t slot = 0;
    // The table order is the slot order, so "Squelch 12" lands in slot 3. Nothing checks slot
    // here: the table must not outgrow the bank.
    for (const auto& line : factoryLines)
        bank[slot++] = parsePatternNotation (line.name, line.notation);
    return bank;
}
} // namespace blorva
