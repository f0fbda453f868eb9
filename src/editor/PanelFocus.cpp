// Tab order and the panel's side of its accessible controls: building them, the traverser, the keys that
// a popover takes and gives back, and what a refresh tells a screen reader.
#include "editor/Blorva1Panel.h"

#include "editor/PanelAccess.h"
#include "editor/PanelControls.h"
#include "editor/PanelFrame.h"
#include "state/Language.h"

#include <algorithm>

namespace blorva
{
namespace
{
using Region = PanelRegion;
namespace Geometry = PanelGeometry;

// A null component is simply not found, so having no focus at all counts as not being on a
// control. An open popover is not found either: setUpAccess lists knobs and regions, and the
// traverser adds the popovers separately.
bool isControl (const std::vector<juce::Component*>& focusOrder, const juce::Component* component)
{
    return std::find (focusOrder.begin(), focusOrder.end(), component) != focusOrder.end();
}
} // namespace

// Gives one hit per stop, in Tab order. setUpAccess builds the components by walking this list, so
// moving a line here moves the stop for the keyboard and for screen readers alike. A knob is
// written as region none with its knob index, which is how setUpAccess tells it from a region.
std::vector<PanelHit> panelOrder()
{
    std::vector<PanelHit> order;
    // A control without separate keys gets the single index -1, the value refreshAccessibility
    // needs to find the pattern display again. A count of 4 gives the indices 0 to 3.
    const auto add = [&order] (Region region, int count = 0)
    {
        if (count == 0)
            order.push_back ({region, -1});
        for (int i = 0; i < count; ++i)
            order.push_back ({region, i});
    };
    const auto knob = [&order] (const char* id) { order.push_back ({Region::none, Geometry::knobIndex (id)}); };

    for (const auto* id : {ParameterIds::tune, ParameterIds::cutoff, ParameterIds::resonance, ParameterIds::envmod,
                           ParameterIds::decay, ParameterIds::accent})
        knob (id);
    add (Region::midiClip);
    add (Region::prevButton);
    add (Region::patternDisplay);
    add (Region::nextButton);
    add (Region::duplicateButton);
    add (Region::lengthReadOut);
    add (Region::lengthStepButtons, Geometry::lengthStepButtons.keyCount());
    add (Region::lengthButtons, Geometry::lengthButtons.keyCount());
    add (Region::tripletButton);
    add (Region::scaleButtons, Geometry::scaleButtons.keyCount());
    add (Region::recordButton);
    knob (ParameterIds::swing);
    add (Region::undoButton);
    add (Region::menuButton);
    add (Region::clearButton);
    add (Region::copyButton);
    add (Region::pasteButton);
    add (Region::pageButtons, 2);
    // Stops are made for the largest step count up front; refreshAccessibility hides those past
    // the pattern's length, so a new length needs no rebuilding.
    add (Region::stepNote, maxSteps);
    add (Region::playButton);
    add (Region::stopButton);
    add (Region::dirtButtons, Geometry::dirtButtons.keyCount());
    add (Region::randomButton);
    add (Region::tempoDisplay);
    add (Region::styleButtons, Geometry::styleButtons.keyCount());
    add (Region::syncButtons, Geometry::syncButtons.keyCount());
    knob (ParameterIds::drive);
    return order;
}

namespace
{
// Keeps no list of its own: each request filters the panel's focus order afresh, so a step that
// was just hidden drops out of the Tab order at once.
class PanelTraverser final : public juce::ComponentTraverser
{
public:
    explicit PanelTraverser (Blorva1Panel& owner) : panel (owner) {}

    juce::Component* getDefaultComponent (juce::Component* parent) override
    {
        const auto all = getAllComponents (parent);
        return all.empty() ? nullptr : all.front();
    }
    juce::Component* getNextComponent (juce::Component* current) override { return neighbour (current, 1); }
    juce::Component* getPreviousComponent (juce::Component* current) override { return neighbour (current, -1); }
    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override
    {
        if (parent != &panel)
            return {};
        std::vector<juce::Component*> shown;
        for (auto* c : panel.access.focusOrder)
            if (c->isVisible() && c->isEnabled())
                shown.push_back (c);
        // the popovers are part of the tree while they are open
        for (auto* popover : {(juce::Component*)&panel.textEntry, (juce::Component*)&panel.toneWheel})
            if (popover->isVisible())
                shown.push_back (popover);
        // Open popovers come last, so Tab reaches them after the last control. With 40 controls
        // shown, the popover sits at index 40, which is where 39 + 1 lands.
        return shown;
    }

private:
    // From the panel itself (or a popover), Tab starts at the first control and Shift-Tab at the last; past
    // either end nothing, so that the framework wraps round.
    juce::Component* neighbour (juce::Component* current, int direction)
    {
        const auto all = getAllComponents (&panel);
        if (all.empty())
            return nullptr;
        const auto at = std::find (all.begin(), all.end(), current);
        // A component that has been hidden or disabled is missing from the list too and is treated
        // like the panel itself, so Tab still leads somewhere.
        if (at == all.end() || current == &panel.textEntry || current == &panel.toneWheel)
            return direction > 0 ? all.front() : all.back();
        // Signed, so that Shift-Tab from index 0 gives -1, fails the range test and returns null.
        const auto index = (int)(at - all.begin()) + direction;
        return index >= 0 && index < (int)all.size() ? all[(std::size_t)index] : nullptr;
    }

    Blorva1Panel& panel;
};
} // namespace

std::unique_ptr<juce::ComponentTraverser> makePanelTraverser (Blorva1Panel& panel)
{
    return std::make_unique<PanelTraverser> (panel);
}

// ---- the panel's side ----

void Blorva1Panel::setUpAccess()
{
    setTitle (tr (TextKey::accessPanel));
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    for (const auto hit : panelOrder())
    {
        if (hit.region == Region::none)
        {
            // The knobs already exist as members of the panel, so they are only titled and listed
            // here, while the regions are created below.
            auto& knob = knobs[(std::size_t)hit.index];
            if (const auto* parameter = knobParameters[(std::size_t)hit.index])
                knob.setTitle (parameter->getName (64));
            access.focusOrder.push_back (&knob);
            continue;
        }
        auto region = std::make_unique<AccessibleRegion> (*this, hit);
        addAndMakeVisible (*region);
        // The raw pointer has to be taken before the move below empties the local one.
        // access.regions owns the component and focusOrder merely points to it, so the two must
        // change together.
        access.focusOrder.push_back (region.get());
        access.regions.push_back (std::move (region));
    }
    // the text field and the tone wheel open above the controls
    textEntry.toFront (false);
    // Passing false raises the component without giving it the keyboard focus.
    toneWheel.toFront (false);
    // Comes after the loop because it needs the finished regions: it hides the steps past the
    // pattern's length and stores the first display text.
    refreshAccessibility (readPanelFrame (processor));
}

std::unique_ptr<juce::ComponentTraverser> Blorva1Panel::createKeyboardFocusTraverser()
{
    return makePanelTraverser (*this);
}

// JUCE uses this traverser for accessibility clients and the one above for the Tab key; sharing
// one class keeps both orders the same.
std::unique_ptr<juce::ComponentTraverser> Blorva1Panel::createFocusTraverser() { return makePanelTraverser (*this); }

// Knobs have no AccessibleRegion, so a hit with region none finds nothing and gives null.
AccessibleRegion* Blorva1Panel::accessibleRegion (PanelHit hit) const
{
    for (const auto& region : access.regions)
        if (region->hit == hit)
            return region.get();
    return nullptr;
}

void Blorva1Panel::focusStepCell (int step)
{
    // A step past the pattern's length has a hidden cell, and a hidden cell is passed over,
    // leaving the focus where it is.
    if (auto* cell = accessibleRegion ({Region::stepNote, step}); cell != nullptr && cell->isShowing())
        cell->grabKeyboardFocus();
}

// Has to run before the popover takes the focus; afterwards the focused component would no longer
// be in the focus order and null would be stored.
void Blorva1Panel::rememberKeys()
{
    auto* focused = getCurrentlyFocusedComponent();
    access.keysReturnTo = isControl (access.focusOrder, focused) ? focused : nullptr;
}

void Blorva1Panel::returnKeys()
{
    auto* control = access.keysReturnTo.getComponent();
    // Cleared before any of the exits below, so that an old control cannot be returned to after a
    // later popover.
    access.keysReturnTo = nullptr;
    auto* focused = getCurrentlyFocusedComponent();
    if (focused != control && isControl (access.focusOrder, focused))
        return; // Tab took them on from the popover
    // The control may have been hidden meanwhile, for example a step cut off by a shorter pattern;
    // the panel itself then takes the keys.
    if (control != nullptr && control->isShowing())
        control->grabKeyboardFocus();
    else
        grabKeyboardFocus();
}

void Blorva1Panel::refreshAccessibility (const PanelFrame& frame)
{
    const auto length = frame.pattern.length;
    // Handled ahead of the early return for unchanged words, so that visibility follows the length
    // whatever the display says. With length 12 the cells 0 to 11 show and the page keys hide;
    // from 17 steps on the page keys show.
    if (length != access.shownLength)
    {
        access.shownLength = length;
        for (const auto& region : access.regions)
            if (region->hit.region == Region::stepNote)
                region->setVisible (region->hit.index < length);
            else if (region->hit.region == Region::pageButtons)
                region->setVisible (length > Geometry::gridColumns);
    }

    const auto display = displayWords (frame);
    if (display == access.display)
        return;
    // An empty stored text marks the first refresh: the words are kept for later comparison but
    // not announced, so opening the panel stays silent.
    const auto opening = access.display.isEmpty();
    access.display = display;
    if (opening)
        return;
    if (auto* region = accessibleRegion ({Region::patternDisplay, -1}))
        region->valueChanged();
    // A set announcer replaces the system announcement; the two are not both called.
    if (announcer != nullptr)
        announcer (display);
    else
        juce::AccessibilityHandler::postAnnouncement (display,
                                                      juce::AccessibilityHandler::AnnouncementPriority::medium);
}
} // namespace blorva
