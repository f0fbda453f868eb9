#include "processor/TableParameters.h"

ToggleParameter::ToggleParameter (const ParameterSpec& entry) :
    juce::RangedAudioParameter (juce::ParameterID{entry.id, 1}, entry.name), spec (entry), value (getDefaultValue())
{
}

float ToggleParameter::getDefaultValue() const { return spec.defaultValue >= 0.5f ? 1.0f : 0.0f; }

juce::String ToggleParameter::getText (float normalised, int) const
{
    return juce::String (parameterValueText (spec, normalised));
}

float ToggleParameter::getValueForText (const juce::String& text) const
{
    return parameterValueFromText (spec, text.toStdString()).value_or (value.load());
}

namespace
{
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterSpec& spec)
{
    const juce::ParameterID id{spec.id, 1};
    switch (spec.kind)
    {
        case ParameterKind::number:
            return std::make_unique<TableParameter<juce::AudioParameterFloat>> (
                spec, id, spec.name, juce::NormalisableRange<float> (spec.minimum, spec.maximum, spec.step),
                spec.defaultValue);
        case ParameterKind::slot:
            return std::make_unique<TableParameter<juce::AudioParameterInt>> (
                spec, id, spec.name, static_cast<int> (spec.minimum), static_cast<int> (spec.maximum),
                static_cast<int> (spec.defaultValue));
        case ParameterKind::choice:
        {
            juce::StringArray names;
            for (int i = 0; i < spec.numChoices; ++i)
                names.add (spec.choices[static_cast<std::size_t> (i)]);
            return std::make_unique<TableParameter<juce::AudioParameterChoice>> (spec, id, spec.name, names,
                                                                                 static_cast<int> (spec.defaultValue));
        }
        case ParameterKind::toggle:
            return std::make_unique<ToggleParameter> (spec);
    }
    return nullptr;
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& spec : parameterTable)
        layout.add (makeParameter (spec));
    return layout;
}
