#include "voice/OversampledVoice.h"

#include "voice/OutputStage.h"

#include <algorithm>

namespace
{
constexpr int chunkLength = 64;
}

void renderOversampledVoiceRun (VoiceState& voice, OversampledVoiceState& state,
                                const VoiceCoefficients& oversampledCoefficients, const BlockParameters& block,
                                float pitchBend, const VoiceKnobs* knobs, int knobStride, float* out,
                                int numSamples) noexcept
{
    constexpr int factor = oversampling::factor;
    float fast[chunkLength * factor];
    VoiceKnobs held[chunkLength * factor];
    for (int done = 0; done < numSamples;)
    {
        const int length = std::min (chunkLength, numSamples - done);
        const VoiceKnobs* chunkKnobs = knobs + done * knobStride;
        if (knobStride == 0)
            renderVoiceRun (voice, oversampledCoefficients, block, pitchBend, chunkKnobs, 0, fast, length * factor);
        else
        {
            for (int i = 0; i < length * factor; ++i)
                held[i] = chunkKnobs[(i / factor) * knobStride];
            renderVoiceRun (voice, oversampledCoefficients, block, pitchBend, held, 1, fast, length * factor);
        }
        state.decimator.process (fast, out + done, length);
        for (int i = done; i < done + length; ++i)
        {
            if (isBlownUp (out[i]))
            {
                state.clear();
                out[i] = 0.0f;
            }
        }
        done += length;
    }
}
