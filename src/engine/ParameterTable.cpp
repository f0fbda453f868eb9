/*
 * Looks up parameters, converts their values to and from text, and reshapes a block's raw values
 * for the engine. Typed text is trimmed, parsed according to the parameter's value style and
 * clamped; snapping to steps is a separate job, done by legalParameterValue. Raw value arrays
 * share the order of parameterTable, so one index serves both. The functions keep no state of
 * their own and work from their arguments and the constant table.
 */
#include "engine/ParameterTable.h"

#include "patterns/Pattern.h"
#include "patterns/PatternText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace blorva
{
namespace
{
// Round half to even, as the framework's roundToInt does in the default rounding mode.
int roundToNearest (float value) noexcept { return static_cast<int> (std::nearbyint (static_cast<double> (value))); }

// Fixed-point text that does not depend on the C locale.
std::string fixedText (double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // Text that does not fit the buffer becomes "0" rather than a cut-off number.
    return result.ec == std::errc() ? std::string (buffer, result.ptr) : std::string ("0");
}

// Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
bool isSpace (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

std::string_view trimmed (std::string_view text) noexcept
{
    while (! text.empty() && isSpace (text.front()))
        text.remove_prefix (1);
    while (! text.empty() && isSpace (text.back()))
        text.remove_suffix (1);
    return text;
}

// Only ASCII letters change, whatever the locale; other bytes pass through and must match exactly.
char lower (char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char> (c - 'A' + 'a') : c; }

bool sameLetters (std::string_view a, std::string_view b) noexcept
{
    // The sizes are compared first because this form of std::equal takes the second range to be as
    // long as the first.
    return a.size() == b.size() &&
           std::equal (a.begin(), a.end(), b.begin(), [] (char x, char y) { return lower (x) == lower (y); });
}

// A leading decimal number (optional sign, digits with at most one point, an optional exponent); the
// rest of the text is left in `rest`. Nothing when the text does not start with one or it overflows.
std::optional<double> leadingNumber (std::string_view text, std::string_view& rest) noexcept
{
    std::size_t at = 0;
    bool negative = false;
    // The sign is taken off by hand, since std::from_chars refuses a leading plus, and is put back
    // at the return.
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const auto begin = at;
    bool digits = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        digits = true;
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            digits = true;
    // At least one digit is required. This also keeps out "inf" and "nan", which std::from_chars
    // would accept.
    if (! digits)
        return std::nullopt;

    double value = 0.0;
    // The scan above only checks how the number starts. This call parses it again from the first
    // character after the sign, exponent included, and its end pointer decides where the rest
    // begins.
    const auto result = std::from_chars (text.data() + begin, text.data() + text.size(), value);
    if (result.ec != std::errc() || ! std::isfinite (value))
        return std::nullopt;
    rest = text.substr (static_cast<std::size_t> (result.ptr - text.data()));
    return negative ? -value : value;
}

// A number followed by nothing or by one of the units.
std::optional<double> numberWithUnit (std::string_view text, std::initializer_list<std::string_view> units) noexcept
{
    std::string_view rest;
    const auto number = leadingNumber (text, rest);
    if (! number)
        return std::nullopt;
    // Space between number and unit is optional, so "5st" and "5 st" read alike. An empty unit
    // list accepts a bare number only.
    rest = trimmed (rest);
    if (rest.empty() ||
        std::any_of (units.begin(), units.end(), [rest] (auto unit) { return sameLetters (rest, unit); }))
        return number;
    return std::nullopt;
}

float clampedTo (const ParameterInfo& info, double value) noexcept
{
    // Compared as doubles and narrowed last, so a huge typed number is brought into range before
    // it becomes a float.
    return static_cast<float> (
        std::clamp (value, static_cast<double> (info.minimum), static_cast<double> (info.maximum)));
}

std::optional<float> toggleFromText (std::string_view text) noexcept
{
    for (auto on : {"on", "yes", "true"})
        if (sameLetters (text, on))
            return 1.0f;
    for (auto off : {"off", "no", "false"})
        if (sameLetters (text, off))
            return 0.0f;
    // Other numbers work as well: "0.5" and "7" are on, "0.4" and "-1" are off.
    if (const auto number = numberWithUnit (text, {}))
        return *number >= 0.5 ? 1.0f : 0.0f;
    return std::nullopt;
}

std::optional<float> choiceFromText (const ParameterInfo& info, std::string_view text) noexcept
{
    for (int index = 0; index < info.numChoices; ++index)
        if (sameLetters (text, info.choices[static_cast<std::size_t> (index)]))
            return static_cast<float> (index);
    // An index loses its fraction and is then clamped: for three choices "1.9" gives 1 and "9"
    // gives 2.
    if (const auto index = numberWithUnit (text, {}))
        return clampedTo (info, std::trunc (*index));
    return std::nullopt;
}

// "A01" .. "D16" in either case, with one or two digits; or a slot index.
std::optional<float> slotFromText (const ParameterInfo& info, std::string_view text) noexcept
{
    // A first letter from a to d commits the text to being a label. If the label is not valid the
    // result is nothing, with no second try as a number.
    if (! text.empty() && lower (text.front()) >= 'a' && lower (text.front()) <= 'd')
    {
        if (const auto slot = slotFromLabel (text))
            return static_cast<float> (*slot);
        return std::nullopt;
    }
    if (const auto index = numberWithUnit (text, {}))
        return clampedTo (info, std::trunc (*index));
    return std::nullopt;
}
} // namespace

int ParameterInfo::numSteps() const noexcept
{
    switch (kind)
    {
        case ParameterKind::toggle:
            return 2;
        case ParameterKind::choice:
            return numChoices;
        case ParameterKind::slot:
        case ParameterKind::number:
            // Slots share this case with numbers. A step of 0 must leave here, before the division
            // below.
            if (step <= 0.0f)
                return 0;
            // Both ends count, hence the + 1: swing from 50 to 75 in steps of 1 has 26. Rounding
            // absorbs the float error of a step such as 0.01, so tune gets 24 / 0.01 + 1 = 2401.
            return static_cast<int> (std::lround ((maximum - minimum) / step)) + 1;
    }
    return 0;
}

const ParameterInfo* findParameter (std::string_view id) noexcept
{
    for (const auto& info : parameterTable)
        if (id == info.id)
            return &info;
    return nullptr;
}

const ParameterInfo& knobSlotParameter (int slot) noexcept
{
    for (const auto& info : parameterTable)
        if (info.knobSlot == slot)
            return info;
    // The return type is a reference, so an unknown slot has to yield some entry; it gets cutoff.
    return parameterTable[cutoffParameter];
}

int controllerSlot (int controllerNumber) noexcept
{
    // Rows without a controller hold -1. The first test stops a controllerNumber of -1 from
    // matching them.
    for (const auto& info : parameterTable)
        if (info.controller >= 0 && info.controller == controllerNumber)
            return info.knobSlot;
    return -1;
}

std::string parameterValueText (const ParameterInfo& info, float value)
{
    switch (info.style)
    {
        case ValueStyle::semitones:
            // Only the plus is added here, as a negative number brings its own sign: 3.5 becomes
            // "+3.50 st".
            return (value >= 0.0f ? "+" : "") + fixedText (static_cast<double> (value), 2) + " st";
        case ValueStyle::unitPercent:
            return std::to_string (roundToNearest (value * 100.0f)) + "%";
        case ValueStyle::percent:
            return std::to_string (roundToNearest (value)) + "%";
        case ValueStyle::bpm:
            return std::to_string (roundToNearest (value)) + " BPM";
        case ValueStyle::onOff:
            return value >= 0.5f ? "On" : "Off";
        case ValueStyle::choiceName:
            // The index is truncated and clamped, so a value outside the range still shows an
            // existing name.
            return info
                .choices[static_cast<std::size_t> (std::clamp (static_cast<int> (value), 0, info.numChoices - 1))];
        case ValueStyle::slotLabel:
            return slotLabel (static_cast<int> (value));
    }
    return {};
}

std::optional<float> parameterValueFromText (const ParameterInfo& info, std::string_view text)
{
    text = trimmed (text);
    std::optional<double> number;
    switch (info.style)
    {
        case ValueStyle::semitones:
            number = numberWithUnit (text, {"st", "semitone", "semitones"});
            break;
        case ValueStyle::unitPercent:
            // The assignment inside the condition is meant: the division runs only if a number was
            // read. "75%" becomes 75 and then 0.75, the raw scale of these knobs.
            if ((number = numberWithUnit (text, {"%"})))
                *number /= 100.0;
            break;
        case ValueStyle::percent:
            number = numberWithUnit (text, {"%"});
            break;
        case ValueStyle::bpm:
            number = numberWithUnit (text, {"bpm"});
            break;
        case ValueStyle::onOff:
            return toggleFromText (text);
        case ValueStyle::choiceName:
            return choiceFromText (info, text);
        case ValueStyle::slotLabel:
            return slotFromText (info, text);
    }
    if (! number)
        return std::nullopt;
    // Only the range is enforced here. A typed "132.4 BPM" comes back as 132.4, not snapped to the
    // step of 1.
    return clampedTo (info, *number);
}

float legalParameterValue (const ParameterInfo& info, float value) noexcept
{
    // written so that a NaN becomes the minimum (a toggle: off)
    const auto clamped = [&info] (float v)
    { return v > info.minimum ? (v < info.maximum ? v : info.maximum) : info.minimum; };
    switch (info.kind)
    {
        case ParameterKind::toggle:
            return value >= 0.5f ? 1.0f : 0.0f;
        case ParameterKind::choice:
        case ParameterKind::slot:
            // Clamping comes before rounding, so a NaN or a huge value never reaches the
            // conversion to int. A half goes to the even neighbour: 2.5 becomes 2.
            return static_cast<float> (roundToNearest (clamped (value)));
        case ParameterKind::number:
            // Steps are counted from the minimum, not from zero. For swing, 62.5 gives 50 + floor
            // (12.5 + 0.5) = 63.
            if (info.step > 0.0f)
                value = info.minimum + info.step * std::floor ((value - info.minimum) / info.step + 0.5f);
            // The clamp follows the snapping, so rounding up cannot leave the range and a NaN that
            // passed through the arithmetic ends at the minimum.
            return clamped (value);
    }
    return clamped (value);
}

RawParameterValues defaultParameterValues() noexcept
{
    RawParameterValues values{};
    for (std::size_t i = 0; i < parameterTable.size(); ++i)
        values[i] = parameterTable[i].defaultValue;
    return values;
}

BlockParameters blockParametersFrom (const RawParameterValues& raw) noexcept
{
    const auto at = [&raw] (ParameterIndex index) { return raw[static_cast<std::size_t> (index)]; };
    BlockParameters block;
    block.tune = at (tuneParameter);
    // Swing is a percentage in the table and a fraction in the block: 62 becomes 0.62.
    block.swing = at (swingParameter) / 100.0f;
    block.bpm = at (bpmParameter);
    // The cast drops any fraction and checks no range, so the raw choice values have to be legal
    // already.
    block.scale = static_cast<int> (at (scaleParameter));
    block.filterMode = static_cast<int> (at (filtermodeParameter));
    block.wave = static_cast<int> (at (waveParameter));
    block.dirt = at (dirtParameter) >= 0.5f;
    block.sync = at (syncParameter) >= 0.5f;
    return block;
}

KnobSlotValues knobSlotValuesFrom (const RawParameterValues& raw) noexcept
{
    KnobSlotValues knobs{};
    // Goes from table order to knob order: cutoff is row 1 of the table but lands in knob slot 0.
    // Rows with knobSlot -1 are passed over.
    for (std::size_t i = 0; i < parameterTable.size(); ++i)
        if (const int slot = parameterTable[i].knobSlot; slot >= 0)
            knobs[static_cast<std::size_t> (slot)] = raw[i];
    return knobs;
}

int selectedSlotFrom (const RawParameterValues& raw) noexcept
{
    // The cast comes before the clamp, so the raw value has to be finite and fit an int.
    return clampPatternIndex (static_cast<int> (raw[patternParameter]));
}
} // namespace blorva
