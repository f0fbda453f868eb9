#include "editor/VolumeItem.h"

#include "editor/Fonts.h"
#include "engine/ParameterTable.h"
#include "state/Language.h"

namespace blorva
{
namespace
{
const juce::Colour itemText{0xffd8d2c6};
}

VolumeItem::VolumeItem (juce::AudioProcessorValueTreeState& parameterTree) : juce::PopupMenu::CustomComponent (false)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 48, 20);
    slider.setColour (juce::Slider::textBoxTextColourId, itemText);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    slider.setTitle (tr (TextKey::menuOutputVolume)); // what a screen reader calls the painted label
    addAndMakeVisible (slider);
    if (auto* volume = parameterTree.getParameter (ParameterIds::volume))
        attachment = std::make_unique<juce::SliderParameterAttachment> (*volume, slider, nullptr);
}

// Members go in reverse order, so the attachment lets go of the slider while it still exists; keep
// it declared after the slider.
VolumeItem::~VolumeItem() = default;

void VolumeItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = 260;
    idealHeight = 34;
}

void VolumeItem::paint (juce::Graphics& g)
{
    g.setColour (itemText);
    g.setFont (panelFont (14.0f, false, 0.0f));
    // squeezed rather than clipped where the system font runs wider than the label's box
    g.drawFittedText (tr (TextKey::menuOutputVolume), juce::Rectangle<int> (12, 0, 88, getHeight()),
                      juce::Justification::centredLeft, 1, 0.8f);
}

void VolumeItem::resized()
{
    // At the ideal 260 by 34 this gives 144 by 22; jmax stops a tiny row from producing negative
    // sizes.
    slider.setBounds (112, 6, juce::jmax (getWidth() - 116, 0), juce::jmax (getHeight() - 12, 0));
}

void VolumeItem::detach()
{
    attachment.reset();
    // the attachment leaves these behind, and they refer to the parameter
    slider.textFromValueFunction = nullptr;
    slider.valueFromTextFunction = nullptr;
}
} // namespace blorva
