/*
 * Drives a processor's parameters through the calls a host makes on them and checks what comes
 * back. The tests move between three forms of a value: raw (tempo in BPM, a pattern index),
 * normalised from 0 to 1, and text. Saved blocks hold raw values, while hosts set and read
 * normalised ones, so most checks convert through the parameter's own range before comparing. The
 * expected numbers are written out by hand, which makes a changed range, step count or text form
 * fail here.
 */
#include "StateTestSupport.h"

#include "editor/VolumeItem.h"
#include "engine/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace blorva;

// The parameters as a host sees them: values read back after a restore, step counts, value texts and
// the values a user types.
namespace
{
using namespace StateTestSupport;

// GoogleTest builds a new fixture for every test, so values set in one never reach the next.
struct HostParameters : testing::Test
{
    // Declared before the processor so that JUCE is initialised first and shut down last.
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;

    // The pointer is dereferenced unchecked: the id must exist in the parameter tree.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor.getParameterTree().getParameter (id); }

    // A host sets normalised values, not raw ones; any fraction may arrive.
    void setAllNormalised (float seed)
    {
        // The index spreads the parameters out and fmod wraps the sum below 1: seed 0.999 gives
        // 0.999 at index 0 and about 0.136 at index 1.
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (std::fmod (seed + 0.137f * (float)p->getParameterIndex(), 1.0f));
    }

    std::vector<float> normalisedValues()
    {
        std::vector<float> values;
        for (auto* p : processor.getParameters())
            values.push_back (p->getValue());
        return values;
    }
};

TEST_F (HostParameters, EveryParameterReadsBackWhatTheStateHoldsAfterARestore)
{
    for (const float seed : {0.744477f, 0.56028f, 0.31f, 0.999f})
    {
        setAllNormalised (seed);
        const auto saved = saveState (processor);
        const auto expected = normalisedValues();

        // Moves the values half the range away, wrapping at 1, so a restore that did nothing could
        // not pass.
        setAllNormalised (seed + 0.5f);
        restoreState (processor, saved);
        const auto restored = normalisedValues();
        // Values are in the processor's parameter order and ids in table order, so the id in a
        // failure message is right only while the two orders agree.
        for (std::size_t i = 0; i < parameterTable.size(); ++i)
            EXPECT_EQ (restored[i], expected[i]) << parameterTable[i].id << " after seed " << seed;

        // and that value is the one written in the block
        const auto xml = juce::parseXML (juce::String (xmlTextOf (saved)));
        ASSERT_NE (xml, nullptr);
        for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
        {
            auto& p = parameter (child->getStringAttribute ("id").toRawUTF8());
            // The block holds the raw value, so it is narrowed to float and normalised before the
            // exact comparison.
            EXPECT_EQ (p.getValue(), p.convertTo0to1 ((float)child->getDoubleAttribute ("value")))
                << child->getStringAttribute ("id");
        }
    }
}

TEST_F (HostParameters, SteppedParametersReachTheHostWithTheirStepCounts)
{
    // A stepped count is the range divided by the step, plus one: bpm from 40 to 240 in ones gives
    // 201, tune from -12 to 12 in hundredths gives 2401.
    const struct
    {
        const char* id;
        int steps; // 0: continuous
    } cases[] = {{"tune", 2401},  {"cutoff", 0},     {"resonance", 0}, {"envmod", 0}, {"decay", 0}, {"accent", 0},
                 {"drive", 0},    {"volume", 0},     {"swing", 26},    {"bpm", 201},  {"sync", 2},  {"scale", 3},
                 {"pattern", 64}, {"filtermode", 4}, {"wave", 2},      {"dirt", 2}};
    // A parameter added to the table fails here until it gets a row above.
    ASSERT_EQ (std::size (cases), parameterTable.size());
    for (const auto& c : cases)
    {
        auto& p = parameter (c.id);
        EXPECT_EQ (p.isDiscrete(), c.steps > 0) << c.id;
        EXPECT_EQ (p.getNumSteps(), c.steps > 0 ? c.steps : juce::AudioProcessor::getDefaultNumParameterSteps())
            << c.id;
    }
}

TEST_F (HostParameters, NormalisedValuesOfStatesAndAutomationAreUnchanged)
{
    // raw value -> the normalised value hosts have stored for it all along
    const struct
    {
        const char* id;
        float raw;
        float normalised;
    } cases[] = {{"pattern", 17.0f, 17.0f / 63.0f},
                 {"swing", 62.0f, 12.0f / 25.0f},
                 {"bpm", 133.0f, 93.0f / 200.0f},
                 {"tune", -3.5f, 8.5f / 24.0f},
                 {"scale", 1.0f, 0.5f},
                 {"filtermode", 2.0f, 2.0f / 3.0f},
                 {"sync", 1.0f, 1.0f},
                 {"dirt", 0.0f, 0.0f},
                 {"cutoff", 0.35f, 0.35f}};
    for (const auto& c : cases)
    {
        auto& p = parameter (c.id);
        EXPECT_FLOAT_EQ (p.convertTo0to1 (c.raw), c.normalised) << c.id;
        p.setValueNotifyingHost (c.normalised);
        EXPECT_FLOAT_EQ (processor.getParameterValue (c.id), c.raw) << c.id;
    }
}

TEST_F (HostParameters, EveryValueTextReadsBackAsItsValue)
{
    for (const auto& info : parameterTable)
    {
        auto& p = parameter (info.id);
        // Up to 400 steps, each step is visited: swing's 26 fall on k/25. Tune has more, so it is
        // only sampled, at points that may lie between steps.
        const int samples = info.isStepped() ? std::min (info.numSteps(), 400) : 201;
        for (int k = 0; k < samples; ++k)
        {
            const float normalised = samples > 1 ? (float)k / (float)(samples - 1) : 0.0f;
            const auto text = p.getText (normalised, 64);
            const float readBack = p.getValueForText (text);
            // Compares texts, since a continuous value may lose digits when it is written out.
            EXPECT_EQ (p.getText (readBack, 64), text) << info.id;
            if (info.isStepped())
            {
                EXPECT_EQ (p.convertFrom0to1 (readBack), p.convertFrom0to1 (normalised)) << info.id << " " << text;
            }
            else
            {
                EXPECT_NEAR (p.convertFrom0to1 (readBack), p.convertFrom0to1 (normalised), 0.0051f)
                    << info.id; // half a percent
            }
        }
    }
}

TEST_F (HostParameters, TypedValuesInTheFormsUsersTypeThemAndOutOfRangeClamps)
{
    // A pattern name counts from 1 within banks of 16, so b03 is 16 + 2 = 18, but a bare 17 is the
    // raw index. Likewise 1/8 is the name of scale 1, not a division. A percent sign scales cutoff
    // (75% is 0.75) but not swing (66% is 66).
    const struct
    {
        const char* id;
        const char* typed;
        float raw;
    } cases[] = {
        {"tune", "-3.5", -3.5f},
        {"tune", "+2 st", 2.0f},
        {"tune", "-3.50 st", -3.5f},
        {"tune", "7 semitones", 7.0f},
        {"tune", "30", 12.0f},
        {"tune", "-99 st", -12.0f},
        {"cutoff", "75", 0.75f},
        {"cutoff", "75%", 0.75f},
        {"cutoff", " 75 % ", 0.75f},
        {"resonance", "0", 0.0f},
        {"envmod", "150%", 1.0f},
        {"decay", "-5", 0.0f},
        {"accent", "12.5%", 0.125f},
        {"drive", "100", 1.0f},
        {"volume", "50%", 0.5f},
        {"swing", "62", 62.0f},
        {"swing", "66%", 66.0f},
        {"swing", "10", 50.0f},
        {"swing", "99%", 75.0f},
        {"bpm", "132", 132.0f},
        {"bpm", "132 BPM", 132.0f},
        {"bpm", "90bpm", 90.0f},
        {"bpm", "1000", 240.0f},
        {"bpm", "12", 40.0f},
        {"sync", "on", 1.0f},
        {"sync", "Off", 0.0f},
        {"sync", "yes", 1.0f},
        {"sync", "FALSE", 0.0f},
        {"sync", "0", 0.0f},
        {"sync", "1", 1.0f},
        {"scale", "1/8", 1.0f},
        {"scale", "1/4", 0.0f},
        {"scale", "1/16", 2.0f},
        {"scale", "0", 0.0f},
        {"scale", "7", 2.0f},
        {"pattern", "A02", 1.0f},
        {"pattern", "b03", 18.0f},
        {"pattern", "D16", 63.0f},
        {"pattern", "c1", 32.0f},
        {"pattern", "17", 17.0f},
        {"pattern", "99", 63.0f},
        {"filtermode", "Dirty", 2.0f},
        {"filtermode", "modern", 3.0f},
        {"filtermode", "classic 303", 0.0f},
        {"filtermode", "1", 1.0f},
        {"wave", "Square", 1.0f},
        {"wave", "saw", 0.0f},
        {"dirt", "on", 1.0f},
        {"dirt", "off", 0.0f},
        {"dirt", "true", 1.0f},
    };
    for (const auto& c : cases)
    {
        auto& p = parameter (c.id);
        EXPECT_FLOAT_EQ (p.convertFrom0to1 (p.getValueForText (c.typed)), c.raw) << c.id << " typed " << c.typed;
    }
}

TEST_F (HostParameters, TextThatIsNoValueLeavesTheParameterWhereItIs)
{
    // Rejected texts include another parameter's unit (75 st for cutoff), a bank past D and a slot
    // past 16.
    const struct
    {
        const char* id;
        float raw;
        const char* typed;
    } cases[] = {{"cutoff", 0.4f, "loud"}, {"cutoff", 0.4f, "75 st"}, {"bpm", 133.0f, ""},
                 {"scale", 1.0f, "1/32"},  {"pattern", 5.0f, "E01"},  {"pattern", 5.0f, "A17"},
                 {"wave", 1.0f, "Sine"},   {"sync", 0.0f, "maybe"},   {"tune", 1.5f, "-3 dB"}};
    for (const auto& c : cases)
    {
        // Set first, because the current value is what an unreadable text must return.
        processor.setParameterValue (c.id, c.raw);
        auto& p = parameter (c.id);
        EXPECT_EQ (p.getValueForText (c.typed), p.getValue()) << c.id << " typed " << c.typed;
    }
}

TEST_F (HostParameters, TheVolumeBoxTakesPercentages)
{
    VolumeItem item (processor.getParameterTree());
    for (const auto& [typed, volume] : {std::pair{"75", 0.75}, {"50%", 0.5}, {"22%", 0.22}, {"0", 0.0}})
        EXPECT_NEAR (item.slider.getValueFromText (typed), volume, 1e-6) << typed;
    // Detached while the processor, a fixture member that outlives this local item, still exists.
    item.detach();
}
} // namespace
