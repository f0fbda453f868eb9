#include "editor/PluginEditor.h"

#include "editor/Blorva1Panel.h"
#include "editor/Palette.h"
#include "processor/PluginProcessor.h"

namespace blorva
{
BLORVA1AudioProcessorEditor::BLORVA1AudioProcessorEditor (BLORVA1AudioProcessor& owner) :
    juce::AudioProcessorEditor (owner), blorvaProcessor (owner), tooltips (this, tooltipDelayMs)
{
    // Read before the size limits are set: applying them resizes the window, and every resize writes uiWidth.
    const auto width = openingWidth (blorvaProcessor.getSetting (SettingId::uiWidth));

    panel = std::make_unique<Blorva1Panel> (blorvaProcessor);
    addAndMakeVisible (*panel);
    // the tooltip window is the editor's child, not the panel's: give it the panel's look for its colours
    tooltips.setLookAndFeel (&panel->look);

    setResizable (true, true);
    setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    if (auto* sizeRules = getConstrainer())
        sizeRules->setFixedAspectRatio (2.0);

    setSize (width, width / 2);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    startTimer (refreshPeriodMs);
}

BLORVA1AudioProcessorEditor::~BLORVA1AudioProcessorEditor()
{
    stopTimer();
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

int BLORVA1AudioProcessorEditor::openingWidth (int savedWidth) noexcept
{
    return juce::jlimit (minimumWidth, maximumWidth, savedWidth);
}

void BLORVA1AudioProcessorEditor::paint (juce::Graphics& g) { g.fillAll (Palette::windowBackground); }

void BLORVA1AudioProcessorEditor::resized()
{
    if (panel == nullptr)
        return;

    panel->setTransform ({});
    panel->setBounds (0, 0, (int)PanelGeometry::designWidth, (int)PanelGeometry::designHeight);
    panel->setTransform (juce::AffineTransform::scale ((float)getWidth() / PanelGeometry::designWidth));
    blorvaProcessor.setSetting (SettingId::uiWidth, getWidth());
}

void BLORVA1AudioProcessorEditor::timerCallback()
{
    givePanelTheKeys();
    panel->refresh();
    if (blorvaProcessor.takeNewerStateNotice())
        panel->showStatus ("STATE FROM A NEWER VERSION");
}

// The keys belong to the panel from the moment the window opens: without this they go to nothing until the
// panel is clicked once.
void BLORVA1AudioProcessorEditor::givePanelTheKeys()
{
    if (focusTicksLeft <= 0 || ! isShowing())
        return;
    if (! panel->hasKeyboardFocus (true))
        panel->grabKeyboardFocus();
    focusTicksLeft = panel->hasKeyboardFocus (true) ? 0 : focusTicksLeft - 1;
}

// A focused window hands the keys to its frame (the Standalone's window takes them itself) or to whatever
// comes first in it (the Options button): when they land on the frame around the editor, they are the panel's.
// Keys the user puts on something beside the editor stay there.
void BLORVA1AudioProcessorEditor::globalFocusChanged (juce::Component* focusedComponent)
{
    if (focusedComponent != nullptr && focusedComponent != this && focusedComponent->isParentOf (this))
        panel->grabKeyboardFocus();
}

bool BLORVA1AudioProcessorEditor::isMidiFilePath (const juce::String& path)
{
    return path.endsWithIgnoreCase (".mid") || path.endsWithIgnoreCase (".midi") || path.endsWithIgnoreCase (".smf");
}

juce::String BLORVA1AudioProcessorEditor::firstMidiFilePath (const juce::StringArray& files)
{
    for (const auto& path : files)
        if (isMidiFilePath (path))
            return path;
    return {};
}

// Our own clip, on its way out of the MIDI box, is never taken in: letting go over the panel cancels its drag.
bool BLORVA1AudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    return ! panel->pointer.clipDragInFlight && firstMidiFilePath (files).isNotEmpty();
}

void BLORVA1AudioProcessorEditor::setDropHighlight (bool shouldHighlight)
{
    if (panel->pointer.dropHighlight == shouldHighlight)
        return;
    panel->pointer.dropHighlight = shouldHighlight;
    panel->repaint();
}

void BLORVA1AudioProcessorEditor::fileDragEnter (const juce::StringArray& files, int, int)
{
    setDropHighlight (isInterestedInFileDrag (files));
}

void BLORVA1AudioProcessorEditor::fileDragExit (const juce::StringArray&) { setDropHighlight (false); }

void BLORVA1AudioProcessorEditor::filesDropped (const juce::StringArray& files, int x, int y)
{
    setDropHighlight (false);
    if (! isInterestedInFileDrag (files))
        return;

    const auto path = firstMidiFilePath (files);

    // a path that is not absolute cannot name a file to read; juce::File would assert on it
    if (! juce::File::isAbsolutePath (path))
        return;

    panel->commands.importMidiFile (juce::File (path), localPointToGlobal (juce::Point<int> (x, y)));
}

// Defined with the editor, so that the processor never includes the layer above it.
juce::AudioProcessorEditor* BLORVA1AudioProcessor::createEditor() { return new BLORVA1AudioProcessorEditor (*this); }
} // namespace blorva
