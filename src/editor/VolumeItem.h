#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace blorva
{
// The output volume as a slider inside the settings menu. Using it leaves the menu open.
class VolumeItem final : public juce::PopupMenu::CustomComponent
{
public:
    explicit VolumeItem (juce::AudioProcessorValueTreeState& parameterTree);
    ~VolumeItem() override;

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Unbinds the slider from the parameter, text conversions included, for a menu outliving its processor.
    void detach();

    juce::Slider slider;
    std::unique_ptr<juce::SliderParameterAttachment> attachment; // null when there is no "volume" parameter

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VolumeItem)
};
} // namespace blorva
