/*
 * Converts between the values of a saved state and their text: integers, switches, floats, pattern
 * names and step lists. The integer and switch readers are lenient and fall back to 0 or false,
 * while the exact float reader returns nothing unless the whole text is one finite number. Names
 * and steps each have a writer and a reader that must agree on one layout. No state is kept
 * between calls; the name and step readers change only the pattern they are given.
 */
#include "state/StateText.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace blorva
{
namespace
{
bool isWhitespaceByte (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

bool isContinuation (unsigned char c) noexcept { return (c & 0xC0u) == 0x80u; }

// U+DC80 .. U+DCFF in UTF-8: ED B2 80 .. ED B3 BF.
constexpr unsigned char escapeLead = 0xED;

// Second byte B2 stands for 0x80 to 0xBF and B3 for 0xC0 to 0xFF. The length test comes first so
// that a cut-off sequence is not read past count.
bool isEscapedByte (const unsigned char* bytes, std::size_t at, std::size_t count) noexcept
{
    return at + 2 < count && bytes[at] == escapeLead && (bytes[at + 1] == 0xB2 || bytes[at + 1] == 0xB3) &&
           isContinuation (bytes[at + 2]);
}
} // namespace

// Gives the byte length of the character at this offset, or 0 when it is malformed or cut off by
// count. The offset must be below count, as the lead byte is read unchecked, and a caller that
// advances by the result must handle 0 or it stands still.
int validUtf8SequenceLength (const unsigned char* bytes, std::size_t at, std::size_t count) noexcept
{
    const unsigned char lead = bytes[at];
    if (lead < 0x80)
        return 1;

    std::size_t length = 0;
    // Only the second byte's range depends on the lead: lower values after E0 or F0 would be
    // overlong forms, higher ones after ED surrogates, and higher ones after F4 code points above
    // U+10FFFF.
    unsigned char secondMin = 0x80, secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            secondMin = 0xA0;
        else if (lead == 0xED)
            secondMax = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            secondMin = 0x90;
        else if (lead == 0xF4)
            secondMax = 0x8F;
    }
    else
        return 0;

    if (at + length > count || bytes[at + 1] < secondMin || bytes[at + 1] > secondMax)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (! isContinuation (bytes[at + k]))
            return 0;
    return (int)length;
}

// Stops at the first character that is not a digit, so "12abc" gives 12. Empty text and "+5" give
// 0, since only a minus sign is skipped.
int stateTextToInt (const char* begin, const char* end) noexcept
{
    const char* c = begin;
    while (c < end && isWhitespaceByte (*c))
        ++c;
    const bool negative = c < end && *c == '-';
    if (negative)
        ++c;

    long long value = 0;
    for (; c < end && *c >= '0' && *c <= '9'; ++c)
    {
        // The limit is one above INT_MAX so that -2147483648 can be told from smaller magnitudes,
        // and low enough that the next multiplication by ten fits.
        value = value * 10 + (*c - '0');
        if (value > (long long)INT_MAX + 1)
            value = (long long)INT_MAX + 1; // stays saturated however many digits follow
    }
    if (negative)
        return value > (long long)INT_MAX ? INT_MIN : (int)-value;
    return value > INT_MAX ? INT_MAX : (int)value;
}

int stateTextToInt (const juce::String& text) noexcept
{
    const char* utf8 = text.toRawUTF8();
    return stateTextToInt (utf8, utf8 + text.getNumBytesAsUTF8());
}

namespace
{
constexpr std::size_t longestExponent = 4;
} // namespace

// Returns a value only if some exponent has more than four digits after its leading zeros; with
// none, the caller keeps its ordinary conversion.
std::optional<double> numberWithOverlongExponent (const juce::String& text)
{
    const auto original = text.toStdString();
    std::string bounded;
    std::size_t copiedUpTo = 0;
    for (std::size_t at = 0; at < original.size(); ++at)
    {
        if (original[at] != 'e' && original[at] != 'E')
            continue;
        std::size_t digit = at + 1;
        if (digit < original.size() && (original[digit] == '+' || original[digit] == '-'))
            ++digit;
        while (digit < original.size() && original[digit] == '0')
            ++digit;
        std::size_t end = digit;
        while (end < original.size() && original[end] >= '0' && original[end] <= '9')
            ++end;
        if (end - digit > longestExponent)
        {
            // Sign and leading zeros are kept and the digits replaced: "1e-0012345" becomes
            // "1e-009999", still far outside the range of a double.
            bounded.append (original, copiedUpTo, digit - copiedUpTo).append ("9999");
            copiedUpTo = end;
        }
        at = end > at ? end - 1 : at;
    }
    if (copiedUpTo == 0)
        return std::nullopt;
    bounded.append (original, copiedUpTo, std::string::npos);
    return juce::String::fromUTF8 (bounded.data(), (int)bounded.size()).getDoubleValue();
}

// Any text whose leading integer is not zero counts as true, so "2" and "-1" do too.
bool stateTextToBool (const juce::String& text)
{
    const auto trimmed = text.trim();
    return stateTextToInt (text) != 0 || trimmed.equalsIgnoreCase ("true") || trimmed.equalsIgnoreCase ("yes");
}

// Without a precision, std::to_chars writes the shortest text that reads back as the same float,
// whatever the locale.
juce::String exactFloatText (float value)
{
    char buffer[32];
    const auto result = std::to_chars (buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? juce::String (buffer, (std::size_t) (result.ptr - buffer)) : juce::String ("0");
}

std::optional<float> floatFromExactText (const juce::String& text)
{
    const char* begin = text.toRawUTF8();
    const char* const end = begin + text.getNumBytesAsUTF8();
    float value = 0.0f;
    const auto result = std::from_chars (begin, end, value, std::chars_format::general);
    // Parsing stops at the first unusable character, so the end must be reached: "0.5x" is
    // refused. The finite test is needed because "inf" and "nan" parse successfully.
    if (begin == end || result.ec != std::errc() || result.ptr != end || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

// Valid UTF-8 is copied and each other byte becomes a three-byte escape. Name bytes that already
// look like an escape are invalid UTF-8 here, so they are escaped one by one and read back
// unchanged.
juce::String patternNameToText (const Pattern& pattern)
{
    const int count = patternNameLength (pattern);
    const auto* bytes = reinterpret_cast<const unsigned char*> (pattern.name.data());

    juce::MemoryOutputStream utf8;
    for (int at = 0; at < count;)
    {
        if (const int length = validUtf8SequenceLength (bytes, (std::size_t)at, (std::size_t)count); length > 0)
        {
            utf8.write (bytes + at, (std::size_t)length);
            at += length;
            continue;
        }
        // Byte 0xE9 has offset 0x69 and is written as ED B3 A9; the reader rebuilds it as 0x80 +
        // 0x40 + 0x29.
        const int offset = bytes[at] - 0x80; // only bytes of 0x80 or more can be invalid
        utf8.writeByte ((char)escapeLead);
        utf8.writeByte ((char)(0xB2 + (offset >> 6)));
        utf8.writeByte ((char)(0x80 | (offset & 0x3F)));
        ++at;
    }
    return juce::String::fromUTF8 (static_cast<const char*> (utf8.getData()), (int)utf8.getDataSize());
}

void patternNameFromText (Pattern& pattern, const juce::String& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.toRawUTF8());
    const auto count = text.getNumBytesAsUTF8();

    char name[patternNameBytes] = {};
    std::size_t used = 0;
    // The limit counts stored bytes, so an escape uses one place, and the last byte of the buffer
    // stays zero.
    for (std::size_t at = 0; at < count && used < patternNameBytes - 1;)
    {
        if (isEscapedByte (bytes, at, count))
        {
            name[used++] = (char)(0x80 + ((bytes[at + 1] & 1) << 6) + (bytes[at + 2] & 0x3F));
            at += 3;
        }
        else
            name[used++] = (char)bytes[at++];
    }
    setPatternName (pattern, name, used);
}

juce::String stepsToText (const Pattern& pattern)
{
    juce::String text;
    text.preallocateBytes (32 * 10);
    for (std::size_t k = 0; k < pattern.steps.size(); ++k)
    {
        const auto& step = pattern.steps[k];
        // Accent and slide without rest give 6; the reader tests the same bits.
        const int flags = (step.rest ? 1 : 0) + (step.accent ? 2 : 0) + (step.slide ? 4 : 0);
        if (k > 0)
            text << ';';
        text << step.note << ',' << flags << ',' << step.gate;
    }
    return text;
}

// Entries match steps by position. One with fewer than three fields leaves its step as it was but
// still uses up its place, as do missing entries at the end; fields after the third are ignored.
void stepsFromText (Pattern& pattern, const juce::String& text)
{
    const char* c = text.toRawUTF8();
    const char* const end = c + text.getNumBytesAsUTF8();

    // At c == end there is still one empty entry to take, as after a final ';'; past it the text
    // is used up.
    for (std::size_t k = 0; k < pattern.steps.size() && c <= end; ++k)
    {
        const char* entryEnd = c;
        while (entryEnd < end && *entryEnd != ';')
            ++entryEnd;

        const char* fields[3] = {};
        const char* fieldEnds[3] = {};
        int fieldCount = 0;
        for (const char* f = c; fieldCount < 3;)
        {
            const char* fieldEnd = f;
            while (fieldEnd < entryEnd && *fieldEnd != ',')
                ++fieldEnd;
            fields[fieldCount] = f;
            fieldEnds[fieldCount] = fieldEnd;
            ++fieldCount;
            if (fieldEnd == entryEnd)
                break;
            f = fieldEnd + 1;
        }

        if (fieldCount == 3)
        {
            auto& step = pattern.steps[k];
            const int flags = stateTextToInt (fields[1], fieldEnds[1]);
            step.note = clampStepNote (stateTextToInt (fields[0], fieldEnds[0]));
            step.rest = (flags & 1) != 0;
            step.accent = (flags & 2) != 0;
            step.slide = (flags & 4) != 0;
            step.gate = clampGate (stateTextToInt (fields[2], fieldEnds[2]));
        }
        c = entryEnd + 1;
    }
}
} // namespace blorva
