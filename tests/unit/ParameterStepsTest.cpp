#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace blorva;

// The LV2 build lists each step of a stepped parameter in its TTL at minimum + i * (maximum - minimum) /
// (steps - 1), beside the text the parameter shows for step i: right only while the steps lie evenly.
TEST (ParameterSteps, EveryStepLiesEvenlyOnItsRange)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    int stepped = 0;
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        if (! parameter->isDiscrete())
            continue;
        ++stepped;
        const int last = parameter->getNumSteps() - 1;
        const auto& range = ranged->getNormalisableRange();
        for (int step = 0; step <= last; ++step)
        {
            const float even = range.start + (float)step * (range.end - range.start) / (float)last;
            EXPECT_NEAR (ranged->convertFrom0to1 ((float)step / (float)last), even, 1e-4f * (range.end - range.start))
                << parameter->getName (64) << ", step " << step;
        }
    }
    EXPECT_GT (stepped, 0);
}
