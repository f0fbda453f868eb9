#pragma once

#include "engine/Settings.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace blorva
{
class Blorva1Panel;

// The plug-in window: one panel laid out in 1600 x 800 design units and scaled uniformly by the window width,
// a resizable 2:1 frame whose width is remembered in the processor, the panel's 33 ms refresh, tooltips, and
// MIDI files dropped on the window.
class BLORVA1AudioProcessorEditor final : public juce::AudioProcessorEditor,
                                          public juce::FileDragAndDropTarget,
                                          private juce::Timer,
                                          private juce::FocusChangeListener
{
public:
    static constexpr int minimumWidth = settingInfo (SettingId::uiWidth).minimum,
                         maximumWidth = settingInfo (SettingId::uiWidth).maximum;
    static constexpr int minimumHeight = 480, maximumHeight = 1200;
    static constexpr int refreshPeriodMs = BLORVA1AudioProcessor::refreshPeriodMs;
    static constexpr int tooltipDelayMs = 600;
    static constexpr int hiddenPollMs = 250; // while hidden or minimised: how often to look for the window again
    static constexpr int restPollMs = 100;   // while the panel is at rest
    // How long an opening window's panel asks for the keys: long enough for a window manager to map and
    // focus the window, short enough never to take them back from where a user has put them.
    static constexpr int focusTicks = 30;

    explicit BLORVA1AudioProcessorEditor (BLORVA1AudioProcessor& processor);
    ~BLORVA1AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    // A path ending in .mid, .midi or .smf, in any case.
    static bool isMidiFilePath (const juce::String& path);
    // The first such path in list order, or an empty string.
    static juce::String firstMidiFilePath (const juce::StringArray& files);
    // The window width a saved uiWidth opens at: clamped to the size limits.
    static int openingWidth (int savedWidth) noexcept;
    // The widest window that fits a screen's work area with the frame around the editor (its title bar
    // and borders), 2:1, within the size limits.
    static int widthLimitFor (juce::Rectangle<int> workArea, juce::Point<int> frameExtra) noexcept;

    Blorva1Panel& getPanel() noexcept { return *panel; }
    const juce::TooltipWindow* getTooltipWindow() const noexcept { return tooltips.get(); }
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    void timerCallback() override;
    void givePanelTheKeys();
    void globalFocusChanged (juce::Component* focusedComponent) override;
    void setDropHighlight (bool shouldHighlight);
    void fitToWorkArea();
    bool fitting = false; // a size the screen imposes is not the user's: uiWidth keeps what they chose
    std::optional<juce::Point<int>> frameExtra;

    BLORVA1AudioProcessor& blorvaProcessor;
    std::unique_ptr<Blorva1Panel> panel;
    // only while the pointer is over the window: the framework's tooltip window asks the display where the
    // pointer is many times a second, even when it is elsewhere
    std::unique_ptr<juce::TooltipWindow> tooltips;
    int focusTicksLeft = focusTicks;
    static constexpr int showingCheckMs = 250;
    juce::uint32 lastShowingCheck = 0;
    bool showing = false; // refresh ticks, while showing, in which the panel still asks for the keys

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BLORVA1AudioProcessorEditor)
};
} // namespace blorva
