/*
 * Reads and writes the sound parameters as one array in soundParameterInfo order. A write makes
 * the values legal first, then moves only the parameters that differ, so a preset equal to the
 * current sound opens no gesture.
 */
#include "processor/PluginProcessor.h"

namespace blorva
{
SoundValues BLORVA1AudioProcessor::getSoundValues() const
{
    SoundValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = getParameterValue (soundParameterInfo (i).id);
    return values;
}

void BLORVA1AudioProcessor::setSoundValues (const SoundValues& values)
{
    const auto legal = legalSoundValues (values);
    const auto current = getSoundValues();
    std::array<juce::RangedAudioParameter*, numSoundParameters> moving{};
    for (std::size_t i = 0; i < legal.size(); ++i)
        if (legal[i] != current[i])
            moving[i] = parameters.getParameter (soundParameterInfo (i).id);

    // All gestures open before the first value moves, so that a host can take the preset as one move.
    for (auto* parameter : moving)
        if (parameter != nullptr)
            parameter->beginChangeGesture();
    // Null entries are skipped here as in the loops around this one, so every gesture begun is
    // also ended.
    for (std::size_t i = 0; i < moving.size(); ++i)
        if (auto* parameter = moving[i])
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (legal[i]));
    for (auto* parameter : moving)
        if (parameter != nullptr)
            parameter->endChangeGesture();
}
} // namespace blorva
