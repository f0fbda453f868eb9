/*
 * Saves the state of one processor, restores it into a second and checks that nothing was lost or
 * altered. Parameters, settings and patterns are first moved away from their defaults, so that a
 * value dropped on the way shows. Other tests pin down the block's bytes and XML layout, the
 * attributes a pattern carries for its length and timing, and names made of arbitrary bytes.
 * Lengths and timings are also sent through the text of a bank file.
 */
#include "StateTestSupport.h"
#include "state/BankFile.h"

#include <gtest/gtest.h>

using namespace blorva;

using namespace StateTestSupport;

namespace
{
struct RawParameter
{
    const char* id;
    float value;
};

// Every parameter away from its default.
const RawParameter movedParameters[] = {
    {"tune", -3.5f},    {"cutoff", 0.8f},     {"resonance", 0.1f}, {"envmod", 0.9f}, {"decay", 0.2f}, {"accent", 0.33f},
    {"drive", 0.7f},    {"volume", 0.5f},     {"swing", 62.0f},    {"bpm", 133.0f},  {"sync", 0.0f},  {"scale", 0.0f},
    {"pattern", 17.0f}, {"filtermode", 3.0f}, {"wave", 1.0f},      {"dirt", 1.0f},
};

// The draws come from the caller's generator in a fixed order, so a seed always gives the same
// pattern. A name has 0 to 31 bytes, which leaves room for the NUL in the array. The + 1 lets
// maxStepNote itself be drawn, since nextInt leaves out its upper limit.
Pattern randomPattern (juce::Random& random)
{
    Pattern pattern;
    char name[patternNameBytes] = {};
    const int nameLength = random.nextInt (patternNameBytes);
    for (int i = 0; i < nameLength; ++i)
        name[i] = (char)(1 + random.nextInt (255)); // any byte but NUL
    setPatternName (pattern, name, (std::size_t)nameLength);
    const int lengths[] = {8, 12, 16, 32};
    pattern.length = lengths[random.nextInt (4)];
    for (auto& step : pattern.steps)
    {
        step.note = minStepNote + random.nextInt (maxStepNote - minStepNote + 1);
        step.rest = random.nextBool();
        step.accent = random.nextBool();
        step.slide = random.nextBool();
        step.gate = random.nextInt (4);
    }
    return pattern;
}

// Two calls with the same seed give the same bank. The settings are moved as well, for instance
// accentVel to 110 from 127 and uiWidth to 2000 from 1280, so that one lost in a save comes back
// as a visible default.
void moveEverything (BLORVA1AudioProcessor& processor, juce::int64 seed)
{
    for (const auto& p : movedParameters)
        processor.setParameterValue (p.id, p.value);
    juce::Random random (seed);
    for (int slot = 0; slot < numPatterns; ++slot)
        processor.setPattern (slot, randomPattern (random));
    processor.setSetting (SettingId::accentVel, 110);
    processor.setSetting (SettingId::normalVel, 80);
    processor.setSetting (SettingId::accentThr, 120);
    processor.setSetting (SettingId::keyMode, 1);
    processor.setSetting (SettingId::bendRange, 12);
    processor.setSetting (SettingId::legato, false);
    processor.setSetting (SettingId::cc, false);
    processor.setSetting (SettingId::randomStyle, 3);
    processor.setSetting (SettingId::uiWidth, 2000);
}

// Nothing here walks a table of settings, so one that is added later needs a line of its own, or
// this function will not notice its loss.
void expectSameSettings (const BLORVA1AudioProcessor& a, const BLORVA1AudioProcessor& b)
{
    EXPECT_EQ (a.getSetting (SettingId::accentVel), b.getSetting (SettingId::accentVel));
    EXPECT_EQ (a.getSetting (SettingId::normalVel), b.getSetting (SettingId::normalVel));
    EXPECT_EQ (a.getSetting (SettingId::accentThr), b.getSetting (SettingId::accentThr));
    EXPECT_EQ (a.getSetting (SettingId::keyMode), b.getSetting (SettingId::keyMode));
    EXPECT_EQ (a.getSetting (SettingId::bendRange), b.getSetting (SettingId::bendRange));
    EXPECT_EQ (a.getSetting (SettingId::legato), b.getSetting (SettingId::legato));
    EXPECT_EQ (a.getSetting (SettingId::cc), b.getSetting (SettingId::cc));
    EXPECT_EQ (a.getSetting (SettingId::randomStyle), b.getSetting (SettingId::randomStyle));
    EXPECT_EQ (a.getSetting (SettingId::uiWidth), b.getSetting (SettingId::uiWidth));
}

// The initialiser comes first so that JUCE is up before either processor is built and goes down
// after both are gone. The tests change and save source, and target starts fresh to receive the
// block.
struct StateRoundTrip : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor source, target;
};

// The checks by parameter, slot and setting tell which part went wrong. The byte comparison at the
// end also covers whatever they do not list.
TEST_F (StateRoundTrip, EveryParameterPatternAndSettingReachesASecondInstance)
{
    moveEverything (source, 1234);
    const auto block = saveState (source);
    restoreState (target, block);

    for (const auto& p : movedParameters)
        EXPECT_FLOAT_EQ (target.getParameterValue (p.id), p.value) << p.id;
    const auto sourceBank = bankOf (source);
    const auto targetBank = bankOf (target);
    for (int slot = 0; slot < numPatterns; ++slot)
        EXPECT_TRUE (targetBank[(std::size_t)slot] == sourceBank[(std::size_t)slot]) << "slot " << slot;
    expectSameSettings (source, target);

    EXPECT_EQ (saveState (target), block) << "a restored state must save to the same bytes";
}

// The length is 8, yet steps 8 and 31 hold data that does not play. All maxSteps steps are
// written, whatever the length: step 8 as "25,3,0" (rest 1 + accent 2) and step 31 as "70,6,3"
// (accent 2 + slide 4). A writer that stopped at the length would lose both.
TEST_F (StateRoundTrip, StepsBeyondTheLengthSurvive)
{
    auto pattern = makeEmptyPattern();
    pattern.length = 8;
    pattern.steps[31] = Step{70, false, true, true, 3};
    pattern.steps[8] = Step{25, true, true, false, 0};
    source.setPattern (40, pattern);
    restoreState (target, saveState (source));
    EXPECT_TRUE (target.getPattern (40) == pattern);
}

// Every length 1..32 in both timings comes back from a state and a bank file. "len" keeps one of the four
// first lengths for builds that know only those; "length" and "timing" appear only where they are needed,
// so a pattern of today's kind is written as it always was, and a state without them reads as before.
TEST_F (StateRoundTrip, EveryLengthAndTimingComesBackAndOnlyWhatNeedsThemCarriesTheNewAttributes)
{
    PatternBank bank;
    bank.fill (makeEmptyPattern());
    for (int slot = 0; slot < numPatterns; ++slot)
    {
        auto& pattern = bank[(std::size_t)slot];
        // Slots 0 to 31 take the lengths 1 to 32 in straight timing, and slots 32 to 63 take them
        // again as triplets. Slot 41, for example, has length 41 % 32 + 1 = 10.
        pattern.length = slot % maxSteps + 1;
        pattern.timing = slot < maxSteps ? PatternTiming::straight : PatternTiming::triplet;
        // The marked step has index length - 1, the last one that plays, so reading a pattern one
        // step short would show.
        pattern.steps[(std::size_t)slot % maxSteps] = Step{40 + slot % 40, false, true, false, 2};
        source.setPattern (slot, pattern);
    }
    const auto block = saveState (source);
    restoreState (target, block);
    EXPECT_EQ (firstDifferentSlot (bankOf (target), bank), -1);
    // The same bank goes through the bank file's text as well, because both forms must carry the
    // lengths and timings.
    const auto text = bankToText (bank);
    const auto read = bankFromText (text.toRawUTF8(), text.getNumBytesAsUTF8());
    ASSERT_TRUE (read.bank.has_value());
    EXPECT_EQ (firstDifferentSlot (*read.bank, bank), -1);

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    const auto* patterns = xml->getChildByName ("PATTERNS");
    ASSERT_NE (patterns, nullptr);
    for (int slot = 0; slot < numPatterns; ++slot)
    {
        const auto* p = patterns->getChildElement (slot);
        const int length = slot % maxSteps + 1;
        const bool fourLengths = length == 8 || length == 12 || length == 16 || length == 32;
        SCOPED_TRACE (testing::Message() << "slot " << slot);
        EXPECT_EQ (p->getIntAttribute ("len"), normaliseLength (length));
        EXPECT_EQ (p->hasAttribute ("length"), ! fourLengths);
        EXPECT_EQ (p->hasAttribute ("timing"), slot >= maxSteps);
        // The base is i, name, len and steps. Slot 7 (length 8, straight) has just these 4; slot 9
        // (length 10) has 5, with len 12 and length 10; slot 41 (length 10, triplet) has 6.
        EXPECT_EQ (p->getNumAttributes(), 4 + (fourLengths ? 0 : 1) + (slot >= maxSteps ? 1 : 0));
        if (! fourLengths)
        {
            EXPECT_EQ (p->getIntAttribute ("length"), length);
        }
    }

    // what files may hold: no "length" reads "len" as ever, "length" wins and is clamped, timing 1 alone is triplet
    const struct
    {
        const char* attributes;
        int length;
        PatternTiming timing;
    } cases[] = {
        {R"(len="10")", 12, PatternTiming::straight},
        {R"(len="3")", 8, PatternTiming::straight},
        {R"(len="16" length="7")", 7, PatternTiming::straight},
        {R"(len="8" length="0")", 1, PatternTiming::straight},
        {R"(len="8" length="99")", 32, PatternTiming::straight},
        {R"(len="16" timing="1")", 16, PatternTiming::triplet},
        {R"(len="16" timing="2")", 16, PatternTiming::straight},
        {R"(len="16" timing="x")", 16, PatternTiming::straight},
    };
    // len="3" gives 8 while length="0" gives 1: the older attribute is raised to one of its four
    // values, the newer one is only clamped to 1..32.
    for (const auto& c : cases)
    {
        // The bank file has a root name of its own, and its single child goes to slot 4, the one
        // looked at below.
        const auto file =
            juce::String (R"(<?xml version="1.0" encoding="UTF-8"?><BLORVA1BANK version="1"><PATTERNS><P i="4" )") +
            c.attributes + "/></PATTERNS></BLORVA1BANK>";
        const auto one = bankFromText (file.toRawUTF8(), file.getNumBytesAsUTF8());
        ASSERT_TRUE (one.bank.has_value()) << c.attributes;
        EXPECT_EQ ((*one.bank)[4].length, c.length) << c.attributes;
        EXPECT_EQ ((*one.bank)[4].timing, c.timing) << c.attributes;
    }
}

// Names are bytes: markup characters, UTF-8, bytes that are not UTF-8, a character cut at 31 bytes,
// control characters and the very bytes the escape uses must all come back unchanged.
TEST_F (StateRoundTrip, PatternNamesSurviveByteForByte)
{
    // The entry that itself looks like references must come back as those very characters, so its
    // '&' has to be escaped on writing and decoded exactly once on reading. The empty name must
    // stay empty and not turn into Init.
    const std::string names[] = {
        "Acid & <Bass> \"q\" 'a' </P>",
        "Caf\xC3\xA9 \xE2\x99\xAB \xF0\x9F\x8E\xB9",
        "\xFF\xFE\x80\x81 Latin \xE9t\xE9",
        std::string (10, 'x') +
            "\xE2\x99\xAB\xE2\x99\xAB\xE2\x99\xAB\xE2\x99\xAB\xE2\x99\xAB\xE2\x99\xAB\xE2\x99", // cut
        "\xED\xB2\x80\xED\xB3\xBF\xED\xA0\x80",                     // escape-looking and surrogate bytes
        "\xC0\xAF\xE0\x80\xAF\xF4\x90\x80\x80\xF8\x88\x80\x80\x80", // overlong and out-of-range forms
        "tab\there\nnew\rline\x01\x1F\x7F",
        "  spaces  ",
        "",
        "&amp;&#56448;&lt;",
        std::string (31, '\x80'),
        std::string (31, 'W'),
    };
    for (std::size_t i = 0; i < std::size (names); ++i)
        source.setPattern ((int)i, bytesNamed (names[i]));

    restoreState (target, saveState (source));
    for (std::size_t i = 0; i < std::size (names); ++i)
    {
        // A name holds patternNameBytes - 1 bytes, the last being kept for the NUL, so a longer
        // entry in the list would be expected back cut to that size.
        const auto expected = names[i].substr (0, patternNameBytes - 1);
        EXPECT_EQ (nameBytes (target.getPattern ((int)i)), expected) << "name " << i;
        EXPECT_TRUE (target.getPattern ((int)i) == source.getPattern ((int)i)) << "name " << i;
    }
}

// Fixes the layout byte for byte: 4 magic bytes, the text's length as a little-endian 32-bit
// number, the text and one zero. The source is left untouched, so the values further down are
// those of a fresh processor with its factory bank.
TEST_F (StateRoundTrip, BlockLayout)
{
    const auto block = saveState (source);
    // Stops the test before the header is read from a block too short for it, and keeps the
    // subtraction of 9 below from wrapping.
    ASSERT_GT (block.getSize(), 9u);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (bytes), 4), "VC2!");
    // The 9 bytes taken off are the 8 in front of the text and the zero behind it: a text of 1000
    // bytes makes a block of 1009 that stores 1000.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32)block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = xmlTextOf (block);
    EXPECT_EQ (text.rfind ("<?xml", 0), 0u);
    EXPECT_EQ (text.find ('\n'), std::string::npos) << "single line";

    auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int)text.size()));
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("BLORVA1"));

    // the settings in the table's order, then the format's version
    const juce::StringArray settingOrder{"accentVel", "normalVel", "accentThr",   "keyMode", "bendRange",
                                         "legato",    "cc",        "randomStyle", "uiWidth", "version"};
    ASSERT_EQ (xml->getNumAttributes(), settingOrder.size());
    for (int a = 0; a < settingOrder.size(); ++a)
        EXPECT_EQ (xml->getAttributeName (a), settingOrder[a]);
    EXPECT_EQ (xml->getStringAttribute ("legato"), "1");
    EXPECT_EQ (xml->getStringAttribute ("accentVel"), "127");
    EXPECT_EQ (xml->getStringAttribute ("version"), "1");

    // One element for each parameter, and the bank as one more behind them.
    ASSERT_EQ (xml->getNumChildElements(), numParameters + 1);
    for (int c = 0; c < numParameters; ++c)
        EXPECT_TRUE (xml->getChildElement (c)->hasTagName ("PARAM"));
    auto* patterns = xml->getChildElement (numParameters);
    ASSERT_TRUE (patterns->hasTagName ("PATTERNS")) << "the bank is the last child";
    ASSERT_EQ (patterns->getNumChildElements(), numPatterns);

    const juce::StringArray patternOrder{"i", "name", "len", "steps"};
    for (int slot = 0; slot < numPatterns; ++slot)
    {
        auto* p = patterns->getChildElement (slot);
        EXPECT_TRUE (p->hasTagName ("P"));
        // Just four attributes, because no pattern of the factory bank needs length or timing.
        ASSERT_EQ (p->getNumAttributes(), 4);
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ (p->getAttributeName (a), patternOrder[a]);
        EXPECT_EQ (p->getIntAttribute ("i"), slot);
    }

    auto* first = patterns->getChildElement (0);
    EXPECT_EQ (first->getStringAttribute ("name"), "Acid Starter");
    EXPECT_EQ (first->getStringAttribute ("len"), "16");
    // The third step, "48,6,1", is note 48 with accent and slide (2 + 4) and gate 1.
    EXPECT_TRUE (first->getStringAttribute ("steps").startsWith ("36,0,1;36,0,1;48,6,1;51,0,1;"));

    juce::StringArray empty;
    // The empty step: note 36, flag bit 0 for rest, gate 1. It is written out for each step and
    // not left blank.
    for (int k = 0; k < maxSteps; ++k)
        empty.add ("36,1,1");
    EXPECT_EQ (patterns->getChildElement (8)->getStringAttribute ("steps"), empty.joinIntoString (";"));
    EXPECT_EQ (patterns->getChildElement (8)->getStringAttribute ("name"), "Init");
}

// The bank's version is read after the changes and before the saves, so a save that wrote to the
// bank would show as a new number even if the bytes stayed the same.
TEST_F (StateRoundTrip, SavingChangesNothingAndRepeats)
{
    moveEverything (source, 99);
    const int version = source.getBank().version();
    const auto first = saveState (source);
    EXPECT_EQ (saveState (source), first);
    EXPECT_EQ (source.getBank().version(), version);
}
} // namespace
