/*
 * Gives panel tests a real processor and panel, with helpers that call the panel's mouse and key
 * handlers directly, so no window is needed. Positions are in design units, and the helpers for
 * steps turn a step number into a point on the page. press() remembers where the button went down,
 * and dragTo() and release() pass that point on. Menus are caught instead of shown, and
 * answerMenu() later runs the callback.
 */
#pragma once

#include "StagedPublishedState.h"
#include "SyntheticInput.h"
#include "editor/Blorva1Panel.h"
#include "patterns/PatternNotation.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace blorva;

// A real processor with its panel, driven by synthesised mouse events and key presses in design units.
struct PanelFixture : testing::Test
{
    // Keep this first: JUCE must be running before the processor and panel are built, and until
    // both are destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    Blorva1Panel panel{processor};

    PanelFixture()
    {
        catchMenus (panel);
        // The clipboard is static and shared by all panels, so what one test copied would
        // otherwise still be there in the next.
        Blorva1Panel::clipboardPattern = makeEmptyPattern();
        Blorva1Panel::clipboardFilled = false;
    }

    // Puts a line into the selected slot without an undo step.
    void useLine (const char* notation, const char* name = "Test")
    {
        processor.setPattern (processor.getSelectedPattern(), parsePatternNotation (name, notation));
        // undoName() then speaks only of what the test itself edits.
        processor.clearUndoHistory();
    }

    Pattern current() const { return processor.getPattern (processor.getSelectedPattern()); }
    // Returns the step by value, because current() is a temporary copy; later edits do not show in
    // it.
    const Step stepOf (int i) const { return current().steps[(std::size_t)i]; }

    juce::String undoName() { return processor.canUndo() ? processor.undoName() : ""; }

    // Steps 4 and 20 share column 4; the panel must already be on the right page.
    static float columnX (int step) { return PanelGeometry::stepColumnCentres[(std::size_t) (step % 16)]; }
    static juce::Point<float> ledOf (int step) { return {columnX (step), 360.0f}; }
    static juce::Point<float> noteKeyOf (int step) { return {columnX (step), 410.0f}; }
    static juce::Point<float> accentOf (int step) { return {columnX (step), 470.0f}; }
    static juce::Point<float> slideOf (int step) { return {columnX (step), 525.0f}; }
    static juce::Point<float> gateOf (int step) { return {columnX (step), 580.0f}; }
    static juce::Point<float> centreOf (const DesignRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    template <std::size_t N>
    static juce::Point<float> keyOf (const KeyRow<N>& row, int key)
    {
        return centreOf (row.key (key));
    }

    void press (juce::Point<float> p, juce::ModifierKeys mods = SyntheticInput::leftButton())
    {
        downAt = p;
        panel.mouseDown (SyntheticInput::mouseAt (panel, p, mods));
    }
    void dragTo (juce::Point<float> p, juce::ModifierKeys mods = SyntheticInput::leftButton())
    {
        panel.mouseDrag (SyntheticInput::mouseAt (panel, p, mods, downAt));
    }
    void release (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        panel.mouseUp (SyntheticInput::mouseAt (panel, p, mods, downAt));
    }
    void click (juce::Point<float> p, juce::ModifierKeys mods = SyntheticInput::leftButton())
    {
        press (p, mods);
        // Released without the modifiers, as no button is held any more.
        release (p);
    }
    // A press, a drag through every unit of the way, and the release.
    void dragBy (juce::Point<float> from, juce::Point<float> offset,
                 juce::ModifierKeys mods = SyntheticInput::leftButton())
    {
        press (from, mods);
        // An offset of (0, -30) gives 30 drags of one unit; an offset of zero still gives one.
        const auto steps = juce::jmax (1, juce::roundToInt (offset.getDistanceFromOrigin()));
        for (int i = 1; i <= steps; ++i)
            dragTo (from + offset * ((float)i / (float)steps), mods);
        release (from + offset);
    }
    bool key (int code, int modifierFlags = 0) { return panel.keyPressed (SyntheticInput::key (code, modifierFlags)); }
    void wheel (juce::Point<float> p, float deltaY)
    {
        panel.mouseWheelMove (SyntheticInput::mouseAt (panel, p), SyntheticInput::wheelBy (deltaY));
    }

    // Menus the panel opens are caught here instead of being shown; answer them with answerMenu.
    void catchMenus (Blorva1Panel& target)
    {
        // The callback captures this fixture, so the target must not open menus after the fixture
        // is gone. A second menu replaces an unanswered first one.
        target.menuPresenter = [this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                       std::function<void (int)> callback)
        {
            caughtMenu = menu;
            caughtArea = options.getTargetScreenArea();
            pendingAnswer = std::move (callback);
        };
    }
    void answerMenu (int result)
    {
        ASSERT_TRUE (pendingAnswer != nullptr);
        // Moved out and cleared before the call, so that a menu opened by the answer can store its
        // own callback without losing it.
        auto answer = std::move (pendingAnswer);
        pendingAnswer = nullptr;
        answer (result);
    }

    juce::Point<float> downAt;
    juce::PopupMenu caughtMenu;
    juce::Rectangle<int> caughtArea;
    std::function<void (int)> pendingAnswer;
};
