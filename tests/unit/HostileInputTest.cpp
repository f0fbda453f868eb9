#include "OnDesktop.h"
#include "StateTestSupport.h"
#include "editor/Blorva1Panel.h"
#include "editor/PluginEditor.h"
#include "patterns/FactoryBank.h"
#include "state/BankFile.h"
#include "state/PresetFile.h"
#include "state/StateBlock.h"
#include "state/StateFormat.h"

#include <gtest/gtest.h>

#if JUCE_LINUX
#include <sys/resource.h>
#endif

using namespace blorva;

// Inputs built to hang the readers or to cost them time or memory out of proportion to their size. Each
// test runs in a process of its own under a CTest time limit of 30 s (tests/CMakeLists.txt); an input
// that hangs the framework's reader fails there instead of passing. Memory is checked as the process's
// peak, where no sanitizer inflates it.
namespace
{
using namespace StateTestSupport;

constexpr long peakBudgetKb = 256 * 1024;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BLORVA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BLORVA_SANITIZED 1
#endif
#endif

// The process's peak resident size, on Linux and where no sanitizer inflates it; elsewhere 0.
long peakKb()
{
#if JUCE_LINUX && ! defined(BLORVA_SANITIZED)
    rusage usage{};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#else
    return 0;
#endif
}

void expectPeakWithinBudget() { EXPECT_LT (peakKb(), peakBudgetKb); }

struct HostileInput : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
};

std::string repeated (const std::string& unit, std::size_t count)
{
    std::string text;
    text.reserve (unit.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

// The same text as a state, a preset and a bank: whether each reader takes it.
struct ReadersTake
{
    bool state, preset, bank;
};

ReadersTake readersTake (const std::string& body)
{
    const auto withRoot = [&] (const char* root, const std::string& inside)
    {
        auto text = body;
        for (std::size_t at; (at = text.find ("ROOT")) != std::string::npos;)
            text.replace (at, 4, root);
        for (std::size_t at; (at = text.find ("INSIDE")) != std::string::npos;)
            text.replace (at, 6, inside);
        return text;
    };
    const auto state = wrapXmlText (withRoot ("BLORVA1", ""));
    const auto preset = withRoot ("BLORVA1PRESET", "<PARAM id=\"cutoff\" value=\"0.5\"/>");
    const auto bank = withRoot ("BLORVA1BANK", "<PATTERNS><P i=\"0\"/></PATTERNS>");
    return {readStateBlock (state.getData(), (int)state.getSize()).has_value(),
            presetFromText (preset.data(), preset.size(), "x").preset.has_value(),
            bankFromText (bank.data(), bank.size()).bank.has_value()};
}

TEST_F (HostileInput, AnInstructionOpenedWithItsOwnQuestionMarkIsNotClosedByIt)
{
    // "<?>" once passed as a closed instruction; the framework's reader then found the end of it inside
    // the comment and spun for ever on the instruction after the text.
    const std::pair<const char*, bool> cases[] = {
        {"<?><ROOT><!--?><B>x<?y?>z</B>--></ROOT>", false},
        {"<?><ROOT>INSIDE<!--?><B>x<?y?>z</B>--></ROOT>", false},
        {"<?xml?><?><ROOT><!--?>--><B>x<?y?>z</B></ROOT>", false},
        {"<?>?><ROOT>INSIDE</ROOT>", true},
        {"<?><ROOT>INSIDE</ROOT>", false}, // never closed
        {"<?"
         "?><ROOT>INSIDE</ROOT>",
         true},
        {"<?pi?><ROOT>INSIDE</ROOT><?pi?>", true},
        {"<?xml version=\"1.0\"?><ROOT>INSIDE</ROOT>", true},
    };
    for (const auto& [text, taken] : cases)
    {
        const auto read = readersTake (text);
        EXPECT_EQ (read.state, taken) << text;
        EXPECT_EQ (read.preset, taken) << text;
        EXPECT_EQ (read.bank, taken) << text;
    }

    // the processor keeps what it had
    BLORVA1AudioProcessor processor;
    processor.setParameterValue ("cutoff", 0.9f);
    const auto before = saveState (processor);
    restoreState (processor, wrapXmlText ("<?><BLORVA1><!--?><B>x<?y?>z</B>--></BLORVA1>"));
    EXPECT_EQ (saveState (processor), before);
}

TEST_F (HostileInput, DocumentsWithMoreNodesOrNamesThanOursHoldAreRefusedBeforeTheReader)
{
    const auto attributes = [] (std::size_t count, std::size_t names)
    {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += " a" + std::to_string (i % names) + "=\"1\"";
        return text;
    };
    // 40,000 distinct names: each one an insertion into the framework's sorted pool of names
    const std::pair<std::string, bool> cases[] = {
        {"<ROOT" + attributes (40000, 40000) + ">INSIDE</ROOT>", false},
        {"<ROOT" + attributes (maxXmlNames - 8, maxXmlNames - 8) + ">INSIDE</ROOT>", true},
        {"<ROOT" + attributes (maxXmlNames, maxXmlNames) + ">INSIDE</ROOT>", false},
        {"<ROOT>INSIDE" + repeated ("<a/>", maxXmlNodes) + "</ROOT>", false},
        {"<ROOT>INSIDE" + repeated ("<a/>", maxXmlNodes / 2) + "</ROOT>", true},
        {"<ROOT>INSIDE" + repeated ("<![CDATA[]]>", maxXmlNodes) + "</ROOT>", false},
        {"<ROOT" + attributes (maxXmlNodes, 4) + ">INSIDE</ROOT>", false},
    };
    for (const auto& [text, taken] : cases)
    {
        const auto read = readersTake (text);
        EXPECT_EQ (read.state, taken) << text.substr (0, 60);
        EXPECT_EQ (read.bank, taken) << text.substr (0, 60);
    }
    expectPeakWithinBudget();
}

TEST_F (HostileInput, RepeatedAttributesKeepTheirFirstCopyAtTheLimits)
{
    // tens of thousands of copies over the most names a document may hold, on the root and on a slot
    std::string rootAttributes, slotAttributes;
    for (std::size_t i = 0; i < 30000; ++i)
    {
        rootAttributes += " x" + std::to_string (i % 200) + "=\"" + std::to_string (i) + "\"";
        slotAttributes += " len=\"" + std::to_string (i == 0 ? 8 : 32) + "\"";
    }
    const auto block =
        wrapXmlText ("<BLORVA1 accentVel=\"99\"" + rootAttributes + " accentVel=\"1\"><PATTERNS><P i=\"4\"" +
                     slotAttributes + "/></PATTERNS></BLORVA1>");
    ASSERT_LT (block.getSize(), StateFormat::maxBytes);
    const auto read = readStateBlock (block.getData(), (int)block.getSize());
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->settings[SettingId::accentVel], 99);
    EXPECT_EQ (read->parameters.getNumProperties(), 201);
    EXPECT_EQ (read->parameters.getProperty ("x7").toString(), "7");
    ASSERT_TRUE (read->bank.has_value());
    EXPECT_EQ ((*read->bank)[4].length, 8);
    expectPeakWithinBudget();
}

TEST_F (HostileInput, BlocksAndFilesAboveTheirLimitAreRefusedUnread)
{
    // A valid state padded with whitespace to just under and just over the limit.
    const auto state = xmlTextOf (writeStateBlock (juce::ValueTree ("BLORVA1"), Settings(), makeFactoryBank()));
    const auto padded = [&] (std::size_t blockSize)
    { return wrapXmlText (state + std::string (blockSize - 9 - state.size(), ' ')); };
    for (const auto& [size, taken] : {std::pair{StateFormat::maxBytes, true}, {StateFormat::maxBytes + 1, false}})
    {
        const auto block = padded (size);
        ASSERT_EQ (block.getSize(), size);
        EXPECT_EQ (readStateBlock (block.getData(), (int)block.getSize()).has_value(), taken) << size;
    }

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("blorva-hostile-" + juce::Uuid().toString());
    ASSERT_TRUE (folder.createDirectory());
    const auto bank = bankToText (makeFactoryBank()).toStdString();
    const auto bankFile = folder.getChildFile ("big.blorvabank");
    const auto writeBank = [&] (std::size_t size)
    {
        const auto text = bank + std::string (size - bank.size(), '\n');
        ASSERT_TRUE (bankFile.replaceWithData (text.data(), text.size()));
    };
    writeBank (BankFormat::kind.maxBytes + 1);
    EXPECT_EQ (readBankFile (bankFile).refusal, FileRefusal::foreign);
    EXPECT_EQ (bankRefusalStatus (readBankFile (bankFile).refusal), "NOT A BANK FILE");
    writeBank (BankFormat::kind.maxBytes);
    EXPECT_TRUE (readBankFile (bankFile).bank.has_value());
    folder.deleteRecursively();

#if ! JUCE_WINDOWS
    // A device has no size to check first: read up to the limit, then refused.
    const juce::File endless ("/dev/zero");
    if (endless.exists())
    {
        juce::MemoryBlock bytes;
        EXPECT_EQ (loadSavedFile (endless, 1000, bytes), FileRefusal::foreign);
        EXPECT_EQ (bytes.getSize(), 1001u);
        EXPECT_EQ (readPresetFile (endless).refusal, FileRefusal::foreign);
        EXPECT_EQ (readBankFile (endless).refusal, FileRefusal::foreign);
    }
#endif
    expectPeakWithinBudget();
}

// What a later format could have added everywhere this one reads. The reader takes a slot from any child
// with an "i": the "NOTE" gives slot 3 until the "P" after it replaces it.
const std::string newerState =
    "<BLORVA1 version=\"99\" accentVel=\"100\" future=\"kept\">"
    "<PARAM id=\"volume\" value=\"0.25\" curve=\"2\"/><FUTURE x=\"1\"><DEEP/></FUTURE>"
    "<PATTERNS mode=\"x\"><NOTE i=\"3\" steps=\"50,0,1\"/>"
    "<P i=\"3\" name=\"Three\" len=\"16\" steps=\"40,2,1\" swing=\"9\"/></PATTERNS></BLORVA1>";

TEST_F (HostileInput, AStateFromANewerVersionIsReadForWhatThisOneKnowsAndKeepsTheRest)
{
    BLORVA1AudioProcessor processor;
    EXPECT_FALSE (processor.takeNewerStateNotice());
    restoreState (processor, wrapXmlText (newerState));
    EXPECT_TRUE (processor.takeNewerStateNotice());
    EXPECT_FALSE (processor.takeNewerStateNotice()) << "said once";
    EXPECT_FLOAT_EQ (processor.getParameterValue ("volume"), 0.25f);
    EXPECT_EQ (processor.getSetting (SettingId::accentVel), 100);
    EXPECT_EQ (nameBytes (processor.getPattern (3)), "Three");
    EXPECT_EQ (processor.getPattern (3).steps[0].note, 40);

    // Saved back, and saved again after a round through the processor: the later format's parts and
    // its number stay, beside this version's own values.
    auto edited = processor.getPattern (3);
    edited.steps[0].note = 41;
    processor.setPattern (3, edited);
    const auto saved = saveState (processor);
    const auto text = xmlTextOf (saved);
    for (const char* kept : {"future=\"kept\"", "curve=\"2\"", "<FUTURE x=\"1\"><DEEP/></FUTURE>",
                             "<PATTERNS mode=\"x\"><NOTE i=\"3\" steps=\"50,0,1\"/><P i=\"0\"", "version=\"99\""})
        EXPECT_NE (text.find (kept), std::string::npos) << kept;
    const auto slot3 = text.substr (text.find ("<P i=\"3\""), 400);
    EXPECT_EQ (slot3.find ("steps=\"41,"), slot3.find ("steps=\"")) << slot3;
    EXPECT_NE (slot3.find ("swing=\"9\""), std::string::npos) << slot3;

    BLORVA1AudioProcessor again;
    restoreState (again, saved);
    EXPECT_TRUE (again.takeNewerStateNotice());
    EXPECT_EQ (saveState (again), saved);

    // A state of this version says nothing.
    BLORVA1AudioProcessor current;
    restoreState (again, saveState (current));
    EXPECT_FALSE (again.takeNewerStateNotice());
}

TEST_F (HostileInput, KeptTextThatWouldGrowPastTheLimitIsNotWrittenBack)
{
    // Each quote is one byte inside single quotes and six once written; the block would be refused.
    const auto quotes = std::string (StateFormat::maxBytes - 200, '"');
    const auto block =
        wrapXmlText ("<BLORVA1 version=\"99\" big='" + quotes + "'><PARAM id=\"volume\" value=\"0.25\"/></BLORVA1>");
    BLORVA1AudioProcessor processor;
    restoreState (processor, block);
    ASSERT_FLOAT_EQ (processor.getParameterValue ("volume"), 0.25f);

    const auto saved = saveState (processor);
    EXPECT_LT (saved.getSize(), 64u * 1024u);
    const auto text = xmlTextOf (saved);
    EXPECT_EQ (text.find ("big="), std::string::npos);
    EXPECT_NE (text.find ("version=\"1\""), std::string::npos) << "without the later parts it is this version's";
    BLORVA1AudioProcessor again;
    restoreState (again, saved);
    EXPECT_FLOAT_EQ (again.getParameterValue ("volume"), 0.25f);
    expectPeakWithinBudget();
}

TEST_F (HostileInput, ThePanelSaysWhenTheStateCameFromANewerVersion)
{
    BLORVA1AudioProcessor processor;
    restoreState (processor, wrapXmlText (newerState));
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& panel = dynamic_cast<BLORVA1AudioProcessorEditor&> (*editor).getPanel();
    // a window nobody sees is not refreshed: the notice waits for it to show
    ASSERT_NE (OnDesktop::show (*editor), nullptr);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (panel.status.text, "STATE FROM A NEWER VERSION");
    EXPECT_FALSE (processor.takeNewerStateNotice());
    editor->removeFromDesktop();
}
} // namespace
