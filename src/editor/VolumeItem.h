#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The output-volume slider inside the settings menu; using it keeps the menu open.
class VolumeItem final : public juce::PopupMenu::CustomComponent
{
public:
    explicit VolumeItem (juce::AudioProcessorValueTreeState& parameters);

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Slider slider;
    std::unique_ptr<juce::SliderParameterAttachment> attachment; // null when there is no "volume" parameter

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VolumeItem)
};
