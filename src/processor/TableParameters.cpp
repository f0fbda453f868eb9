#include "processor/TableParameters.h"

#include <cmath>

namespace blorva
{
// The default is computed from info, which works because info is declared before value and so is
// initialised first.
ToggleParameter::ToggleParameter (const ParameterInfo& entry) :
    juce::RangedAudioParameter (juce::ParameterID{entry.id, 1}, entry.name), info (entry), value (getDefaultValue())
{
}

float ToggleParameter::getDefaultValue() const { return info.defaultValue >= 0.5f ? 1.0f : 0.0f; }

juce::String ToggleParameter::getText (float normalised, int) const
{
    return juce::String (parameterValueText (info, normalised));
}

// Unreadable text returns the current value. No conversion is needed, since the range 0 to 1 is
// already the normalised one.
float ToggleParameter::getValueForText (const juce::String& text) const
{
    return parameterValueFromText (info, text.toStdString()).value_or (value.load());
}

namespace
{
// The range the framework's integer and choice parameters make for themselves (with a start of 0 its
// arithmetic is the choice's to the bit), so that a float parameter stores and hands out what they would.
juce::NormalisableRange<float> indexRange (float minimum, float maximum)
{
    juce::NormalisableRange<float> range{
        minimum, maximum,
        [] (float start, float end, float v) { return juce::jlimit (start, end, v * (end - start) + start); },
        [] (float start, float end, float v) { return juce::jlimit (0.0f, 1.0f, (v - start) / (end - start)); },
        // a value that is not a number stays one, for the parameter to refuse rather than round to an index
        [] (float start, float end, float v)
        { return std::isnan (v) ? v : (float)juce::roundToInt (juce::jlimit (start, end, v)); }};
    range.interval = 1.0f;
    return range;
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterInfo& info)
{
    const juce::ParameterID id{info.id, 1};
    switch (info.kind)
    {
        case ParameterKind::number:
            return std::make_unique<TableParameter<FiniteFloatParameter>> (
                info, id, info.name, juce::NormalisableRange<float> (info.minimum, info.maximum, info.step),
                info.defaultValue);
        case ParameterKind::slot:
        case ParameterKind::choice:
            return std::make_unique<TableParameter<FiniteFloatParameter>> (
                info, id, info.name, indexRange (info.minimum, info.maximum), info.defaultValue);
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
