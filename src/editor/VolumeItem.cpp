#include "editor/VolumeItem.h"

// Placeholder bodies until the settings menu lands.

VolumeItem::VolumeItem (juce::AudioProcessorValueTreeState&) : juce::PopupMenu::CustomComponent (false)
{
    addAndMakeVisible (slider);
}

void VolumeItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = 260;
    idealHeight = 34;
}

void VolumeItem::paint (juce::Graphics&) {}
void VolumeItem::resized() {}
