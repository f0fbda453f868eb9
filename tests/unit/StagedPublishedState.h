#pragma once

#include "processor/PluginProcessor.h"

using namespace blorva;

// The panel's tests stand in for the audio thread: they write the values it would publish for the panel.
inline PublishedState& stagedPublishedState (BLORVA1AudioProcessor& processor)
{
    return const_cast<PublishedState&> (processor.getPublishedState());
}
