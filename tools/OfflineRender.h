#pragma once

#include "ToolOptions.h"

#include <functional>

using namespace blorva;

namespace blorva
{
class BLORVA1AudioProcessor;
}

// Runs the real processor block by block, the way a host would, and writes the result as a WAV file.
// The file appears only when the whole render succeeded.

struct RenderSummary
{
    double seconds = 0.0;
    float peak = 0.0f;
    double realTimeFactor = 0.0;
};

// Throws ToolError for anything that keeps the render from being written.
RenderSummary renderToFile (const RenderOptions& options);

// Plays what a render would, writing nothing, then hands the processor over as it is at the end: how the
// panel looks at that point of a song.
void playThenLook (const RenderOptions& options, const std::function<void (BLORVA1AudioProcessor&)>& look);

// One line: seconds, peak (linear and dBFS) and the real-time factor.
juce::String summaryLine (const RenderOptions& options, const RenderSummary& summary);
