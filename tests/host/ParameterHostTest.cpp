#include "HostedPlugin.h"

#include <gtest/gtest.h>

// What a VST3 host learns of the parameters: the step counts that make automation lanes stepped, and
// typed values read through the plug-in's own texts.
namespace
{
TEST (HostedParameters, StepCountsAsTheHostSeesThem)
{
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    const auto& parameters = hosted.instance->getParameters();
    ASSERT_GE (parameters.size(), 16);
    // in layout order; 0 is continuous
    const int steps[] = {2401, 0, 0, 0, 0, 0, 0, 0, 26, 201, 2, 3, 64, 4, 2, 2};
    for (int i = 0; i < 16; ++i)
    {
        auto* p = parameters[i];
        EXPECT_EQ (p->isDiscrete(), steps[i] > 0) << p->getName (64);
        if (steps[i] > 0)
        {
            EXPECT_EQ (p->getNumSteps(), steps[i]) << p->getName (64);
        }
    }
}

TEST (HostedParameters, TypedValuesReadThroughThePlugInsTexts)
{
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    const auto& parameters = hosted.instance->getParameters();
    const struct
    {
        int index;
        const char* typed;
        const char* shown;
    } cases[] = {{7, "75", "75%"},         {7, "50%", "50%"},  {0, "-3.5", "-3.50 st"}, {9, "132 BPM", "132 BPM"},
                 {8, "300", "75%"},        {11, "1/8", "1/8"}, {12, "B03", "B03"},      {13, "dirty", "Dirty"},
                 {14, "Square", "Square"}, {10, "off", "Off"}, {15, "on", "On"}};
    for (const auto& c : cases)
    {
        auto* p = parameters[c.index];
        EXPECT_EQ (p->getText (p->getValueForText (c.typed), 64), c.shown) << p->getName (64) << " typed " << c.typed;
    }
}
} // namespace
