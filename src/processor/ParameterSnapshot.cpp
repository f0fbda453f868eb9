#include "processor/ParameterSnapshot.h"

#include "patterns/Pattern.h"
#include "processor/ParameterIds.h"

namespace
{
// Positions in ParameterIds::all.
enum LayoutIndex
{
    atTune,
    atCutoff,
    atResonance,
    atEnvmod,
    atDecay,
    atAccent,
    atDrive,
    atVolume,
    atSwing,
    atBpm,
    atSync,
    atScale,
    atPattern,
    atFiltermode,
    atWave,
    atDirt,
};
} // namespace

ParameterSnapshot::ParameterSnapshot (juce::AudioProcessorValueTreeState& parameters)
{
    static_assert (ParameterIds::count == 16);
    for (int i = 0; i < ParameterIds::count; ++i)
        values[static_cast<std::size_t> (i)] = parameters.getRawParameterValue (ParameterIds::all[i]);
}

float ParameterSnapshot::raw (int layoutIndex) const noexcept
{
    const auto* value = values[static_cast<std::size_t> (layoutIndex)];
    return value != nullptr ? value->load (std::memory_order_relaxed) : 0.0f;
}

BlockParameters ParameterSnapshot::read() const noexcept
{
    BlockParameters block;
    block.tune = raw (atTune);
    block.cutoff = raw (atCutoff);
    block.resonance = raw (atResonance);
    block.envMod = raw (atEnvmod);
    block.decay = raw (atDecay);
    block.accent = raw (atAccent);
    block.drive = raw (atDrive);
    block.volume = raw (atVolume);
    block.swing = raw (atSwing) / 100.0f;
    block.bpm = raw (atBpm);
    block.scale = static_cast<int> (raw (atScale));
    block.filterMode = static_cast<int> (raw (atFiltermode));
    block.wave = static_cast<int> (raw (atWave));
    block.dirt = raw (atDirt) >= 0.5f;
    block.sync = raw (atSync) >= 0.5f;
    return block;
}

int ParameterSnapshot::selectedPattern() const noexcept
{
    return clampPatternIndex (static_cast<int> (raw (atPattern)));
}
