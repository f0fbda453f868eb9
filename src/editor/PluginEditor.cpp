#include "editor/PluginEditor.h"

#include "editor/Blorva1Panel.h"
#include "editor/Palette.h"
#include "editor/PanelLanguage.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace blorva
{
BLORVA1AudioProcessorEditor::BLORVA1AudioProcessorEditor (BLORVA1AudioProcessor& owner) :
    juce::AudioProcessorEditor (owner), blorvaProcessor (owner)
{
    // Read before the size limits are set: applying them resizes the window, and every resize writes uiWidth.
    const auto width = openingWidth (blorvaProcessor.getSetting (SettingId::uiWidth));

    PanelLanguage::load(); // every editor opens in the language the user chose last
    panel = std::make_unique<Blorva1Panel> (blorvaProcessor);
    addAndMakeVisible (*panel);
    setOpaque (true);              // so that the window around it paints nothing under it
    addMouseListener (this, true); // the pointer entering and leaving the panel and the knobs too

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

void BLORVA1AudioProcessorEditor::mouseEnter (const juce::MouseEvent&)
{
    if (tooltips != nullptr)
        return;
    tooltips = std::make_unique<juce::TooltipWindow> (this, tooltipDelayMs);
    // the tooltip window is the editor's child, not the panel's: give it the panel's look for its colours
    tooltips->setLookAndFeel (&panel->look);
}

// Leaving one of our components for another of ours is no leaving.
void BLORVA1AudioProcessorEditor::mouseExit (const juce::MouseEvent&)
{
    if (! isMouseOver (true))
        tooltips.reset();
}

int BLORVA1AudioProcessorEditor::openingWidth (int savedWidth) noexcept
{
    return juce::jlimit (minimumWidth, maximumWidth, savedWidth);
}

int BLORVA1AudioProcessorEditor::widthLimitFor (juce::Rectangle<int> workArea, juce::Point<int> frameExtra) noexcept
{
    const auto byWidth = workArea.getWidth() - frameExtra.x;
    const auto byHeight = 2 * (workArea.getHeight() - frameExtra.y);
    return juce::jlimit (minimumWidth, maximumWidth, juce::jmin (byWidth, byHeight));
}

// A window larger than its screen puts its resize corner out of reach.
void BLORVA1AudioProcessorEditor::fitToWorkArea()
{
    auto* window = getTopLevelComponent();
    if (window == nullptr || ! window->isOnDesktop())
        return;
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window->getScreenBounds());
    if (display == nullptr)
        return;
    // the frame as it first holds the editor: later it follows the editor's size, or does not
    if (! frameExtra)
        frameExtra = window == this ? juce::Point<int>()
                                    : juce::Point<int> (juce::jmax (0, window->getWidth() - getWidth()),
                                                        juce::jmax (0, window->getHeight() - getHeight()));
    const auto limit = widthLimitFor (display->userArea, *frameExtra);
    const juce::ScopedValueSetter<bool> notTheUsers (fitting, true);
    setResizeLimits (minimumWidth, minimumHeight, limit, juce::jmax (minimumHeight, limit / 2));
    if (getWidth() > limit)
        setSize (limit, limit / 2);
}

// The framework paints what lies under a scaled child, opaque or not: under the panel there is nothing to
// fill, only beside it where the size rounds.
void BLORVA1AudioProcessorEditor::paint (juce::Graphics& g)
{
    if (panel != nullptr)
    {
        panel->backgroundCache.expectScatteredClip (ScaledImageCache::isScattered (g));
        const auto covered = panel->getLocalBounds().toFloat().transformedBy (panel->getTransform());
        const auto left = (int)std::ceil (covered.getX()), top = (int)std::ceil (covered.getY());
        g.excludeClipRegion (juce::Rectangle<int>::leftTopRightBottom (left, top, (int)std::floor (covered.getRight()),
                                                                       (int)std::floor (covered.getBottom())));
    }
    g.fillAll (Palette::windowBackground);
}

void BLORVA1AudioProcessorEditor::resized()
{
    if (panel == nullptr)
        return;

    panel->setTransform ({});
    panel->setBounds (0, 0, (int)PanelGeometry::designWidth, (int)PanelGeometry::designHeight);
    panel->setTransform (juce::AffineTransform::scale ((float)getWidth() / PanelGeometry::designWidth));
    if (! fitting)
        blorvaProcessor.setSetting (SettingId::uiWidth, getWidth());
}

// A hidden or minimised window refreshes nothing: the timer only looks, slowly, for the window to come back,
// and then repaints it whole, since what it shows went on changing meanwhile. A panel at rest is looked at
// less often; a change from outside (automation, a host's transport) shows within that time.
void BLORVA1AudioProcessorEditor::timerCallback()
{
    // asking the window system whether the window is minimised costs a round trip: a few times a second will do
    const auto now = juce::Time::getMillisecondCounter();
    if (now - lastShowingCheck >= (juce::uint32)showingCheckMs || getTimerInterval() == hiddenPollMs)
    {
        lastShowingCheck = now;
        showing = isShowing();
    }
    if (! showing)
    {
        if (getTimerInterval() != hiddenPollMs)
            startTimer (hiddenPollMs);
        return;
    }
    if (getTimerInterval() == hiddenPollMs)
        panel->repaint();
    givePanelTheKeys();
    panel->refresh();
    if (blorvaProcessor.takeNewerStateNotice())
        panel->showStatus (tr (TextKey::statusNewerState));
    // at rest each look costs a wake-up of its own: look a third as often until something moves
    const auto interval = panel->isAtRest() && focusTicksLeft <= 0 ? restPollMs : refreshPeriodMs;
    if (getTimerInterval() != interval)
        startTimer (interval);
}

// The keys belong to the panel from the moment the window opens: without this they go to nothing until the
// panel is clicked once.
void BLORVA1AudioProcessorEditor::givePanelTheKeys()
{
    if (focusTicksLeft <= 0 || ! showing)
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

// A click on a button of the window around the editor (the Standalone's Options) would keep the keys on that
// button once its menu closes, and Space, the arrows and Ctrl+Z would do nothing until the panel is clicked.
void BLORVA1AudioProcessorEditor::parentHierarchyChanged()
{
    fitToWorkArea();
    // only a window of our own process: a host's window and its buttons are the host's business
    const auto wrapper = blorvaProcessor.wrapperType;
    auto* window = getTopLevelComponent();
    if (window == this || (wrapper != juce::AudioProcessor::wrapperType_Standalone &&
                           wrapper != juce::AudioProcessor::wrapperType_Undefined))
        return;
    std::function<void (juce::Component&)> leaveTheKeys = [this, &leaveTheKeys] (juce::Component& component)
    {
        if (&component == this)
            return;
        if (dynamic_cast<juce::Button*> (&component) != nullptr)
            component.setMouseClickGrabsKeyboardFocus (false);
        for (auto* child : component.getChildren())
            leaveTheKeys (*child);
    };
    leaveTheKeys (*window);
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
