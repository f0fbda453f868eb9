#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct ProcessorShell : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;

    juce::String valueText (const char* id, float raw)
    {
        auto* parameter = processor.parameters.getParameter (id);
        return parameter->getText (parameter->convertTo0to1 (raw), 64);
    }
};

TEST_F (ProcessorShell, ParametersInLayoutOrder)
{
    const auto& all = processor.getParameters();
    ASSERT_EQ (all.size(), kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (all[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->paramID, parameterTable[(std::size_t)i].id);
        EXPECT_EQ (withId->getVersionHint(), 1);
    }
}

TEST_F (ProcessorShell, ValueTexts)
{
    EXPECT_EQ (valueText ("tune", -3.5f), "-3.50 st");
    EXPECT_EQ (valueText ("tune", 0.0f), "+0.00 st");
    EXPECT_EQ (valueText ("cutoff", 0.5f), "50%");
    EXPECT_EQ (valueText ("bpm", 124.0f), "124 BPM");
    EXPECT_EQ (valueText ("swing", 62.0f), "62%");
    EXPECT_EQ (valueText ("pattern", 17.0f), "B02");
    EXPECT_EQ (valueText ("scale", 2.0f), "1/16");
    EXPECT_EQ (valueText ("filtermode", 3.0f), "Modern");
}

TEST_F (ProcessorShell, HostFacingIdentity)
{
    EXPECT_EQ (processor.getName(), "BLORVA-1");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "BLORVA-1");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 0.5);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
}

TEST_F (ProcessorShell, BusLayouts)
{
    using Set = juce::AudioChannelSet;
    const auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        if (! in.isDisabled())
            l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::disabled(), Set::mono())));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::disabled(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::disabled(), Set::create5point1())));
}

TEST_F (ProcessorShell, EditorOperationsClampAndSnap)
{
    processor.setParameterValue ("bpm", 123.6f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("bpm"), 124.0f);
    processor.setParameterValue ("nonsense", 3.0f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("nonsense"), 0.0f);

    processor.setSelectedPattern (70);
    EXPECT_EQ (processor.getSelectedPattern(), 63);
    processor.setSelectedPattern (-4);
    EXPECT_EQ (processor.getSelectedPattern(), 0);
}

TEST_F (ProcessorShell, ControllerValueReachesItsParameterThroughTheTimer)
{
    processor.pendingControllerValues[0].store (0.8f);
    processor.pendingControllerFlags[0].store (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (120);
    EXPECT_NEAR (processor.getParameterValue ("cutoff"), 0.8f, 1e-6f);
    EXPECT_FALSE (processor.pendingControllerFlags[0].load());
}

TEST_F (ProcessorShell, BankCopiesNormaliseAndFindEmptySlots)
{
    auto pattern = processor.getPattern (0);
    const int versionBefore = processor.bankVersion.load();
    for (const auto& [length, stored] : {std::pair{10, 12}, {0, 8}, {33, 32}})
    {
        pattern.length = length;
        processor.setPattern (99, pattern); // clamped to slot 63
        EXPECT_EQ (processor.getPattern (63).length, stored);
    }
    EXPECT_EQ (processor.bankVersion.load(), versionBefore + 3);

    processor.setPattern (63, makeEmptyPattern());
    EXPECT_EQ (processor.findEmptySlot (0), 8);
    EXPECT_EQ (processor.findEmptySlot (63), 8);

    auto busy = makeEmptyPattern();
    busy.steps[5].rest = false;
    for (int slot = 1; slot < kNumPatterns; ++slot)
        processor.setPattern (slot, busy);
    processor.setPattern (0, makeEmptyPattern());
    EXPECT_EQ (processor.findEmptySlot (0), -1); // the given slot itself is never offered
    EXPECT_EQ (processor.findEmptySlot (5), 0);
}
} // namespace
