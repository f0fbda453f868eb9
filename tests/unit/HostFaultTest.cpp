#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

using namespace blorva;

using namespace StateTestSupport;

namespace
{
// The preview of the first factory line for a while: the peak, or a negative number when a sample was not finite.
float previewPeak (BLORVA1AudioProcessor& processor, int numBlocks = 80)
{
    processor.prepareToPlay (48000.0, 512);
    processor.startPreview();
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    float peak = 0.0f;
    for (int b = 0; b < numBlocks; ++b)
    {
        processor.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const float sample = buffer.getSample (ch, i);
                if (! std::isfinite (sample))
                    return -1.0f;
                peak = std::max (peak, std::abs (sample));
            }
    }
    return peak;
}

juce::RangedAudioParameter& parameterOf (BLORVA1AudioProcessor& processor, const char* id)
{
    return *processor.getParameterTree().getParameter (id);
}

// The state text with one parameter's value replaced by the given text.
juce::MemoryBlock withValueText (const juce::MemoryBlock& state, const std::string& id, const std::string& value)
{
    const std::regex attribute ("(<PARAM id=\"" + id + "\" value=\")[^\"]*");
    // "$01", not "$1": a value starting with a digit would otherwise name a later group.
    return wrapXmlText (std::regex_replace (xmlTextOf (state), attribute, "$01" + value));
}

// Whether any parameter's saved value is written as something that is not a number.
bool savesAValueThatIsNotANumber (BLORVA1AudioProcessor& processor)
{
    static const std::regex notANumber ("<PARAM id=\"[a-z]+\" value=\"[^\"]*[a-zA-Z][^\"]*\"");
    return std::regex_search (xmlTextOf (saveState (processor)), notANumber);
}

const char* const soundKnobs[] = {"volume", "cutoff", "resonance", "envmod", "accent", "decay", "drive", "tune"};
} // namespace

// A state that holds a value that is not a number gives that parameter its default: the restored
// processor plays, and saves the default back.
TEST (HostFaults, AStateValueThatIsNotANumberTakesTheDefault)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor source;
    const auto state = saveState (source);
    for (const char* id : soundKnobs)
        for (const char* text : {"nan", "NaN", "-nan", "inf", "-inf", "1e999"})
        {
            SCOPED_TRACE (testing::Message() << id << "=\"" << text << "\"");
            BLORVA1AudioProcessor processor;
            parameterOf (processor, id).setValueNotifyingHost (0.9f);
            restoreState (processor, withValueText (state, id, text));
            EXPECT_EQ (processor.getParameterValue (id), findParameter (id)->defaultValue);
            EXPECT_GT (previewPeak (processor), 0.05f);
            EXPECT_FALSE (savesAValueThatIsNotANumber (processor));
        }
}

// A number with an exponent of many digits reads as the framework means it (a huge one is an infinity, a
// tiny one 0) rather than through its int exponent overflowing; and saved back as that value.
TEST (HostFaults, AStateValueWithAnOverlongExponentReadsAsItsSize)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor source;
    const auto state = saveState (source);
    const float cutoffDefault = findParameter ("cutoff")->defaultValue;
    const struct
    {
        const char* text;
        float cutoff;
    } cases[] = {
        {"0.333E33333333333333333WWWWWWWWWW", cutoffDefault},
        {"-2e+99999999999999999999", cutoffDefault},
        {"0.75e-33333333333333333333", 0.0f},
        {"0.5e000000000000000000000000000", 0.5f},
        {"25e-0000000000000000000000000002", 0.25f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        BLORVA1AudioProcessor processor;
        parameterOf (processor, "cutoff").setValueNotifyingHost (0.9f);
        restoreState (processor, withValueText (state, "cutoff", c.text));
        EXPECT_FLOAT_EQ (processor.getParameterValue ("cutoff"), c.cutoff);
        EXPECT_GT (previewPeak (processor), 0.0f);
        BLORVA1AudioProcessor again;
        restoreState (again, saveState (processor));
        EXPECT_FLOAT_EQ (again.getParameterValue ("cutoff"), c.cutoff);
    }
}

// A host that sends a value that is not a number (or an infinity) leaves the parameter where it was:
// the processor plays on as before and nothing of it is saved.
TEST (HostFaults, AHostValueThatIsNotANumberLeavesTheParameterWhereItWas)
{
    juce::ScopedJuceInitialiser_GUI juce;
    for (const auto& info : parameterTable)
        for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()})
        {
            SCOPED_TRACE (testing::Message() << info.id << " = " << bad);
            BLORVA1AudioProcessor processor;
            auto& parameter = parameterOf (processor, info.id);
            const float before = processor.getParameterValue (info.id);
            parameter.setValueNotifyingHost (bad);
            const float after = processor.getParameterValue (info.id);
            ASSERT_TRUE (std::isfinite (after));
            if (std::isnan (bad))
            {
                EXPECT_EQ (after, before);
            }
            // an infinity is clamped to an end of the range, which may be silent (volume 0, an empty slot)
            const float peak = previewPeak (processor, 40);
            EXPECT_GE (peak, 0.0f) << "every sample a number";
            if (std::isnan (bad))
            {
                EXPECT_GT (peak, 0.0f);
            }
            EXPECT_FALSE (savesAValueThatIsNotANumber (processor));
        }
}

// The controller map hands its moves to the parameters on the timer: a move that came before a restore
// is discarded by it, and one after it still arrives.
TEST (HostFaults, AControllerMoveBeforeARestoreNeverOverridesIt)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor source, processor;
    source.setParameterValue ("volume", 0.95f);
    source.setSelectedPattern (5);
    const auto state = saveState (source);
    processor.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    const auto playWith = [&] (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::MidiBuffer midi;
        for (const auto& message : messages)
            midi.addEvent (message, 0);
        processor.processBlock (buffer, midi);
    };

    playWith ({juce::MidiMessage::controllerEvent (1, 7, 24), juce::MidiMessage::programChange (1, 9)});
    restoreState (processor, state);
    processor.applyPendingControllers();
    EXPECT_FLOAT_EQ (processor.getParameterValue ("volume"), 0.95f);
    EXPECT_EQ (processor.getSelectedPattern(), 5);

    playWith ({juce::MidiMessage::controllerEvent (1, 7, 24)});
    processor.applyPendingControllers();
    EXPECT_FLOAT_EQ (processor.getParameterValue ("volume"), 24.0f / 127.0f) << "a move after the restore";
}
