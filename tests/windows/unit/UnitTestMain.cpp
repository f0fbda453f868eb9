#include "WineEnvironment.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <iostream>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    if (! haveDesktop())
        std::cerr << "Note: " << noDesktopReason << "; tests that need a timer fail here. Run through "
                  << "scripts/wine-run.sh --needs-display.\n";
    // A host's plug-in wrapper initialises JUCE's GUI side before anything else.
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
