#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The VST3 client needs a message thread: the JUCE message manager lives on the test's main thread.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
