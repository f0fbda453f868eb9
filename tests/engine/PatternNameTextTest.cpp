#include "midifile/PatternNameText.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace blorva;

TEST (PatternNameText, ReadsEveryByteOfANameWhateverItHolds)
{
    // Expected texts are written as UTF-8; a name that is not valid UTF-8 is read byte for byte as
    // Latin-1, so "\xff" becomes U+00FF (UTF-8 "\xc3\xbf").
    const struct
    {
        const char* bytes;
        const char* textUtf8;
    } cases[] = {{"Acid Starter", "Acid Starter"},
                 {"B\xc3\xa4ss", "B\xc3\xa4ss"},
                 {"Bad\xff\xfe", "Bad\xc3\xbf\xc3\xbe"},
                 {"Cut\xc3", "Cut\xc3\x83"},
                 {"Caf\xc3\xa9 \xe9", "Caf\xc3\x83\xc2\xa9 \xc3\xa9"},
                 {"", ""}};
    for (const auto& c : cases)
    {
        auto pattern = makeEmptyPattern();
        setPatternName (pattern, c.bytes, std::strlen (c.bytes));
        EXPECT_EQ (patternNameText (pattern), juce::String::fromUTF8 (c.textUtf8)) << c.bytes;
    }
}
