/*
 * Runs one sample through drive, dirt and DC blocker on a copy of the stage's memory, stored
 * before the check so that a reset overwrites it and not the reverse.
 */
#include "voice/OutputStage.h"

namespace blorva
{
float renderOutputStage (VoiceState& voice, const VoiceCoefficients& coefficients, float signal, float drive,
                         bool dirt) noexcept
{
    auto state = OutputStageState::of (voice);
    const float out = dirt ? runOutputStage<true> (state, coefficients, signal, drive)
                           : runOutputStage<false> (state, coefficients, signal, drive);
    state.storeInto (voice);
    if (isBlownUp (out))
    {
        applySafetyReset (voice);
        return 0.0f;
    }
    return out;
}
} // namespace blorva
