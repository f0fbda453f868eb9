#include "ProcessorDriver.h"
#include "StateTestSupport.h"
#include "editor/PanelFrame.h"

#include <gtest/gtest.h>

using namespace blorva;

// The processor's part in song mode: the slots as the host's programs, program changes from the MIDI
// input reaching the "pattern" parameter, the host's play head handed to the engine, and the setting
// and the chain in the saved state.
using namespace StateTestSupport;

namespace
{
using juce::MidiMessage;

struct ProgramChanges final : juce::AudioProcessorListener
{
    int count = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.programChanged)
            ++count;
    }
};

struct SongProcessor : ProcessorDriver
{
    FakePlayHead playHead;

    SongProcessor()
    {
        processor.setPlayHead (&playHead);
        playHead.bpm = 120.0;
    }

    // Blocks of 480 samples of a host playing from the position, at 120 BPM.
    void playFrom (double ppq, int blocks, const juce::MidiBuffer& first = {})
    {
        playHead.playing = true;
        for (int block = 0; block < blocks; ++block)
        {
            playHead.ppq = ppq + block * 480 * 120.0 / 60.0 / rate;
            process (480, block == 0 ? first : juce::MidiBuffer{});
        }
    }
};

TEST_F (SongProcessor, ProgramsAreTheSlotsAndSelectThemAsThePanelDoes)
{
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getSelectedPattern(), 5);
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    processor.setCurrentProgram (70);
    EXPECT_EQ (processor.getCurrentProgram(), 63);
    EXPECT_EQ (processor.getProgramName (2), "A03 Rubber Eight");

    processor.setPattern (9, parsePatternNotation ("Renamed", "C2"));
    EXPECT_EQ (processor.getProgramName (9), "A10 Renamed") << "a program's name is its slot's, as it is now";
}

// A host that changes the program hears of the "pattern" move again on the timer: the VST3 wrapper drops
// the one made inside the host's own call.
TEST_F (SongProcessor, AProgramTheHostSetsIsToldToItAgainAsAPatternMove)
{
    struct Moves final : juce::AudioProcessorParameter::Listener
    {
        std::vector<float> values;
        void parameterValueChanged (int, float value) override { values.push_back (value); }
        void parameterGestureChanged (int, bool) override {}
    } moves;
    auto* pattern = processor.getParameterTree().getParameter ("pattern");
    pattern->addListener (&moves);
    processor.setCurrentProgram (6);
    processor.applyPendingControllers();
    processor.applyPendingControllers();
    ASSERT_EQ (moves.values.size(), 2u);
    EXPECT_FLOAT_EQ (moves.values[1], pattern->getValue());
    processor.setSelectedPattern (7);
    processor.applyPendingControllers();
    EXPECT_EQ (moves.values.size(), 3u) << "a move the panel made the host heard at once";
    pattern->removeListener (&moves);
}

// The host learns of a selection moved otherwise through "pattern" alone: a program-changed notice would
// make the VST3 wrapper edit its "Program" parameter too, a second automation lane for the same move.
TEST_F (SongProcessor, AProgramChangeInTheMidiInputReachesThePatternParameterOnly)
{
    ProgramChanges listener;
    processor.addListener (&listener);
    process (64, events ({{10, MidiMessage::programChange (7, 12)}}));
    EXPECT_EQ (engine.selectedSlot, 12) << "the engine selects at once";
    EXPECT_EQ (processor.getSelectedPattern(), 0) << "the parameter waits for the message thread";

    processor.applyPendingControllers();
    EXPECT_EQ (processor.getSelectedPattern(), 12);
    EXPECT_EQ (processor.getCurrentProgram(), 12) << "asked, the host reads the new program";
    process (64);
    EXPECT_EQ (engine.selectedSlot, 12);

    processor.setSelectedPattern (3);
    processor.applyPendingControllers();
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_EQ (listener.count, 0) << "whatever moved the selection";
    processor.removeListener (&listener);
}

TEST_F (SongProcessor, WhileFollowingAProgramWaitsForTheNextPatternStart)
{
    processor.setSetting (SettingId::followHost, 1);
    playFrom (0.0, 10);
    ASSERT_TRUE (published.followingHost.load());

    processor.setCurrentProgram (1);
    playFrom (10 * 480 / 24000.0, 10);
    EXPECT_EQ (published.queuedSlot.load(), 1);
    EXPECT_EQ (published.playingSlot.load(), 0);
    EXPECT_EQ (readPanelFrame (processor).queuedSlot, 1) << "the display shows the slot waiting";

    playFrom (4.0, 2); // the next bar: A01's 16 sixteenths are over
    EXPECT_EQ (published.queuedSlot.load(), -1);
    EXPECT_EQ (published.playingSlot.load(), 1);
    EXPECT_EQ (readPanelFrame (processor).queuedSlot, -1);

    processor.setCurrentProgram (2);
    playFrom (4.0 + 2 * 480 / 24000.0, 1); // on from there: no jump, so slot 2 waits
    ASSERT_EQ (readPanelFrame (processor).queuedSlot, 2);
    playHead.playing = false;
    process (64);
    EXPECT_FALSE (published.followingHost.load());
    EXPECT_EQ (readPanelFrame (processor).queuedSlot, -1) << "a stopped host leaves nothing waiting on the display";
    processor.setCurrentProgram (4);
    process (64);
    EXPECT_EQ (engine.playing, PatternChain::ofSlot (4)) << "with nothing playing, at once";
}

TEST_F (SongProcessor, TheHostsLoopReachesTheEngine)
{
    processor.setSetting (SettingId::followHost, 1);
    playHead.loop = juce::AudioPlayHead::LoopPoints{0.0, 1.0};
    // a block that runs over the loop's end: the engine takes the position back there itself
    playFrom (1.0 - 240 * 120.0 / 60.0 / rate, 1);
    EXPECT_EQ (published.currentStep.load(), 0);
    EXPECT_EQ (engine.hostClock.nextWrap(), -1) << "the wrap is behind it";
}

TEST_F (SongProcessor, StatesBeforeSongModeLoadAsTheyDidWithTheirSelectedSlot)
{
    processor.setSetting (SettingId::followHost, 1);
    processor.setChain (readChainText ("A02 A03").chain);
    // what the instrument saved before it had song mode: no followHost, no chain, pattern B02
    BLORVA1AudioProcessor before;
    before.setSelectedPattern (17);
    auto text = xmlTextOf (saveState (before));
    ASSERT_EQ (text.find ("followHost"), std::string::npos);
    ASSERT_EQ (text.find ("chain"), std::string::npos);
    ASSERT_EQ (text.find ("switchTiming"), std::string::npos);
    ASSERT_EQ (text.find ("heldPlay"), std::string::npos);
    processor.setSetting (SettingId::switchTiming, 2);
    processor.setSetting (SettingId::heldPlay, 1);
    restoreState (processor, wrapXmlText (text));

    EXPECT_EQ (processor.getSetting (SettingId::followHost), 0);
    EXPECT_EQ (processor.getSetting (SettingId::switchTiming), 0);
    EXPECT_EQ (processor.getSetting (SettingId::heldPlay), 0);
    EXPECT_TRUE (processor.getChain().isEmpty());
    EXPECT_EQ (processor.getCurrentProgram(), 17);
    EXPECT_EQ (saveState (processor), saveState (before)) << "and save as they were";
}

TEST_F (SongProcessor, TheSettingAndTheChainRoundTripByteForByte)
{
    processor.setSetting (SettingId::followHost, 1);
    processor.setChain (readChainText ("A01 A01 A02 d16").chain);
    const auto block = saveState (processor);
    auto xml = juce::parseXML (juce::String (xmlTextOf (block)));
    ASSERT_NE (xml, nullptr);
    const int n = xml->getNumAttributes();
    ASSERT_GE (n, 3);
    EXPECT_EQ (xml->getAttributeName (n - 3), "followHost");
    EXPECT_EQ (xml->getAttributeName (n - 2), "chain");
    EXPECT_EQ (xml->getAttributeName (n - 1), "version") << "the version stays last";
    EXPECT_EQ (xml->getStringAttribute ("followHost"), "1");
    EXPECT_EQ (xml->getStringAttribute ("chain"), "A01 A01 A02 D16");

    BLORVA1AudioProcessor target;
    restoreState (target, block);
    EXPECT_EQ (target.getSetting (SettingId::followHost), 1);
    EXPECT_EQ (chainText (target.getChain()), "A01 A01 A02 D16");
    EXPECT_EQ (saveState (target), block);
}

TEST_F (SongProcessor, TheKeyAndSwitchSettingsRoundTripAndOutOfRangeOnesPlayClamped)
{
    processor.setSetting (SettingId::keyMode, 2);
    processor.setSetting (SettingId::switchTiming, 3);
    processor.setSetting (SettingId::heldPlay, 2);
    const auto block = saveState (processor);
    const auto text = xmlTextOf (block);
    EXPECT_NE (text.find ("keyMode=\"2\""), std::string::npos) << text.substr (0, 400);
    EXPECT_NE (text.find ("switchTiming=\"3\""), std::string::npos);
    EXPECT_NE (text.find ("heldPlay=\"2\""), std::string::npos);
    BLORVA1AudioProcessor target;
    restoreState (target, block);
    EXPECT_EQ (target.getSettings().values, processor.getSettings().values);
    EXPECT_EQ (saveState (target), block);

    // a value from elsewhere is kept as read and used clamped, as every setting is
    restoreState (processor, wrapXmlText ("<?xml version=\"1.0\"?><BLORVA1 followHost=\"1\" switchTiming=\"9\"/>"));
    EXPECT_EQ (processor.getSettings().clamped (SettingId::switchTiming), 3);
}

TEST_F (SongProcessor, ADamagedChainKeepsTheSlotsItStillNames)
{
    const struct
    {
        const char* attribute;
        const char* chain;
    } cases[] = {
        {"A01 Z99 b3,, A1  D16 E01 17 A17", "A01 B03 A01 D16"},
        {"", ""},
        {"nothing here", ""},
        {"A01 A02 A03 A04 A05 A06 A07 A08 A09 A10 A11 A12 A13 A14 A15 A16 B01 B02",
         "A01 A02 A03 A04 A05 A06 A07 A08 A09 A10 A11 A12 A13 A14 A15 A16"},
    };
    for (const auto& c : cases)
    {
        restoreState (processor, wrapXmlText (std::string ("<?xml version=\"1.0\"?><BLORVA1 chain=\"") + c.attribute +
                                              "\" followHost=\"yes\"/>"));
        EXPECT_EQ (chainText (processor.getChain()), c.chain) << c.attribute;
        EXPECT_EQ (processor.getSetting (SettingId::followHost), 1);
    }
}
} // namespace
