/*
 * Feeds damaged, odd and hand-written state blocks to a processor and checks what it holds
 * afterwards. Blocks the reader must refuse are expected to leave the saved bytes and the undo
 * history as they were, while readable text with bad values gives clamped, defaulted or literally
 * stored ones, depending on the field. The tests share a fixture whose set-up saves a reference
 * block, and small helpers build the XML text, wrap it as a block and restore it. The last test
 * damages a real saved block at random and checks that the bank stays legal.
 */
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace blorva;

using namespace StateTestSupport;

namespace
{
const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// rootAttributes is pasted straight after the tag name, so a caller must begin it with a space.
// Nothing is escaped, which lets a test put broken markup into either argument. The PATTERNS
// element is there even when patternsChildren is empty.
std::string stateWith (const std::string& patternsChildren, const std::string& rootAttributes = {})
{
    return header + "<BLORVA1" + rootAttributes + "><PATTERNS>" + patternsChildren + "</PATTERNS></BLORVA1>";
}

std::string child (const std::string& attributes) { return "<P " + attributes + "/>"; }

// A processor whose parameters, settings and bank all differ from a fresh one and that has an edit
// to undo, so that any change a restore makes shows.
struct StateDamage : testing::Test
{
    // Declared before the processor because members are built in this order and destroyed in
    // reverse, which keeps JUCE running for the processor's whole life.
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    // The block saved at the end of SetUp. Tests compare later saves with it byte for byte, and
    // the truncation test also restores it to get back to a known state.
    juce::MemoryBlock before;

    void SetUp() override
    {
        // The defaults asserted further down are 124 for bpm, 127 for accentVel, true for legato
        // and 1280 for uiWidth, so a value that falls back to its default can be told from one
        // that was left alone.
        processor.setParameterValue ("cutoff", 0.9f);
        processor.setParameterValue ("bpm", 150.0f);
        processor.setSetting (SettingId::accentVel, 120);
        processor.setSetting (SettingId::legato, false);
        processor.setSetting (SettingId::uiWidth, 1500);
        // Slot 0 gets note 30 and slot 63 gets 30 + 63 % 50 = 43. All the notes lie within 24..84,
        // so the clamp on reading cannot alter them.
        for (int slot = 0; slot < numPatterns; ++slot)
        {
            auto pattern = bytesNamed ("keep " + std::to_string (slot));
            pattern.steps[0].rest = false;
            pattern.steps[0].note = 30 + slot % 50;
            processor.setPattern (slot, pattern);
        }
        // This edit gives canUndo() something to report. It is made ahead of the save so that
        // before holds the edited slot 2; with the save first, every comparison with it would
        // fail.
        auto edited = processor.getPattern (2);
        edited.steps[5].rest = false;
        processor.beginUndoStep ("Rest");
        processor.editPattern (2, edited, "Rest");
        before = saveState (processor);
    }

    void restoreText (const std::string& text) { restoreState (processor, wrapXmlText (text)); }

    // A restore whose text has a PATTERNS element rebuilds the whole bank, so a call sees nothing
    // of the call before it: an attribute missing here reads as its default, not as the last
    // case's value.
    Pattern restoredSlot0 (const std::string& attributes)
    {
        restoreText (stateWith (child ("i=\"0\" " + attributes)));
        return processor.getPattern (0);
    }
};

// All the blocks go through one processor without a reset between them, because each is expected
// to change nothing. One that is accepted makes the later ones fail as well, so the first failure
// is the one to look at. Many of the texts carry accentVel="1" or a pattern child, and either
// would show against before, where accentVel is 120.
TEST_F (StateDamage, BlocksIgnoredAsAWhole)
{
    const auto valid = wrapXmlText (stateWith (child ("i=\"3\""), " accentVel=\"1\""));
    std::vector<std::pair<std::string, juce::MemoryBlock>> blocks;
    // A block needs 4 magic bytes, 4 length bytes and a final zero, 9 in all, so sizes 0 to 8
    // cannot hold any text. They are cut from a valid block, which leaves the size as the only
    // fault.
    for (std::size_t size = 0; size <= 8; ++size)
        blocks.emplace_back ("block of " + std::to_string (size) + " bytes", juce::MemoryBlock (valid.getData(), size));

    // Everything after the first byte is still valid, so the refusal can come from the magic
    // number alone.
    auto wrongMagic = valid;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    blocks.emplace_back ("wrong magic", wrongMagic);
    // The text is whole in this block and the next; the length stored in front of it is what makes
    // them unreadable.
    blocks.emplace_back ("stored length 0", wrapXmlText (stateWith (child ("i=\"3\"")), 0));
    blocks.emplace_back ("negative stored length", wrapXmlText (stateWith (child ("i=\"3\"")), -20));
    blocks.emplace_back ("not xml", wrapXmlText ("this is not xml <<>> &&"));
    blocks.emplace_back ("empty text", wrapXmlText (""));
    // The attributes before the break are well formed. A reader that applied accentVel as it went
    // would leave 1 behind, so the text has to be parsed to its end before anything is applied.
    blocks.emplace_back ("unclosed root", wrapXmlText (header + "<BLORVA1 accentVel=\"1\"><PATTERNS><P i=\"1\"/>"));
    blocks.emplace_back ("another root", wrapXmlText (header + "<OTHER accentVel=\"1\"><PATTERNS><P i=\"1\"/>"
                                                               "</PATTERNS></OTHER>"));
    blocks.emplace_back ("root cut inside its attributes",
                         wrapXmlText (header + "<BLORVA1 accentVel=\"1\" normalVel=\""));
    blocks.emplace_back ("bytes that are not UTF-8", wrapXmlText (header + "<BLORVA1 accentVel=\"1\" x=\"\xFF\"/>"));
    blocks.emplace_back ("an entity among bytes that are not UTF-8",
                         wrapXmlText (header + "<BLORVA1 accentVel=\"1\">&x\xFF\xFF\xFF;</BLORVA1>"));
    blocks.emplace_back ("an instruction after text inside an element",
                         wrapXmlText (header + "<BLORVA1 accentVel=\"1\">text<?pi x?>more</BLORVA1>"));
    // The reader takes a name up to the next ';', here inside an attribute, and then spins for good.
    blocks.emplace_back ("a reference that runs into the markup after it",
                         wrapXmlText ("<?"
                                      "?><BLORVA1 h=\"\"><PATTERNS>&<P i=\"\"e=\";\"n=\"<?"
                                      "?>\"i=\"\"e=\"\"/>"
                                      "</PATTERNS></BLORVA1>"));
    blocks.emplace_back ("a reference left open in an attribute",
                         wrapXmlText (header + "<BLORVA1 accentVel=\"&a\" keyMode=\";\"/>"));
    // A character number takes any twelve characters; here it walks out of its attribute.
    blocks.emplace_back ("a character number that runs past its quote",
                         wrapXmlText (header + "<BLORVA1><PATTERNS><P i=\"5\" name=\"Caf&#564481,1\"/><P i=\"5\" "
                                               "len=\"1<?x?>1;36,0\"/></PATTERNS></BLORVA1>"));
    blocks.emplace_back ("a character number without digits", wrapXmlText (header + "<BLORVA1>&#;</BLORVA1>"));
    blocks.emplace_back ("mismatched end tag", wrapXmlText (header + "<BLORVA1><PATTERNS></P></BLORVA1>"));
    // The reader stops a name at a character beyond ASCII that is no letter (at a letter too, in some
    // locales) and reads the rest of the tag as text, where the instruction in the attribute makes it spin.
    blocks.emplace_back ("a sign beyond ASCII in a tag name",
                         wrapXmlText (header + "<BLORVA1><P\xC3\x97 a=\"<?\"/>?>x</BLORVA1>"));
    // an '&' that starts no reference: the framework's reader looks for a ';' across the comment, and on
    // this text never returns
    blocks.emplace_back ("a stray ampersand before a comment",
                         wrapXmlText ("<BLORVA1 name=\"  a;  \">&\r\n<!--2.*<P;RM\"Agid\">\n    <PARAM id=toff\" "
                                      "val<?oding=\"UTF-8\"?>AM id=1 name-->\" n\x11"
                                      "am=\"x\"/></BLORVA1>"));
    // Each reference is tried in text and inside an attribute value. 1114112 is one past the last
    // Unicode code point. The last two name 'A' (65, or 41 in hexadecimal) behind a run of zeros
    // and are refused although their value is legal.
    for (const char* reference :
         {"&foo;", "&amp", "&#;", "&#x;", "&#0;", "&#1114112;", "&#12a;", "&#0000000000065;", "&#x000000041;"})
    {
        blocks.emplace_back (std::string ("the reference ") + reference + " in text",
                             wrapXmlText (header + "<BLORVA1 accentVel=\"1\">" + reference + "</BLORVA1>"));
        blocks.emplace_back (std::string ("the reference ") + reference + " in an attribute",
                             wrapXmlText (header + "<BLORVA1 accentVel=\"1\" x=\"" + reference + "\"/>"));
    }
    // Expanding the entity gives an element that contains the same entity again, so a reader that
    // followed it would never finish.
    blocks.emplace_back ("self-referencing entity",
                         wrapXmlText (header + "<!DOCTYPE BLORVA1 [<!ENTITY a \"<P>&a;</P>\">]><BLORVA1><PATTERNS>&a;"
                                               "</PATTERNS></BLORVA1>"));
    // Each level holds the one below it twice, so l39 stands for 2^39 copies of three letters,
    // more than 1.6 terabytes. The block has to be refused without expanding it.
    std::string laughs = header + "<!DOCTYPE BLORVA1 [<!ENTITY l0 \"lol\">";
    for (int level = 1; level < 40; ++level)
        laughs += "<!ENTITY l" + std::to_string (level) + " \"&l" + std::to_string (level - 1) + ";&l" +
                  std::to_string (level - 1) + ";\">";
    blocks.emplace_back ("exponential entities", wrapXmlText (laughs + "]><BLORVA1 accentVel=\"&l39;\"/>"));
    // A recursive reader would spend a stack frame on each of the 200000 elements. The text is
    // wrapped once unclosed and once more after the end tags are added, so the second block can be
    // refused only for its depth.
    std::string deep = header + "<BLORVA1><PATTERNS>";
    for (int depth = 0; depth < 200000; ++depth)
        deep += "<P>";
    blocks.emplace_back ("nesting that would exhaust the stack", wrapXmlText (deep));
    for (int depth = 0; depth < 200000; ++depth)
        deep += "</P>";
    blocks.emplace_back ("deep nesting, closed", wrapXmlText (deep + "</PATTERNS></BLORVA1>"));

    // The fixed seed gives the same blocks on every run, so a failure can be repeated.
    juce::Random random (7);
    for (int i = 0; i < 20; ++i)
    {
        // The range leaves out its upper end, so sizes run from 9 to 4999. A minimum of 9 keeps
        // the 8-byte copy below inside the buffer.
        juce::MemoryBlock garbage ((std::size_t)random.nextInt ({9, 5000}));
        random.fillBitsRandomly (garbage.getData(), garbage.getSize());
        // The copied bytes also include the stored length of the valid block, which need not match
        // the size of the garbage.
        if (i % 2 == 1) // past the magic number, into the parser
            std::memcpy (garbage.getData(), valid.getData(), 8);
        blocks.emplace_back ("random bytes " + std::to_string (i), garbage);
    }

    for (const auto& [what, block] : blocks)
    {
        // The saved bytes cover parameters, settings and bank in one comparison; the undo history
        // has to be asked for separately.
        restoreState (processor, block);
        EXPECT_EQ (saveState (processor), before) << what;
        EXPECT_TRUE (processor.canUndo()) << what << ": an ignored block keeps the history";
    }
}

// A block cut short must not restore part of a state: either nothing changes or, when only the final
// zero is missing, everything is restored. Every cut in the root tag and at the end, a sample between.
TEST_F (StateDamage, TruncatedBlocksRestoreAllOrNothing)
{
    // A second processor supplies the full block, so that it differs from before and the two
    // permitted outcomes can be told apart.
    BLORVA1AudioProcessor other;
    other.setParameterValue ("resonance", 0.2f);
    other.setSetting (SettingId::randomStyle, 2);
    const auto full = saveState (other);

    // Moves one byte at a time while cut is below 600 or less than 100 from the end, otherwise 37.
    // The last value is getSize() - 1, the block that lacks just its final zero.
    for (std::size_t cut = 0; cut < full.getSize(); cut += (cut < 600 || cut + 100 > full.getSize()) ? 1u : 37u)
    {
        // An accepted cut leaves the state of the other processor behind, so each round has to
        // start from before again.
        restoreState (processor, before);
        restoreState (processor, juce::MemoryBlock (full.getData(), cut));
        const auto after = saveState (processor);
        if (after != before && after != full)
            ADD_FAILURE() << "cut at " << cut << " of " << full.getSize();
    }
}

// Comments, an instruction, single quotes, loose text and line breaks must not disturb the
// reading. The CDATA section holds an end tag for the root that counts as plain characters; taken
// as markup, it would end the state ahead of PATTERNS. No child names slot 3, so it reads Init
// although set-up had filled it.
TEST_F (StateDamage, WellFormedExtrasAreRead)
{
    restoreText (header + "<!-- saved by hand --><?note x?>\n<BLORVA1 accentVel='99'><!-- c -->"
                          "<![CDATA[</BLORVA1>]]>text &amp; more\n  <PATTERNS>\n    <P i=\"1\" name=\"a&gt;b\"></P><P "
                          "i=\"2\" name=\"Caf\xC3\xA9\"/>\n"
                          "  </PATTERNS>\n</BLORVA1>\n<!-- end -->\n");
    EXPECT_EQ (processor.getSetting (SettingId::accentVel), 99);
    EXPECT_EQ (nameBytes (processor.getPattern (1)), "a>b");
    EXPECT_EQ (nameBytes (processor.getPattern (2)), "Caf\xC3\xA9") << "UTF-8 in the text itself";
    EXPECT_EQ (nameBytes (processor.getPattern (3)), "Init");
}

// The first copy of a repeated attribute counts, and the next save writes each setting once, in order.
TEST_F (StateDamage, RepeatedAttributes)
{
    // The second PARAM has two ids and the first one counts, so 100 goes to bpm while swing falls
    // back to its default of 50.
    restoreText (header +
                 "<BLORVA1 keyMode=\"1\" keyMode=\"0\" cc=\"0\" cc=\"1\" extra=\"kept\">"
                 "<PARAM id=\"cutoff\" value=\"0.25\" value=\"5.0\"/><PARAM id=\"bpm\" id=\"swing\" value=\"100\"/>"
                 "<PATTERNS>" +
                 child ("i=\"4\" name=\"First\" name=\"Second\" len=\"8\" len=\"32\"") + "</PATTERNS></BLORVA1>");
    EXPECT_FLOAT_EQ (processor.getParameterValue ("cutoff"), 0.25f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("bpm"), 100.0f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("swing"), 50.0f);
    EXPECT_EQ (processor.getSetting (SettingId::keyMode), 1);
    EXPECT_FALSE (processor.getSetting (SettingId::cc));
    EXPECT_EQ (nameBytes (processor.getPattern (4)), "First");
    EXPECT_EQ (processor.getPattern (4).length, 8);

    const auto saved = saveState (processor);
    auto xml = juce::parseXML (juce::String::fromUTF8 (xmlTextOf (saved).data(), (int)xmlTextOf (saved).size()));
    ASSERT_NE (xml, nullptr);
    // The unknown attribute survives the restore and is written ahead of the settings, which
    // follow in their fixed order with the version at the end.
    const juce::StringArray expected{"extra",  "accentVel", "normalVel",   "accentThr", "keyMode", "bendRange",
                                     "legato", "cc",        "randomStyle", "uiWidth",   "version"};
    ASSERT_EQ (xml->getNumAttributes(), expected.size());
    for (int a = 0; a < expected.size(); ++a)
        EXPECT_EQ (xml->getAttributeName (a), expected[a]);
    // The first save has dropped the duplicates, so restoring it and saving again must give the
    // same bytes.
    restoreState (processor, saved);
    EXPECT_EQ (saveState (processor), saved);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("cutoff"), 0.25f) << "the saved value is the one in use";
}

// The stored length claims 5000 bytes more than the text has. The reader goes by the bytes that
// are there and does not refuse the block, whereas a stored length of 0 or less is refused in
// BlocksIgnoredAsAWhole.
TEST_F (StateDamage, StoredLengthBeyondTheBlockReadsWhatIsThere)
{
    const auto text = stateWith (child ("i=\"3\" name=\"Three\""));
    restoreState (processor, wrapXmlText (text, (int)text.size() + 5000));
    EXPECT_EQ (nameBytes (processor.getPattern (3)), "Three");
    EXPECT_EQ (nameBytes (processor.getPattern (4)), "Init");
}

// One entry of the steps attribute, written as note, flags and gate, with the step it must give.
// The fields of Step stand in the order note, rest, accent, slide, gate.
struct StepCase
{
    const char* entry;
    Step expected;
};

// Note clamped to 24..84, flags bit 0 rest, bit 1 accent, bit 2 slide, gate clamped to 0..3;
// fewer than three fields leave the step empty.
const StepCase stepCases[] = {
    {"40,6,2", {40, false, true, true, 2}},
    {"10,1,9", {24, true, false, false, 3}},
    {"36,0", {36, true, false, false, 1}},
    {"", {36, true, false, false, 1}},
    {"50", {36, true, false, false, 1}},
    {"50,0,", {50, false, false, false, 0}},
    {"90,15,-4", {84, true, true, true, 0}},
    {"abc,x,y", {24, false, false, false, 0}},
    {" 45 , 2 , 3 ", {45, false, true, false, 3}},
    {"60.9,3.9,2.9", {60, true, true, false, 2}},
    {"99999999999999999999,8,99999999999", {84, false, false, false, 3}},
    {"-99999999999999999999,-1,-2147483648", {24, true, true, true, 0}},
    {"55,4,1,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7", {55, false, false, true, 1}},
};

// Fields are read as whole numbers from their leading digits: "60.9" gives 60, and "abc" gives 0,
// which the clamp lifts to 24. Flags 6 is 2 + 4, so accent and slide without rest; 8 sets none of
// the three, and -1 has all bits set and gives all three. An oversized number ends at the upper
// limit, so twenty nines give 84. "50,0," counts as three fields, the last one empty, and gives
// gate 0, while "50" leaves the empty step.
TEST_F (StateDamage, StepEntries)
{
    for (const auto& c : stepCases)
    {
        const auto step = restoredSlot0 (std::string ("steps=\"") + c.entry + "\"").steps[0];
        EXPECT_TRUE (step == c.expected) << "entry \"" << c.entry << "\": note " << step.note << " rest " << step.rest
                                         << " accent " << step.accent << " slide " << step.slide << " gate "
                                         << step.gate;
    }
}

// Of the 10000 entries the first maxSteps are kept and the rest are dropped. Entry 31 is "61,0,3",
// from 30 + 31 and 31 % 4. The notes stay within 30..69, so no clamp can hide an entry that landed
// on the wrong step.
TEST_F (StateDamage, StepListsOfAnyLength)
{
    const Step empty = makeEmptyPattern().steps[0];

    juce::StringArray many;
    for (int k = 0; k < 10000; ++k)
        many.add (juce::String (30 + k % 40) + ",0," + juce::String (k % 4));
    auto pattern = restoredSlot0 ("steps=\"" + many.joinIntoString (";").toStdString() + "\"");
    for (int k = 0; k < maxSteps; ++k)
        EXPECT_TRUE ((pattern.steps[(std::size_t)k] == Step{30 + k % 40, false, false, false, k % 4})) << k;

    // Two separators in a row still count as a position, so 41 lands on step 2 and not on step 1.
    pattern = restoredSlot0 ("steps=\"40,0,0;;41,0,0\"");
    EXPECT_EQ (pattern.steps[0].note, 40);
    EXPECT_TRUE (pattern.steps[1] == empty) << "an empty entry leaves its step empty";
    EXPECT_EQ (pattern.steps[2].note, 41);
    for (int k = 3; k < maxSteps; ++k)
        EXPECT_TRUE (pattern.steps[(std::size_t)k] == empty) << k;
}

// An empty attribute text stands for a missing len, which is not the same as len="": the first
// gives 16, the second 8.
struct LengthCase
{
    const char* attribute;
    int expected;
};

// A length is raised to the next of 8, 12, 16 and 32, so 10 becomes 12 and 13 becomes 16, and
// anything above 32 stops there. 4294967304 is 2^32 + 8 and -4294967280 is -2^32 + 16; cut to 32
// bits they would pass for 8 and 16, so the expected 32 and 8 show that large numbers do not wrap.
const LengthCase lengthCases[] = {
    {"len=\"10\"", 12},
    {"len=\"0\"", 8},
    {"len=\"-5\"", 8},
    {"len=\"33\"", 32},
    {"len=\"abc\"", 8},
    {"", 16},
    {"len=\"13\"", 16},
    {"len=\"4294967304\"", 32},
    {"len=\"-4294967280\"", 8},
    {"len=\" 12x\"", 12},
    {"len=\"\"", 8},
};

TEST_F (StateDamage, Lengths)
{
    for (const auto& c : lengthCases)
        EXPECT_EQ (restoredSlot0 (c.attribute).length, c.expected) << c.attribute;
}

// A name keeps its first 31 bytes, so of the forty digits the last nine go. References are read in
// capitals too, as AMP and the X of a hexadecimal number show, and a character number comes back
// as UTF-8: 233 gives the bytes C3 A9.
TEST_F (StateDamage, Names)
{
    EXPECT_EQ (nameBytes (restoredSlot0 ("")), "Init") << "missing name";
    EXPECT_EQ (nameBytes (restoredSlot0 ("name=\"\"")), "") << "an empty name stays empty";
    EXPECT_EQ (nameBytes (restoredSlot0 ("name=\"0123456789012345678901234567890123456789\"")),
               "0123456789012345678901234567890");
    EXPECT_EQ (nameBytes (restoredSlot0 ("name=\"" + std::string (10240, 'n') + "\"")), std::string (31, 'n'));
    EXPECT_EQ (nameBytes (restoredSlot0 ("name=\"a&amp;&lt;&gt;&quot;&#233;\"")), "a&<>\"\xC3\xA9");
    EXPECT_EQ (nameBytes (restoredSlot0 ("name=\"&AMP;&apos;&#xe9;&#X1F600;\"")), "&'\xC3\xA9\xF0\x9F\x98\x80");
    // A character the cut splits keeps its leading bytes; they come back unchanged after another save.
    const auto cut = nameBytes (restoredSlot0 ("name=\"" + std::string (30, 'x') + "\xE2\x99\xAB\""));
    // Thirty letters leave room for one of the sign's three bytes.
    EXPECT_EQ (cut, std::string (30, 'x') + "\xE2");
    const auto saved = saveState (processor);
    BLORVA1AudioProcessor second;
    restoreState (second, saved);
    EXPECT_EQ (nameBytes (second.getPattern (0)), cut);
}

struct IndexCase
{
    const char* attribute;
    int expectedSlot; // -1: skipped
};

// A missing i skips the child, but i="" and i="abc" read as 0 and fill slot 0. The two long
// numbers are 2^32 + 5 and -2^32 + 5: cut to 32 bits, both would hit slot 5. "9e1" is read up to
// the e and gives 9, not 90.
const IndexCase indexCases[] = {
    {"i=\"5\"", 5},   {"i=\" 7\"", 7},          {"i=\"63\"", 63},          {"i=\"64\"", -1}, {"i=\"-1\"", -1}, {"", -1},
    {"i=\"abc\"", 0}, {"i=\"4294967301\"", -1}, {"i=\"-4294967291\"", -1}, {"i=\"9e1\"", 9}, {"i=\"\"", 0},
};

TEST_F (StateDamage, SlotIndices)
{
    for (const auto& c : indexCases)
    {
        restoreText (stateWith (child (std::string (c.attribute) + " name=\"Found\"")));
        // Looking at the whole bank finds a child that landed in the wrong slot as well as one
        // that was lost. With -1 no slot matches, so all of them must read Init.
        for (int slot = 0; slot < numPatterns; ++slot)
        {
            const auto expected = slot == c.expectedSlot ? "Found" : "Init";
            ASSERT_EQ (nameBytes (processor.getPattern (slot)), expected) << c.attribute << " slot " << slot;
        }
    }
}

// The bank in the block replaces the old one as a whole: a slot without a child becomes the empty
// pattern and does not keep what set-up had put there.
TEST_F (StateDamage, OneChildGivesOneSlotAndSixtyThreeEmptyOnes)
{
    restoreText (stateWith (child ("i=\"5\" name=\"Five\" len=\"8\" steps=\"40,6,2\"")));
    for (int slot = 0; slot < numPatterns; ++slot)
    {
        const auto pattern = processor.getPattern (slot);
        if (slot == 5)
        {
            EXPECT_EQ (nameBytes (pattern), "Five");
            EXPECT_EQ (pattern.length, 8);
            EXPECT_TRUE ((pattern.steps[0] == Step{40, false, true, true, 2}));
        }
        else
            EXPECT_TRUE (pattern == makeEmptyPattern()) << slot;
    }
}

// Children are applied in the order of the text, so the second overwrites the first in slot 9. The
// other element and the loose text behind them must not get in the way.
TEST_F (StateDamage, ALaterChildWithTheSameIndexWins)
{
    restoreText (stateWith (child ("i=\"9\" name=\"First\"") + child ("i=\"9\" name=\"Second\"") + "<Q i=\"10\"/>" +
                            "some text"));
    EXPECT_EQ (nameBytes (processor.getPattern (9)), "Second");
}

// Such a block restores parameters and settings but does not touch the bank, not even its version
// number. What it leaves out goes to its default and does not keep the present value: bpm was 150
// and reads 124, legato was false and reads true. The undo step from set-up is lost although the
// pattern it edited is still there.
TEST_F (StateDamage, WithoutPatternsTheBankStaysAndTheHistoryGoes)
{
    const auto bankBefore = bankOf (processor);
    const int version = processor.getBank().version();
    restoreText (header + "<BLORVA1 accentVel=\"100\"><PARAM id=\"cutoff\" value=\"0.25\"/></BLORVA1>");

    EXPECT_EQ (processor.getSetting (SettingId::accentVel), 100);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("cutoff"), 0.25f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("bpm"), 124.0f) << "a parameter missing from the block";
    EXPECT_EQ (processor.getSetting (SettingId::legato), true) << "a setting missing from the block";
    for (int slot = 0; slot < numPatterns; ++slot)
        EXPECT_TRUE (processor.getPattern (slot) == bankBefore[(std::size_t)slot]) << slot;
    EXPECT_EQ (processor.getBank().version(), version);
    EXPECT_FALSE (processor.canUndo());
    EXPECT_FALSE (processor.canRedo());

    // The block named a single parameter, yet the next save must write all of them with the values
    // in use.
    auto saved = juce::parseXML (juce::String (xmlTextOf (saveState (processor))));
    ASSERT_NE (saved, nullptr);
    int params = 0;
    for (auto* param : saved->getChildWithTagNameIterator ("PARAM"))
    {
        ++params;
        const auto id = param->getStringAttribute ("id");
        ASSERT_TRUE (param->hasAttribute ("value")) << id << ": every parameter is saved with its value";
        EXPECT_FLOAT_EQ ((float)param->getDoubleAttribute ("value"), processor.getParameterValue (id)) << id;
    }
    EXPECT_EQ (params, numParameters);
}

// Settings are not clamped on reading, unlike notes and lengths: 500 and -3 are stored as they
// stand. Text without digits gives 0 and a number beyond int stops at 2147483647. The switches
// take "yes" and "TRUE" as on, "0" and "abc" as off.
TEST_F (StateDamage, SettingsAreStoredAsReadOrDefaulted)
{
    restoreText (
        stateWith ("", " accentVel=\"500\" normalVel=\"-3\" accentThr=\"abc\" keyMode=\"7\" bendRange=\"99999999999\""
                       " legato=\"0\" cc=\"yes\" randomStyle=\"-8\" uiWidth=\"12\""));
    EXPECT_EQ (processor.getSetting (SettingId::accentVel), 500);
    EXPECT_EQ (processor.getSetting (SettingId::normalVel), -3);
    EXPECT_EQ (processor.getSetting (SettingId::accentThr), 0);
    EXPECT_EQ (processor.getSetting (SettingId::keyMode), 7);
    EXPECT_EQ (processor.getSetting (SettingId::bendRange), 2147483647);
    EXPECT_FALSE (processor.getSetting (SettingId::legato));
    EXPECT_TRUE (processor.getSetting (SettingId::cc));
    EXPECT_EQ (processor.getSetting (SettingId::randomStyle), -8);
    EXPECT_EQ (processor.getSetting (SettingId::uiWidth), 12);

    // The seven settings left out here must return to their defaults and not keep the values of
    // the first restore.
    restoreText (stateWith ("", " legato=\"TRUE\" cc=\"abc\""));
    EXPECT_EQ (processor.getSetting (SettingId::accentVel), 127);
    EXPECT_EQ (processor.getSetting (SettingId::normalVel), 90);
    EXPECT_EQ (processor.getSetting (SettingId::accentThr), 110);
    EXPECT_EQ (processor.getSetting (SettingId::keyMode), 0);
    EXPECT_EQ (processor.getSetting (SettingId::bendRange), 2);
    EXPECT_TRUE (processor.getSetting (SettingId::legato));
    EXPECT_FALSE (processor.getSetting (SettingId::cc));
    EXPECT_EQ (processor.getSetting (SettingId::randomStyle), 1);
    EXPECT_EQ (processor.getSetting (SettingId::uiWidth), 1280);
}
} // namespace

namespace
{
// Bytes changed, dropped or inserted anywhere in a saved block: whatever the reader makes of it,
// the bank holds 64 legal patterns and a save of the result restores to itself.
TEST_F (StateDamage, MutatedBlocksLeaveALegalBank)
{
    const auto valid = saveState (processor);
    // Fragments that can open, close or split markup, attributes and step lists when they land in
    // the middle of the text.
    const char* const tokens[] = {"<", ">",  "/>",  "\"", "&amp;", "&#56448;",    "<P i=\"70\"/>", ";",
                                  ",", "-1", "999", "\0", "<!--",  "</PATTERNS>", "\xFF",          "i=\"3\" "};
    juce::Random random (2024);
    for (int round = 0; round < 300; ++round)
    {
        // Each round damages a new copy of the valid block, so the damage does not add up from
        // round to round.
        std::string bytes (static_cast<const char*> (valid.getData()), valid.getSize());
        // nextInt (4) gives 0 to 3, so a round makes one to four edits, and a later one may hit
        // what an earlier one changed.
        for (int edits = 1 + random.nextInt (4); --edits >= 0;)
        {
            // The position may fall in the magic number or the stored length as well as in the
            // text.
            const auto at = (std::size_t)random.nextInt ((int)bytes.size());
            switch (random.nextInt (3))
            {
                case 0:
                    bytes[at] = (char)random.nextInt (256);
                    break;
                case 1:
                    // Takes out up to 39 bytes; erase stops at the end of the string, so the count
                    // may reach past it.
                    bytes.erase (at, (std::size_t)random.nextInt (40));
                    break;
                default:
                    bytes.insert (at, tokens[random.nextInt ((int)std::size (tokens))]);
                    break;
            }
        }
        processor.setStateInformation (bytes.data(), (int)bytes.size());
        for (int slot = 0; slot < numPatterns; ++slot)
        {
            const auto pattern = processor.getPattern (slot);
            // clampLength leaves a legal length as it is, so equality means that the length is
            // legal.
            ASSERT_EQ (pattern.length, clampLength (pattern.length)) << round;
            for (const auto& step : pattern.steps)
                ASSERT_TRUE (step.note >= minStepNote && step.note <= maxStepNote && step.gate >= 0 && step.gate <= 3)
                    << round;
        }
        const auto saved = saveState (processor);
        restoreState (processor, saved);
        ASSERT_EQ (saveState (processor), saved) << round;
        // A refused block leaves the processor as it was, so the original is put back to keep one
        // round's result out of the next.
        restoreState (processor, valid);
    }
}
} // namespace
