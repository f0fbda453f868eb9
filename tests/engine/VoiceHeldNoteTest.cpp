#include "voice/VoiceControl.h"
#include "voice/VoiceRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace blorva;

namespace
{
// Loudness of a held note in 50 ms windows over 1.5 s, at the default knob positions.
std::vector<double> heldNoteLoudness (double sampleRate, int note, int mode, bool dirt)
{
    VoiceState voice;
    voice.sampleRate = sampleRate;
    BlockParameters block;
    block.filterMode = mode;
    block.dirt = dirt;
    startNote (voice, note, false);

    const int window = static_cast<int> (sampleRate * 0.05);
    std::vector<double> loudness;
    double sum = 0.0;
    for (int i = 0; i < window * 30; ++i)
    {
        const float s = renderVoiceSample (voice, block, 0.0f, 0.35f, 0.65f, 0.5f, 0.4f, 0.6f, 0.15f);
        sum += static_cast<double> (s) * s;
        if ((i + 1) % window == 0)
        {
            loudness.push_back (std::sqrt (sum / window));
            sum = 0.0;
        }
    }
    return loudness;
}

// Saturated filter stages must not latch at low cutoffs: the note keeps sounding while its gate is open.
TEST (VoiceHeldNote, KeepsSoundingInEveryVoicingWithAndWithoutDirt)
{
    for (double sampleRate : {44100.0, 96000.0})
        for (int note : {36, 48})
            for (int mode = 0; mode < 4; ++mode)
                for (bool dirt : {false, true})
                {
                    const auto loudness = heldNoteLoudness (sampleRate, note, mode, dirt);
                    const double loudest = *std::max_element (loudness.begin(), loudness.end());
                    const double quietest = *std::min_element (loudness.begin() + 2, loudness.end());
                    EXPECT_GT (loudest, 0.1);
                    EXPECT_GT (quietest, 0.1 * loudest)
                        << sampleRate << " Hz, note " << note << ", mode " << mode << ", dirt " << dirt;
                }
}
} // namespace
