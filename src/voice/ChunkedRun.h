#pragma once

#include "voice/Filter.h"
#include "voice/VoiceState.h"

#include <algorithm>

namespace blorva
{
// What the runs of both qualities share: a run goes in chunks, each computing its samples' controls ahead
// of their audio; a safety reset inside a chunk stops it early.
constexpr int voiceChunkLength = 64;

// renderChunk (first, length) renders samples first .. first + length - 1 and returns how many it did
// (fewer only after a safety reset: the next chunk starts there).
template <typename RenderChunk>
void renderInChunks (int numSamples, RenderChunk&& renderChunk) noexcept
{
    for (int done = 0; done < numSamples;)
        done += renderChunk (done, std::min (voiceChunkLength, numSamples - done));
}

// After a safety reset at sample done of a chunk whose controls ran ahead to its end: what the reset keeps
// (pitch, sustain, accent gain, the filter's position) as it was at that sample, replayed from the chunk's
// start. advance (state, i) advances the controls of sample i; the exponent the chunk computed for sample
// done - 1 gives the filter's position.
template <typename Advance>
void keepControlsUpToReset (VoiceState& voice, const VoiceState& chunkStart, int done, float exponentAtReset,
                            Advance&& advance) noexcept
{
    VoiceState replay = chunkStart;
    for (int i = 0; i < done; ++i)
        advance (replay, i);
    voice.pitch = replay.pitch;
    voice.sustainLevel = replay.sustainLevel;
    voice.accentGain = replay.accentGain;
    voice.filterPosition = filterPositionFor (exponentAtReset);
}
} // namespace blorva
