/*
 * Checks the bank format from both sides: banks turned into text or files and read back must match
 * slot for slot, and handwritten texts must be read leniently or refused for the right reason.
 * awkwardBank supplies the contents hardest to preserve, while bankWith wraps slot elements in an
 * otherwise valid document so that a test varies one thing. The file test works in a temporary
 * folder of its own and removes it at the end.
 */
#include "state/BankFile.h"
#include "StateTestSupport.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"

#include <gtest/gtest.h>

#include <string>

using namespace blorva;

// Pattern bank files: the state's "PATTERNS" tree in a file of its own, back exactly, refused when damaged.
namespace
{
using namespace StateTestSupport;

BankRead readText (const std::string& text) { return bankFromText (text.data(), text.size()); }

// Elements within one another to the given depth: 2 gives <a><a></a></a>.
std::string nested (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

// The root attributes bring their own leading space, as they are joined straight to the tag name;
// replacing them lets a case change the version.
std::string bankWith (const std::string& children, const std::string& rootAttributes = " version=\"1\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BLORVA1BANK" + rootAttributes + "><PATTERNS>" + children +
           "</PATTERNS></BLORVA1BANK>";
}

// Every slot different: names with bytes that are not UTF-8 and characters XML escapes, every length, and
// steps beyond the length.
PatternBank awkwardBank()
{
    // Slots 0 to 7 keep their factory patterns; the loop overwrites the rest.
    PatternBank bank = makeFactoryBank();
    for (int slot = 8; slot < numPatterns; ++slot)
    {
        // Odd slots get bytes that are invalid as UTF-8 plus XML's special characters, even ones a
        // valid two-byte character.
        auto pattern = bytesNamed ("slot " + std::to_string (slot) + (slot % 2 ? " \xFF\xC3 <&\">" : " \xC3\xA9"));
        pattern.length = 8 << (slot % 3); // 8, 16, 32
        // Step 31 is filled even where the length is 8 or 16, so a writer that stopped at the
        // length would fail the round trip.
        pattern.steps[31].rest = false;
        // Notes stay within 24 to 84: slot 60 gets 84 and slot 61 starts again at 24.
        pattern.steps[31].note = 24 + slot % 61;
        pattern.steps[31].accent = slot % 2 == 0;
        pattern.steps[31].slide = slot % 3 == 0;
        pattern.steps[31].gate = slot % 4;
        bank[(std::size_t)slot] = pattern;
    }
    bank[9] = bytesNamed (std::string (31, 'x'));
    return bank;
}

TEST (BankFile, HoldsEverySlotOneALineAndRoundTripsExactly)
{
    const auto bank = awkwardBank();
    const auto text = bankToText (bank);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<BLORVA1BANK version=\"1\">\n"));
    EXPECT_TRUE (text.contains ("\n    <P i=\"0\" name=\"Acid Starter\" len=\"16\" steps=\"36,0,1;36,0,1;48,6,1;"));
    int slotLines = 0;
    for (const auto& line : juce::StringArray::fromLines (text))
        slotLines += line.startsWith ("    <P i=\"") ? 1 : 0;
    EXPECT_EQ (slotLines, numPatterns);

    const auto read = readText (text.toStdString());
    ASSERT_TRUE (read.bank.has_value());
    EXPECT_EQ (firstDifferentSlot (*read.bank, bank), -1);
    // Writing the bank just read must give the same text again, so reading and writing cannot
    // drift apart over repeated saves.
    EXPECT_EQ (bankToText (*read.bank), text);
}

TEST (BankFile, ReadsSlotsWithTheStatesRules)
{
    // Slot 70 is out of range and the last child names no slot, so both are skipped. Where i
    // appears twice the first counts, which is why slot 6 must stay empty.
    const auto read = readText (
        bankWith ("<P i=\"5\" name=\"Five\" len=\"10\" steps=\"40,6,2;10,1,9;36,0\"/>"
                  "<P i=\"70\" name=\"Gone\"/><P i=\"5\" i=\"6\" name=\"Later five\"/><P name=\"No slot\"/>"));
    ASSERT_TRUE (read.bank.has_value());
    const auto& bank = *read.bank;
    EXPECT_EQ (nameBytes (bank[5]), "Later five"); // a later child of the same slot wins
    // The later child replaces the whole slot: without a len it has the default 16, not the length
    // of the earlier child.
    EXPECT_EQ (bank[5].length, 16);
    for (int slot = 0; slot < numPatterns; ++slot)
    {
        if (slot != 5)
        {
            EXPECT_EQ (bank[(std::size_t)slot], makeEmptyPattern()) << slot;
        }
    }

    // The first child alone shows how values are repaired: length 10 becomes 12, note 10 becomes
    // 24, gate 9 becomes 3, and a step with only two fields falls back to the empty pattern's.
    // Flags 6 mean accent and slide without rest.
    const auto first = readText (bankWith ("<P i=\"5\" name=\"Five\" len=\"10\" steps=\"40,6,2;10,1,9;36,0\"/>"));
    ASSERT_TRUE (first.bank.has_value());
    const auto& five = (*first.bank)[5];
    EXPECT_EQ (five.length, 12);
    EXPECT_EQ (five.steps[0].note, 40);
    EXPECT_TRUE (five.steps[0].accent && five.steps[0].slide && ! five.steps[0].rest);
    EXPECT_EQ (five.steps[1].note, 24);
    EXPECT_EQ (five.steps[1].gate, 3);
    EXPECT_EQ (five.steps[2], makeEmptyPattern().steps[2]);
}

TEST (BankFile, RefusesWhatIsNotOneOfOurBanks)
{
    juce::MemoryBlock state;
    {
        // Declared before the processor so that it is destroyed after it; only the saved bytes
        // leave this scope.
        juce::ScopedJuceInitialiser_GUI juce;
        BLORVA1AudioProcessor processor;
        state = saveState (processor);
    }
    // The cut-off case drops the last 20 characters of this, which ends the text inside the
    // closing PATTERNS tag.
    const auto valid = bankWith ("<P i=\"1\"/>");
    const struct
    {
        const char* what;
        std::string text;
        FileRefusal refusal;
    } cases[] = {
        {"empty", "", FileRefusal::foreign},
        {"cut off", valid.substr (0, valid.size() - 20), FileRefusal::foreign},
        {"a saved state's XML", xmlTextOf (state), FileRefusal::foreign},
        {"a saved state's bytes", std::string (static_cast<const char*> (state.getData()), state.getSize()),
         FileRefusal::foreign},
        {"a preset", "<BLORVA1PRESET version=\"1\"><PARAM id=\"cutoff\" value=\"1\"/></BLORVA1PRESET>",
         FileRefusal::foreign},
        {"no PATTERNS", "<BLORVA1BANK version=\"1\"><P i=\"1\"/></BLORVA1BANK>", FileRefusal::foreign},
        {"no slot", bankWith ("<P i=\"-1\"/><P i=\"64\"/><P/>"), FileRefusal::foreign},
        {"bytes that are not UTF-8", bankWith ("<P i=\"1\" name=\"\xC3\"/>"), FileRefusal::foreign},
        {"nested too deep", bankWith ("<P i=\"1\">" + nested (20) + "</P>"), FileRefusal::foreign},
        {"a later version", bankWith ("<P i=\"1\"/>", " version=\"7\""), FileRefusal::newer},
    };
    for (const auto& c : cases)
    {
        // The refusal is checked along with the missing bank, since a later version must be told
        // apart from a foreign file.
        const auto read = readText (c.text);
        EXPECT_FALSE (read.bank.has_value()) << c.what;
        EXPECT_EQ (read.refusal, c.refusal) << c.what;
    }
    EXPECT_EQ (bankRefusalStatus (FileRefusal::foreign), "NOT A BANK FILE");
    EXPECT_EQ (bankRefusalStatus (FileRefusal::newer), "BANK TOO NEW");
}

TEST (BankFile, FilesRoundTripAndAFailedWriteKeepsWhatWasThere)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("blorva-banks-" + juce::Uuid().toString());
    // The songs folder does not exist yet, so the write has to create it.
    const auto file = folder.getChildFile ("songs/one.blorvabank");
    ASSERT_TRUE (writeBankFile (awkwardBank(), file));
    const auto read = readBankFile (file);
    ASSERT_TRUE (read.bank.has_value());
    EXPECT_EQ (firstDifferentSlot (*read.bank, awkwardBank()), -1);
    EXPECT_EQ (readBankFile (folder.getChildFile ("missing.blorvabank")).refusal, FileRefusal::unreadable);

    // neither a folder where the bank goes nor a file where its folder goes can be written over: the
    // write says so and what stood there stays as it was
    const auto blocked = folder.getChildFile ("blocked.blorvabank");
    // Creating the child makes blocked.blorvabank a folder that is not empty, which a bank file
    // cannot replace.
    ASSERT_TRUE (blocked.getChildFile ("keep").create());
    EXPECT_FALSE (writeBankFile (makeFactoryBank(), blocked));
    EXPECT_TRUE (blocked.getChildFile ("keep").existsAsFile());
    EXPECT_FALSE (writeBankFile (makeFactoryBank(), file.getChildFile ("under.blorvabank")));
    const auto again = readBankFile (file);
    ASSERT_TRUE (again.bank.has_value());
    EXPECT_EQ (firstDifferentSlot (*again.bank, awkwardBank()), -1);
    EXPECT_EQ (folder.getChildFile ("songs").findChildFiles (juce::File::findFiles, false).size(), 1)
        << "a failed write leaves no temporary file behind";
    folder.deleteRecursively();
}
} // namespace
