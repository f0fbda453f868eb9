/*
 * Builds the parameter set that the processor hands to its value tree at construction. Each
 * parameter gets its range, default and, where the plain number would not read well, a function
 * for its display text. Ranges are in raw units, which are also what the raw parameter values
 * hold; the host sees them normalised to 0..1.
 */
#include "processor/ParameterLayout.h"

#include "patterns/PatternText.h"
#include "processor/ParameterIds.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

// Rounds for display only: 0.654 shows as 65% while the parameter keeps its full value.
juce::String percentText (float value, int) { return juce::String (juce::roundToInt (value * 100.0f)) + "%"; }

// The range has no step, so these knobs move continuously from 0 to 1.
void addUnitKnob (Layout& layout, const char* id, const char* name, float defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID{id, 1}, name, juce::NormalisableRange<float> (0.0f, 1.0f), defaultValue,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (percentText)));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    namespace id = ParameterIds;
    using Attributes = juce::AudioParameterFloatAttributes;
    Layout layout;

    // Steps of 0.01 semitone. The text adds only the plus sign, since a negative number brings its
    // own: 0 shows as "+0.00 st", -3.5 as "-3.50 st".
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID{id::tune, 1}, "Tune", juce::NormalisableRange<float> (-12.0f, 12.0f, 0.01f), 0.0f,
        Attributes().withStringFromValueFunction (
            [] (float value, int) { return (value >= 0.0f ? "+" : "") + juce::String (value, 2) + " st"; })));

    addUnitKnob (layout, id::cutoff, "Cutoff", 0.35f);
    addUnitKnob (layout, id::resonance, "Resonance", 0.65f);
    addUnitKnob (layout, id::envmod, "Env Mod", 0.5f);
    addUnitKnob (layout, id::decay, "Decay", 0.4f);
    addUnitKnob (layout, id::accent, "Accent", 0.6f);
    addUnitKnob (layout, id::drive, "Drive", 0.15f);
    addUnitKnob (layout, id::volume, "Volume", 0.75f);

    // Already in percent, unlike the unit knobs, so the text does not multiply by 100.
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID{id::swing, 1}, "Swing", juce::NormalisableRange<float> (50.0f, 75.0f, 1.0f), 50.0f,
        Attributes().withStringFromValueFunction ([] (float value, int)
                                                  { return juce::String (juce::roundToInt (value)) + "%"; })));

    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID{id::bpm, 1}, "Tempo", juce::NormalisableRange<float> (40.0f, 240.0f, 1.0f), 124.0f,
        Attributes().withStringFromValueFunction ([] (float value, int)
                                                  { return juce::String (juce::roundToInt (value)) + " BPM"; })));

    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{id::sync, 1}, "DAW Tempo Sync", true));

    // The raw value of a choice is its index, here 2 for "1/16". Reordering the entries would
    // change what saved states and automation select.
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{id::scale, 1}, "Scale",
                                                              juce::StringArray{"1/4", "1/8", "1/16"}, 2));

    // The value counts slots from 0 to 63; only the text uses the slot's label.
    layout.add (std::make_unique<juce::AudioParameterInt> (
        juce::ParameterID{id::pattern, 1}, "Pattern", 0, 63, 0,
        juce::AudioParameterIntAttributes().withStringFromValueFunction (
            [] (int value, int) { return juce::String (slotLabel (value)); })));

    layout.add (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID{id::filtermode, 1}, "Filter Mode",
        juce::StringArray{"Classic 303", "Smooth", "Dirty", "Modern"}, 0));

    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{id::wave, 1}, "Waveform",
                                                              juce::StringArray{"Saw", "Square"}, 0));

    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{id::dirt, 1}, "Dirt", false));

    return layout;
}
