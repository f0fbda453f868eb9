/*
 * Turns a filter mode and the dirt switch into fixed ladder settings, and runs the ladder for a
 * single sample. That path derives setup and coefficients afresh on each call; only the voice
 * carries state between calls, so its samples must be rendered in order.
 */
#include "voice/Filter.h"

#include <algorithm>

namespace blorva
{
namespace
{
constexpr float pi = 3.1415927f;

// One sample of the ladder for renderFilter, in the loop the render runs use.
struct SingleSample
{
    LadderState& state;
    const FilterSampleCoefficients& coefficients;
    LadderConstants constants;
    float output = 0.0f;

    template <bool dirt, bool saturateStages2And4, bool highPass>
    void run() noexcept
    {
        output = runLadder<dirt, saturateStages2And4, highPass> (state, coefficients, constants);
    }
};
} // namespace

FilterVoicing filterVoicing (int filterMode) noexcept
{
    // Out-of-range modes take the nearest end: -1 gives mode 0, 7 gives mode 3.
    switch (std::clamp (filterMode, 0, 3))
    {
        case 1:
            return {0.35f, 1.0f, 0.0f, 3.4f, false, false};
        case 2:
            return {0.1f, 3.2f, 0.4f, 3.95f, false, true};
        case 3:
            return {0.85f, 1.2f, 0.0f, 3.9f, false, false};
        default:
            return {0.0f, 1.4f, 0.65f, 3.75f, true, false};
    }
}

FilterSetup FilterSetup::make (int filterMode, bool dirt, float sampleRate) noexcept
{
    FilterSetup setup;
    setup.voicing = filterVoicing (filterMode);
    setup.inputDrive = dirt ? 2.4f * setup.voicing.inputDrive : setup.voicing.inputDrive;
    // Taken after dirt has scaled R, so tanh (R w) / R keeps unit slope for small signals: mode 2
    // with dirt has R = 2.4 * 3.2 = 7.68.
    setup.inverseDrive = 1.0f / setup.inputDrive;
    setup.inputGain = dirt ? 1.9f : 1.0f;
    setup.sampleRate = sampleRate;
    setup.radiansPerHertz = pi / sampleRate;
    setup.saturateStages123 = dirt;
    return setup;
}

float renderFilter (VoiceState& voice, const VoiceCoefficients& coefficients, float oscillator, float cutoff,
                    float resonance, float envMod, float accentAmount, int filterMode, bool dirt) noexcept
{
    const float x = cutoffExponent (voice, cutoff, envMod, accentAmount);
    voice.filterPosition = filterPositionFor (x);

    const auto setup = FilterSetup::make (filterMode, dirt, coefficients.sampleRate);
    const auto sampleCoefficients = filterSampleCoefficients (setup, x, resonance, oscillator);
    auto state = LadderState::of (voice);
    SingleSample sample{state, sampleCoefficients, LadderConstants::make (setup, coefficients)};
    withLadderShape (setup, sample);
    // The ladder ran on a copy; without this the next sample would start from the old stage
    // states.
    state.storeInto (voice);
    return sample.output;
}
} // namespace blorva
