#include "processor/TableParameters.h"

namespace blorva
{
ToggleParameter::ToggleParameter (const ParameterInfo& entry) :
    juce::RangedAudioParameter (juce::ParameterID{entry.id, 1}, entry.name), info (entry), value (getDefaultValue())
{
}

float ToggleParameter::getDefaultValue() const { return info.defaultValue >= 0.5f ? 1.0f : 0.0f; }

juce::String ToggleParameter::getText (float normalised, int) const
{
    return juce::String (parameterValueText (info, normalised));
}

float ToggleParameter::getValueForText (const juce::String& text) const
{
    return parameterValueFromText (info, text.toStdString()).value_or (value.load());
}

namespace
{
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterInfo& info)
{
    const juce::ParameterID id{info.id, 1};
    switch (info.kind)
    {
        case ParameterKind::number:
            return std::make_unique<TableParameter<juce::AudioParameterFloat>> (
                info, id, info.name, juce::NormalisableRange<float> (info.minimum, info.maximum, info.step),
                info.defaultValue);
        case ParameterKind::slot:
            return std::make_unique<TableParameter<juce::AudioParameterInt>> (
                info, id, info.name, static_cast<int> (info.minimum), static_cast<int> (info.maximum),
                static_cast<int> (info.defaultValue));
        case ParameterKind::choice:
        {
            juce::StringArray names;
            for (int i = 0; i < info.numChoices; ++i)
                names.add (info.choices[static_cast<std::size_t> (i)]);
            return std::make_unique<TableParameter<juce::AudioParameterChoice>> (info, id, info.name, names,
                                                                                 static_cast<int> (info.defaultValue));
        }
        case ParameterKind::toggle:
            return std::make_unique<ToggleParameter> (info);
    }
    return nullptr;
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& info : parameterTable)
        layout.add (makeParameter (info));
    return layout;
}
} // namespace blorva
