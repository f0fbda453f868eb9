#pragma once

#include "engine/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>

namespace blorva
{
// Host parameters made from the parameter table. The framework's own classes keep their arithmetic
// (ranges, snapping, normalised values of saved states and automation); the table adds what a host sees:
// the value texts, the reading of typed values, and a step count for every parameter with steps.

// A framework parameter class with the table's texts and steps.
template <typename FrameworkParameter>
class TableParameter final : public FrameworkParameter
{
public:
    template <typename... Arguments>
    explicit TableParameter (const ParameterInfo& entry, Arguments&&... arguments) :
        FrameworkParameter (std::forward<Arguments> (arguments)...), info (entry)
    {
    }

private:
    juce::String getText (float normalised, int) const override
    {
        return juce::String (parameterValueText (info, this->convertFrom0to1 (normalised)));
    }

    // Text that is not a value of this parameter leaves it where it is.
    float getValueForText (const juce::String& text) const override
    {
        if (const auto typed = parameterValueFromText (info, text.toStdString()))
            return this->convertTo0to1 (*typed);
        return static_cast<const juce::AudioProcessorParameter&> (*this).getValue();
    }

    int getNumSteps() const override
    {
        return info.isStepped() ? info.numSteps() : juce::AudioProcessor::getDefaultNumParameterSteps();
    }

    bool isDiscrete() const override { return info.isStepped(); }

    const ParameterInfo& info;
};

// The framework's parameters keep a value that is not a number as it comes (from a host or a restore):
// the float one hands it to everything that reads it, the integer and choice ones round it to some index.
// This one goes back to its last finite value; the slot and the choices use it with their framework range.
class FiniteFloatParameter : public juce::AudioParameterFloat
{
public:
    using juce::AudioParameterFloat::AudioParameterFloat;

protected:
    void valueChanged (float newValue) override
    {
        if (std::isfinite (newValue))
            lastFinite.store (newValue);
        else
            static_cast<juce::AudioProcessorParameter&> (*this).setValue (convertTo0to1 (lastFinite.load()));
    }

private:
    std::atomic<float> lastFinite{get()};
};

// On or off. Unlike the framework's switch, a value set in between is stored as off or on, so a host
// reads back after a restore exactly the value it saved.
class ToggleParameter final : public juce::RangedAudioParameter
{
public:
    explicit ToggleParameter (const ParameterInfo& entry);

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

private:
    float getValue() const override { return value.load(); }
    void setValue (float newValue) override
    {
        if (std::isfinite (newValue)) // a value that is not a number leaves it as it was
            value.store (newValue >= 0.5f ? 1.0f : 0.0f);
    }
    float getDefaultValue() const override;
    int getNumSteps() const override { return 2; }
    bool isDiscrete() const override { return true; }
    bool isBoolean() const override { return true; }
    juce::String getText (float normalised, int) const override;
    float getValueForText (const juce::String& text) const override;

    const ParameterInfo& info;
    const juce::NormalisableRange<float> range{0.0f, 1.0f, 1.0f};
    std::atomic<float> value;
};

// The 16 host parameters in table order, each with version hint 1.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace blorva
