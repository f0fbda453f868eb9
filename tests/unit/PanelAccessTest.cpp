// The panel as a screen reader and the keyboard meet it: the accessibility tree through the framework's
// handlers, and Tab, Shift-Tab and the keys of the focused control through a window's key handling.
#include "OnDesktop.h"
#include "PanelTestSupport.h"

#include "editor/PanelControls.h"
#include "editor/PanelLanguage.h"
#include "editor/SettingsMenu.h"
#include "editor/VolumeItem.h"
#include "midifile/PatternNameText.h"
#include "patterns/PatternText.h"
#include "state/Language.h"

#include <functional>

using namespace blorva;

namespace
{
using K = juce::KeyPress;
using Role = juce::AccessibilityRole;
using Action = juce::AccessibilityActionType;

// A window of the test's own around the panel, with a handle, so that the framework builds the panel's
// accessibility handlers and the keys go where the panel's focus is, whatever else the display shows.
struct Frame final : juce::Component
{
    // The framework calls this when the frame is put on the desktop, and the frame owns the peer
    // returned. The frame's own address serves as the non-null handle.
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override
    {
        return new OnDesktop::UnsharedWindow (*this, styleFlags, this);
    }
};

// Puts the fixture's panel into a frame with a peer of its own. The tests then read the panel
// through handlerOf and valueOf, or send it keys through keyDown, and check the result in the
// processor.
struct PanelAccess : PanelFixture
{
    Frame frame;
    // Borrowed: the frame owns its peer, so this is valid for as long as the frame stays on the
    // desktop.
    OnDesktop::UnsharedWindow* window = nullptr;

    // The order matters. A component can take the keyboard focus only when it is showing in a
    // window that has the focus itself, so the panel is placed first, then the window shown and
    // given the keys, and the panel asks for them last.
    void SetUp() override
    {
        frame.setSize (1600, 800);
        frame.addAndMakeVisible (panel);
        panel.setBounds (0, 0, 1600, 800);
        // The cast gives null both when no window came about and when it is of another kind, so
        // the one check below covers both.
        window = dynamic_cast<OnDesktop::UnsharedWindow*> (OnDesktop::show (frame));
        ASSERT_NE (window, nullptr);
        window->gainFocus();
        panel.grabKeyboardFocus();
        ASSERT_TRUE (panel.hasKeyboardFocus (false));
    }

    // A line of 32 steps, so that every step cell and both page keys are shown.
    void useLongLine()
    {
        // Two lines of 16 steps, joined by the space that ends the first. The dash is a rest, so
        // steps 5, 13, 21 and 29, counted from 0, are silent; step 20 is a C3, note 48.
        auto pattern = parsePatternNotation ("Long", "C2 D#2 G2 A#2 C3 - D#3 G2 C2 D#2 G2 A#2 C3 - D#3 G2 "
                                                     "C2 D#2 G2 A#2 C3 - D#3 G2 C2 D#2 G2 A#2 C3 - D#3 G2");
        processor.setPattern (processor.getSelectedPattern(), pattern);
        // Leaves the test's own edits as the ones an undo can reach.
        processor.clearUndoHistory();
        panel.refresh();
    }

    // The framework builds the handler when it is first asked for. EXPECT is used because gtest's
    // ASSERT compiles only in functions that return void.
    juce::AccessibilityHandler& handlerOf (juce::Component& c)
    {
        auto* handler = c.getAccessibilityHandler();
        EXPECT_NE (handler, nullptr);
        return *handler;
    }
    // An index of -1 stands for a region that is a single control; rows of keys and step cells
    // count from 0. A hidden control is found too, which lets a test check that it is hidden.
    juce::Component& regionOf (PanelRegion region, int index = -1)
    {
        auto* found = panel.accessibleRegion ({region, index});
        EXPECT_NE (found, nullptr);
        return *found;
    }
    juce::Component& knobOf (const char* id) { return panel.knobs[(std::size_t)PanelGeometry::knobIndex (id)]; }
    // A control without a value interface gives a text that matches no expected value, so a
    // comparison fails with a readable message and not on a null pointer.
    juce::String valueOf (juce::Component& c)
    {
        auto* value = handlerOf (c).getValueInterface();
        return value != nullptr ? value->getCurrentValueAsString() : juce::String ("<no value>");
    }

    // Goes in at the window, not at a component: the framework offers the key to the focused
    // component, then to its parents in turn, and moves the focus itself for a Tab nobody used.
    // The result says whether the key was used.
    bool keyDown (int code, int mods = 0) { return window->handleKeyPress (K (code, juce::ModifierKeys (mods), 0)); }
    juce::Component* focused() const { return juce::Component::getCurrentlyFocusedComponent(); }

    // The expected order for both the accessibility tree and the Tab walk. It asks for each
    // control's own visible flag, which is also set for the cells of the second page; steps beyond
    // the pattern's length and the page keys of a short line drop out.
    std::vector<juce::Component*> shownInOrder() const
    {
        std::vector<juce::Component*> shown;
        for (auto* c : panel.access.focusOrder)
            if (c->isVisible())
                shown.push_back (c);
        return shown;
    }
};

// What a host parameter hears: its moves and the gestures around them, in order.
struct ParameterLog final : juce::AudioProcessorParameter::Listener
{
    explicit ParameterLog (juce::RangedAudioParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ParameterLog() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { events.push_back ("value"); }
    void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? "begin" : "end"); }
    // "begin value ... value end" once, and nothing else
    bool isOneGesture() const
    {
        // At least one value must lie between begin and end, so an empty gesture does not pass.
        // The check also keeps the iterators below within the list.
        if (events.size() < 3 || events.front() != "begin" || events.back() != "end")
            return false;
        // "begin value value end" passes. "begin value end begin value end" fails, as its inner
        // "end" and "begin" are no values: two gestures would be two steps in a host's automation.
        return std::all_of (events.begin() + 1, events.end() - 1, [] (const std::string& e) { return e == "value"; });
    }
    juce::RangedAudioParameter& parameter;
    std::vector<std::string> events;
};

TEST_F (PanelAccess, TheTreeHoldsEveryShownControlInPanelOrder)
{
    // The short line has to come first: it is the pattern the fixture starts with, and useLongLine
    // replaces it for the rest of the test.
    for (const bool longLine : {false, true})
    {
        SCOPED_TRACE (longLine ? "32 steps" : "16 steps");
        if (longLine)
            useLongLine();
        const auto children = handlerOf (panel).getChildren();
        const auto shown = shownInOrder();
        // Stops the test on a mismatch, since the loop below indexes both lists with one counter.
        ASSERT_EQ (children.size(), shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
        {
            EXPECT_EQ (&children[i]->getComponent(), shown[i]) << i;
            EXPECT_TRUE (children[i]->getTitle().isNotEmpty()) << i;
            EXPECT_TRUE (children[i]->getHelp().isNotEmpty()) << children[i]->getTitle() << ": the tooltip";
        }
        // 8 knobs, 34 buttons, keys and displays, and the steps with their page keys on a long line
        EXPECT_EQ (shown.size(), longLine ? 8u + 34u + 34u : 8u + 34u + 16u);
    }
    EXPECT_EQ (handlerOf (panel).getTitle(), "BLORVA-1");

    // a new row of the control table without a control of its own here is a control no screen reader finds
    for (const auto& control : panelControls())
    {
        using Shape = ControlArea::Shape;
        const auto shape = control.area.shape;
        // A row without an area on the panel has nothing to point at or to focus.
        if (shape == Shape::none)
            continue;
        // A row of keys is looked up key by key and the page keys as a pair; any other shape
        // counts as one control.
        const auto count = shape == Shape::keys ? control.area.keyCount : shape == Shape::pageKeys ? 2 : 1;
        for (int i = 0; i < count; ++i)
        {
            // The step lane is asked for by its first cell, because its controls are the cells and
            // not the lane. A row with a single control is asked for with index -1, the keys of a
            // longer row with 0, 1 and so on.
            const PanelHit hit = shape == Shape::stepLane ? PanelHit{PanelRegion::stepNote, 0}
                                                          : PanelHit{control.region, count > 1 ? i : -1};
            EXPECT_NE (panel.accessibleRegion (hit), nullptr) << control.name << " " << i;
        }
    }
}

TEST_F (PanelAccess, EachKindOfControlHasItsRoleTitleValueAndActions)
{
    useLine ("C2 D#2 G2 A#2 C3 - D#3 G2 C2 D#2 G2 A#2 C3 - D#3 G2", "Acid");
    auto pattern = current();
    // The fields are note, rest, accent, slide and gate. Note 39 reads as D#2, and gate 1 goes
    // unmentioned in the cell's text. The slide leads into the rest at step 5, so it is called a
    // slide and not a tie.
    pattern.steps[4] = Step{39, false, true, true, 1};
    processor.setPattern (processor.getSelectedPattern(), pattern);

    const struct
    {
        juce::Component& control;
        Role role;
        const char* title;
        const char* value; // null: no value interface
        // Actions that must be offered. Further ones do not fail the test: the DIRT row names just
        // press, though another test invokes toggle on a key of that row.
        std::vector<Action> actions;
        int checked; // -1 not checkable, 0 off, 1 on
    } cases[] = {
        {regionOf (PanelRegion::prevButton), Role::button, "Vorig patroon", nullptr, {Action::press}, -1},
        {regionOf (PanelRegion::undoButton), Role::button, "UNDO", nullptr, {Action::press}, -1},
        {regionOf (PanelRegion::menuButton), Role::button, "Menu", nullptr, {Action::press, Action::showMenu}, -1},
        {regionOf (PanelRegion::lengthButtons, 2),
         Role::radioButton,
         "STEPS 16",
         nullptr,
         {Action::press, Action::toggle},
         1},
        {regionOf (PanelRegion::lengthButtons, 0),
         Role::radioButton,
         "STEPS 8",
         nullptr,
         {Action::press, Action::toggle},
         0},
        {regionOf (PanelRegion::dirtButtons, 0), Role::radioButton, "DIRT OFF", nullptr, {Action::press}, 1},
        {regionOf (PanelRegion::recordButton),
         Role::toggleButton,
         "Opnemen per step",
         nullptr,
         {Action::press, Action::toggle},
         0},
        {regionOf (PanelRegion::styleButtons, 2), Role::radioButton, "RANDOM STYLE WILD", nullptr, {Action::press}, 0},
        {regionOf (PanelRegion::patternDisplay), Role::staticText, "Patroon", "A01 Acid", {Action::press}, -1},
        {regionOf (PanelRegion::tempoDisplay), Role::slider, "Tempo", "124 BPM", {Action::press}, -1},
        {regionOf (PanelRegion::lengthReadOut), Role::slider, "Patroonlengte", "16 STEPS", {Action::press}, -1},
        {regionOf (PanelRegion::lengthStepButtons, 1), Role::button, "Een step langer", nullptr, {Action::press}, -1},
        {regionOf (PanelRegion::tripletButton),
         Role::toggleButton,
         "Triolen",
         nullptr,
         {Action::press, Action::toggle},
         0},
        {regionOf (PanelRegion::stepNote, 4), Role::cell, "Stap 5", "D#2, accent, slide", {Action::press}, -1},
        {regionOf (PanelRegion::stepNote, 5), Role::cell, "Stap 6", "REST", {Action::press}, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        auto& handler = handlerOf (c.control);
        EXPECT_EQ (handler.getRole(), c.role);
        EXPECT_EQ (handler.getTitle(), c.title);
        if (c.value == nullptr)
            EXPECT_EQ (handler.getValueInterface(), nullptr);
        else
            EXPECT_EQ (valueOf (c.control), c.value);
        for (const auto action : c.actions)
            EXPECT_TRUE (handler.getActions().contains (action));
        // One number covers two flags: -1 expects neither, 0 expects checkable but not checked,
        // and 1 expects both.
        const auto state = handler.getCurrentState();
        EXPECT_TRUE (state.isFocusable());
        EXPECT_EQ (state.isCheckable(), c.checked >= 0);
        EXPECT_EQ (state.isChecked(), c.checked == 1);
    }
    // These two have a value to be read but not set; the length and the tempo, which are sliders,
    // can be set through theirs.
    EXPECT_TRUE (handlerOf (regionOf (PanelRegion::stepNote, 4)).getValueInterface()->isReadOnly());
    EXPECT_TRUE (handlerOf (regionOf (PanelRegion::patternDisplay)).getValueInterface()->isReadOnly());

    // every knob: a slider named as the host names it, with the host's value text and the parameter's range
    for (const auto& place : PanelGeometry::knobs)
    {
        SCOPED_TRACE (place.parameterId);
        auto& knob = knobOf (place.parameterId);
        auto& handler = handlerOf (knob);
        const auto* parameter = processor.getParameterTree().getParameter (place.parameterId);
        const auto& info = *findParameter (place.parameterId);
        EXPECT_EQ (handler.getRole(), Role::slider);
        EXPECT_EQ (handler.getTitle(), parameter->getName (64));
        EXPECT_EQ (valueOf (knob), parameter->getCurrentValueAsText());
        // The same text once more, now from the parameter table. The parameter stores its value as
        // 0..1, so it is converted to its real unit before it is turned into text. Knob, host and
        // table must agree.
        EXPECT_EQ (valueOf (knob),
                   juce::String (parameterValueText (info, parameter->convertFrom0to1 (parameter->getValue()))));
        // The range is in the parameter's real units, not in the 0..1 the host stores.
        const auto range = handler.getValueInterface()->getRange();
        EXPECT_DOUBLE_EQ (range.getMinimumValue(), info.minimum);
        EXPECT_DOUBLE_EQ (range.getMaximumValue(), info.maximum);
        EXPECT_EQ (handler.getHelp(), tr (place.tooltip));
    }
}

// The length's read-out is a slider over 1..32, the up and down keys on it a step each, and the triplet key
// says when it is on; each change is a step of UNDO, as with the mouse.
TEST_F (PanelAccess, TheLengthAndTheTripletsAsAScreenReaderAndTheKeysMeetThem)
{
    useLine ("C2 D#2 G2 A#2 C3 - D#3 G2 C2 D#2 G2 A#2 C3 - D#3 G2");
    auto& readOut = regionOf (PanelRegion::lengthReadOut);
    // Fetched once and used across several edits: the interface reads and writes the selected
    // pattern as it is at that moment.
    auto* value = handlerOf (readOut).getValueInterface();
    ASSERT_NE (value, nullptr);
    EXPECT_DOUBLE_EQ (value->getRange().getMinimumValue(), 1.0);
    EXPECT_DOUBLE_EQ (value->getRange().getMaximumValue(), 32.0);
    value->setValue (23.0);
    EXPECT_EQ (current().length, 23);
    // Text goes the same way as a number, and a length above the range ends at the maximum: 40
    // becomes 32.
    value->setValueAsString ("40");
    EXPECT_EQ (current().length, 32);
    EXPECT_EQ (undoName(), "Pattern length");

    readOut.grabKeyboardFocus();
    EXPECT_TRUE (keyDown (K::downKey));
    EXPECT_TRUE (keyDown (K::downKey));
    EXPECT_EQ (current().length, 30);
    EXPECT_EQ (valueOf (readOut), "30 STEPS");

    auto& triplets = regionOf (PanelRegion::tripletButton);
    handlerOf (triplets).getActions().invoke (Action::toggle);
    EXPECT_EQ (current().timing, PatternTiming::triplet);
    EXPECT_TRUE (handlerOf (triplets).getCurrentState().isChecked());
    EXPECT_EQ (undoName(), "Pattern timing");
    // Five changes were made: 23, 32, 31, 30 and the triplets. Undone in turn they give straight
    // timing, then 31, 32, 23 and 16. Had two of them been merged into one step, or one been
    // split, the checks below would fail.
    for (int step = 0; step < 5; ++step)
        panel.commands.undo();
    EXPECT_EQ (current().length, 16);
    EXPECT_EQ (current().timing, PatternTiming::straight);
    // Nothing is left to undo, so useLine itself left no step in the history.
    EXPECT_FALSE (processor.canUndo());
}

TEST_F (PanelAccess, TheActionsDoWhatAClickDoes)
{
    auto& actionsOf = *this;
    // Passes on the result of invoke, which is false for an action the control does not offer, so
    // a missing action fails the test at the line that asks for it.
    const auto perform = [&actionsOf] (juce::Component& c, Action action)
    { return actionsOf.handlerOf (c).getActions().invoke (action); };

    EXPECT_TRUE (perform (regionOf (PanelRegion::lengthButtons, 0), Action::press));
    EXPECT_EQ (current().length, 8);
    EXPECT_TRUE (handlerOf (regionOf (PanelRegion::lengthButtons, 0)).getCurrentState().isChecked());

    // Toggle on a key that is one choice of a row selects it, as a press does. The parameter is a
    // switch, so anything from 0.5 up counts as on.
    EXPECT_TRUE (perform (regionOf (PanelRegion::dirtButtons, 1), Action::toggle));
    EXPECT_GE (processor.getParameterValue (ParameterIds::dirt), 0.5f);

    EXPECT_TRUE (perform (regionOf (PanelRegion::nextButton), Action::press));
    EXPECT_EQ (processor.getSelectedPattern(), 1);

    EXPECT_TRUE (perform (regionOf (PanelRegion::menuButton), Action::showMenu));
    EXPECT_GT (caughtMenu.getNumItems(), 5) << "the settings menu, as its button opens it";
    // the framework's menu speaks for its entries; the volume is a slider named as its painted label
    auto* volume = findVolumeItem (caughtMenu);
    ASSERT_NE (volume, nullptr);
    EXPECT_EQ (volume->slider.getTitle(), tr (TextKey::menuOutputVolume));
    // Zero is the framework's result for a menu closed without a choice.
    answerMenu (0);

    // Pressing a cell opens the tone wheel for that cell's step, counted from 0: "Stap 3" in the
    // titles is step 2 here.
    EXPECT_TRUE (perform (regionOf (PanelRegion::stepNote, 2), Action::press));
    EXPECT_TRUE (panel.toneWheel.isVisible());
    EXPECT_EQ (panel.toneWheelStep, 2);
}

TEST_F (PanelAccess, AValueSetThroughTheValueInterfaceMovesTheParameterInOneGesture)
{
    for (const auto* id : {ParameterIds::cutoff, ParameterIds::tune, ParameterIds::swing})
    {
        SCOPED_TRACE (id);
        auto* parameter = processor.getParameterTree().getParameter (id);
        const auto& info = *findParameter (id);
        // A quarter of the way up the range, moved to the nearest value the parameter can hold.
        // Without that, a stepped parameter would round the value and miss the target.
        const auto target =
            parameter->getNormalisableRange().snapToLegalValue (info.minimum + 0.25f * (info.maximum - info.minimum));
        ParameterLog log (*parameter);
        handlerOf (knobOf (id)).getValueInterface()->setValue (target);
        // The value went to 0..1 and back in floating point, hence the tolerance.
        EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), target, 1e-3f);
        EXPECT_TRUE (log.isOneGesture())
            << juce::StringArray ({log.events.data(), (int)log.events.size()}).joinIntoString (" ");
    }

    panel.commands.setTempoSync (0); // a tempo of its own: while it follows the host, the display only reads
    auto* bpm = processor.getParameterTree().getParameter (ParameterIds::bpm);
    // Created after the sync is switched off, so the log holds what the new tempo does and nothing
    // before it.
    ParameterLog log (*bpm);
    // Takes the text in the form the display shows it, unit included, so a value that was read out
    // can be given back.
    handlerOf (regionOf (PanelRegion::tempoDisplay)).getValueInterface()->setValueAsString ("133 BPM");
    EXPECT_EQ (processor.getParameterValue (ParameterIds::bpm), 133.0f);
    EXPECT_TRUE (log.isOneGesture());
    EXPECT_EQ (valueOf (regionOf (PanelRegion::tempoDisplay)), "133 BPM");
}

TEST_F (PanelAccess, StepCellsSayWhatTheGridShows)
{
    // The cases fill neighbouring steps, and the order counts: whether a slide is called a tie
    // depends on the step after it. Step 2 slides from 48 into 48 and says "tie"; step 0 slides
    // from 39 into 36 and says "slide". Moving a case can change what the one before it must say.
    const struct
    {
        Step step;
        const char* says;
    } cases[] = {
        {{39, false, true, true, 1}, "D#2, accent, slide"},
        {{36, false, false, false, 1}, "C2"},
        {{48, false, false, true, 3}, "C3, tie, gate 100%"}, // into the same note
        {{48, false, true, false, 0}, "C3, accent, gate 25%"},
        {{45, true, true, true, 2}, "REST"}, // a rest keeps its fields, but sounds none of them
        {{50, false, false, true, 1}, "D3, slide"},
        {{60, false, false, true, 1}, "C4, slide"}, // into a rest: the bar is there, unlit
        {{60, true, false, false, 1}, "REST"},
    };
    auto pattern = current();
    for (std::size_t i = 0; i < std::size (cases); ++i)
        pattern.steps[i] = cases[i].step;
    pattern.length = 16;
    // With the length at 16 this is the last step, and its successor is step 0. Both have note 39,
    // so the slide reads as a tie; the first case must keep that note.
    pattern.steps[15] = {39, false, false, true, 1}; // into the first step, round the pattern's end
    processor.setPattern (processor.getSelectedPattern(), pattern);
    for (std::size_t i = 0; i < std::size (cases); ++i)
        EXPECT_EQ (valueOf (regionOf (PanelRegion::stepNote, (int)i)), cases[i].says) << i;
    EXPECT_EQ (valueOf (regionOf (PanelRegion::stepNote, 15)), "D#2, tie");

    // a cell says the step as it is now, and only the steps of the pattern have one
    useLongLine();
    EXPECT_TRUE (regionOf (PanelRegion::stepNote, 31).isVisible());
    panel.commands.setLength (1); // 12 steps
    panel.refresh();
    // Steps count from 0, so 11 is the last of 12 and 12 the first one hidden. Twelve steps fit on
    // one page, so the page keys go as well.
    EXPECT_TRUE (regionOf (PanelRegion::stepNote, 11).isVisible());
    EXPECT_FALSE (regionOf (PanelRegion::stepNote, 12).isVisible());
    EXPECT_FALSE (regionOf (PanelRegion::pageButtons, 0).isVisible());
    // No refresh follows on purpose: the cell must read the pattern when it is asked, not repeat a
    // text stored at the last refresh.
    panel.commands.toggleAccent (0, PanelCommands::Feedback::quiet);
    EXPECT_EQ (valueOf (regionOf (PanelRegion::stepNote, 0)), "C2, accent");
}

TEST_F (PanelAccess, TheDisplayTellsTheSlotAndNameWhenTheyChange)
{
    // Collects what the panel would have spoken. The panel compares the display's text with what
    // it last told when it refreshes, so each step below is an edit followed by a refresh.
    juce::StringArray told;
    panel.announcer = [&told] (const juce::String& text) { told.add (text); };
    useLine ("C2 D#2 G2", "First");
    panel.refresh();
    panel.commands.nextPattern();
    // Read before the slot is renamed below, since the name it came with is part of the expected
    // text. Slot index 1 is shown as A02.
    const auto factoryName = patternNameText (processor.getPattern (1));
    panel.refresh();
    panel.refresh(); // nothing changed since
    panel.commands.renamePattern ("Squelch");
    panel.refresh();
    panel.commands.setLength (0); // the display says the same
    panel.refresh();
    // Three announcements in all: the repeated refresh and the change of length add none, because
    // slot and name stay the same.
    EXPECT_EQ (told.joinIntoString ("|"), "A01 First|A02 " + factoryName + "|A02 Squelch");
    EXPECT_EQ (valueOf (regionOf (PanelRegion::patternDisplay)), "A02 Squelch");
}

TEST_F (PanelAccess, TheRecordKeyTellsWhetherATakeIsOn)
{
    // One handler serves the whole test, so the state it reports has to follow the recording.
    // Toggle and press both flip it: the first starts the take, the second ends it.
    auto& handler = handlerOf (regionOf (PanelRegion::recordButton));
    ASSERT_TRUE (handler.getActions().invoke (Action::toggle));
    EXPECT_TRUE (processor.isStepRecording());
    EXPECT_TRUE (handler.getCurrentState().isChecked());
    ASSERT_TRUE (handler.getActions().invoke (Action::press));
    EXPECT_FALSE (processor.isStepRecording());
    EXPECT_FALSE (handler.getCurrentState().isChecked());
}

TEST_F (PanelAccess, TabAndShiftTabWalkEveryControlInPanelOrder)
{
    useLongLine();
    const auto order = shownInOrder();
    ASSERT_EQ (order.size(), 76u);
    // the reading order of the panel: each control right of or below the one before
    const auto onSecondPage = [] (const juce::Component* c)
    {
        // Knobs are not of this type, so the cast gives null for them and they count as not on the
        // second page.
        const auto* cell = dynamic_cast<const AccessibleRegion*> (c);
        return cell != nullptr && cell->hit.region == PanelRegion::stepNote && cell->hit.index >= 16;
    };
    for (std::size_t i = 1; i < order.size(); ++i)
    {
        // Cells 16 to 31 lie in the same places as 0 to 15, so their positions say nothing about
        // the order. Either neighbour is enough to skip the pair, which also leaves out the steps
        // from 15 to 16 and from 31 to the next control.
        if (onSecondPage (order[i - 1]) || onSecondPage (order[i])) // over the first page's cells
            continue;
        const auto a = order[i - 1]->getBounds(), b = order[i]->getBounds();
        // Controls of one row differ in height, so a row is taken loosely: centres less than 60
        // pixels apart, or the second starting above the first one's lower edge. Centres at 100
        // and 150 are one row and compare by left edge; otherwise the second must start lower.
        const auto sameRow = std::abs (a.getCentreY() - b.getCentreY()) < 60 || b.getY() < a.getBottom();
        EXPECT_TRUE (sameRow ? b.getX() >= a.getX() : b.getY() > a.getY()) << i;
    }

    // The focus is still on the panel itself from SetUp, so the first Tab lands on control 0. The
    // walk also reaches the second page's cells.
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        EXPECT_TRUE (keyDown (K::tabKey));
        ASSERT_EQ (focused(), order[i]) << "Tab " << i + 1;
    }
    keyDown (K::tabKey);
    EXPECT_EQ (focused(), order.front()) << "round again";
    // Counts down without an unsigned index going below zero: the test comes before the decrement,
    // so the body runs from 75 to 0. The first Shift-Tab starts at control 0 and must wrap round
    // to 75.
    for (std::size_t i = order.size(); i-- > 0;)
    {
        keyDown (K::tabKey, juce::ModifierKeys::shiftModifier);
        ASSERT_EQ (focused(), order[i]) << "Shift-Tab to " << i;
    }
    // from the panel itself, Shift-Tab starts at the last control
    panel.grabKeyboardFocus();
    keyDown (K::tabKey, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (focused(), order.back());
    // a click gives the keys back to the panel
    click (centreOf (PanelGeometry::title));
    EXPECT_TRUE (panel.hasKeyboardFocus (false));
}

TEST_F (PanelAccess, TheKeysOperateTheFocusedControlAsTheMouseWould)
{
    useLongLine();
    auto focus = [this] (juce::Component& c)
    {
        c.grabKeyboardFocus();
        // Asking for the focus does not report a refusal, so the result is checked. A key sent
        // after a failed request would otherwise go to the control before.
        return focused() == &c;
    };
    const auto cutoff = [this] { return processor.getParameterValue (ParameterIds::cutoff); };

    // a knob: the arrows turn it, one gesture a key
    {
        auto* parameter = processor.getParameterTree().getParameter (ParameterIds::cutoff);
        ASSERT_TRUE (focus (knobOf (ParameterIds::cutoff)));
        const auto before = cutoff();
        ParameterLog log (*parameter);
        EXPECT_TRUE (keyDown (K::upKey));
        EXPECT_GT (cutoff(), before);
        // Checked before the next key, whose own gesture would join the same log and make two.
        EXPECT_TRUE (log.isOneGesture());
        EXPECT_TRUE (keyDown (K::downKey));
        EXPECT_NEAR (cutoff(), before, 1e-5f);
    }

    // buttons and keys: Space and Enter press them
    ASSERT_TRUE (focus (regionOf (PanelRegion::lengthButtons, 0)));
    EXPECT_TRUE (keyDown (K::spaceKey));
    EXPECT_EQ (current().length, 8);
    // The undo also has a use further on: it brings back the 32 steps that the second page key and
    // step 20 need.
    ASSERT_TRUE (focus (regionOf (PanelRegion::undoButton)));
    EXPECT_TRUE (keyDown (K::returnKey));
    EXPECT_EQ (current().length, 32);
    ASSERT_TRUE (focus (regionOf (PanelRegion::dirtButtons, 1)));
    EXPECT_TRUE (keyDown (K::spaceKey));
    EXPECT_GE (processor.getParameterValue (ParameterIds::dirt), 0.5f);
    ASSERT_TRUE (focus (regionOf (PanelRegion::pageButtons, 1)));
    EXPECT_TRUE (keyDown (K::spaceKey));
    EXPECT_EQ (panel.grid.page, 1);
    ASSERT_TRUE (focus (regionOf (PanelRegion::menuButton)));
    EXPECT_TRUE (keyDown (K::returnKey));
    EXPECT_GT (caughtMenu.getNumItems(), 5);
    answerMenu (0);
    ASSERT_TRUE (focus (regionOf (PanelRegion::playButton)));
    // Takes away any command left from before, so that the one read below comes from the Enter
    // key. The Space check near the end does the same.
    processor.takePreviewCommand();
    EXPECT_TRUE (keyDown (K::returnKey));
    EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::start);

    // the tempo display: the arrows as the wheel, Shift by ten
    panel.commands.setTempoSync (0);
    ASSERT_TRUE (focus (regionOf (PanelRegion::tempoDisplay)));
    // The tempo starts at 124: one step up makes 125, and ten more with Shift make 135.
    EXPECT_TRUE (keyDown (K::upKey));
    EXPECT_TRUE (keyDown (K::upKey, juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (processor.getParameterValue (ParameterIds::bpm), 135.0f);

    // the pattern display: the arrows change the slot, Enter names it, Escape gives the keys back
    ASSERT_TRUE (focus (regionOf (PanelRegion::patternDisplay)));
    EXPECT_TRUE (keyDown (K::upKey));
    EXPECT_EQ (processor.getSelectedPattern(), 1);
    // Going back down matters for what follows: the long line with step 20 is in slot 0.
    EXPECT_TRUE (keyDown (K::downKey));
    EXPECT_EQ (processor.getSelectedPattern(), 0);
    EXPECT_TRUE (keyDown (K::returnKey));
    EXPECT_EQ (focused(), &panel.textEntry);
    keyDown (K::escapeKey);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20); // the field hears its Escape by a message
    EXPECT_EQ (focused(), &regionOf (PanelRegion::patternDisplay));

    // a step cell: the cursor is there; the note keys, A, S, G and R edit it, the arrows move along the line
    auto& cell = regionOf (PanelRegion::stepNote, 20);
    ASSERT_TRUE (focus (cell));
    // Giving a cell the focus moves the grid's cursor with it. Step 20 is on page 1, which holds
    // steps 16 to 31.
    EXPECT_EQ (panel.grid.cursorStep, 20);
    EXPECT_EQ (panel.grid.page, 1);
    const auto note = stepOf (20).note;
    EXPECT_TRUE (keyDown (K::upKey));
    // The edits to this step build on the stored note: 48 becomes 49 here, 50 on the wheel, and 49
    // again after the undo.
    EXPECT_EQ (stepOf (20).note, note + 1);
    EXPECT_TRUE (keyDown ('A'));
    EXPECT_TRUE (stepOf (20).accent);
    EXPECT_TRUE (keyDown ('G'));
    EXPECT_EQ (stepOf (20).gate, 2);
    EXPECT_TRUE (valueOf (cell).contains ("accent, gate 75%"));
    EXPECT_TRUE (keyDown (K::rightKey));
    // The arrow moves the focus itself, not just the grid's cursor, so a screen reader hears the
    // next cell.
    EXPECT_EQ (focused(), &regionOf (PanelRegion::stepNote, 21));
    EXPECT_TRUE (keyDown (K::leftKey, juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (focused(), &cell);
    // Shift keeps the step the cursor came from: moving from 21 to 20 selects both, with the lower
    // one as the start.
    EXPECT_EQ (panel.grid.selectionStart, 20);
    EXPECT_EQ (panel.grid.selectionEnd, 21);
    EXPECT_TRUE (keyDown (K::returnKey));
    EXPECT_TRUE (panel.toneWheel.isVisible());
    // Titles count steps from 1, so step 20 is "STEP 21".
    EXPECT_EQ (handlerOf (panel.toneWheel).getTitle(), "STEP 21");
    EXPECT_TRUE (keyDown (K::upKey)); // the wheel has the keys while it is open
    EXPECT_EQ (stepOf (20).note, note + 2);
    EXPECT_EQ (valueOf (panel.toneWheel), juce::String (noteName (note + 2)));
    // Asked for anew while the wheel is open, since the list is a snapshot and the wheel is in it
    // only as long as it is shown.
    const auto tree = handlerOf (panel).getChildren();
    EXPECT_EQ (&tree.back()->getComponent(), &panel.toneWheel) << "the open wheel is in the tree";
    EXPECT_TRUE (keyDown (K::returnKey));
    EXPECT_FALSE (panel.toneWheel.isVisible());
    EXPECT_EQ (focused(), &cell) << "the keys come back to the cell";

    // the panel's own keys still reach it from a focused control
    EXPECT_TRUE (keyDown ('z', juce::ModifierKeys::commandModifier));
    // Takes back the wheel's change alone, from note + 2 to note + 1, so the wheel's edit is an
    // undo step apart from the one made on the cell.
    EXPECT_EQ (stepOf (20).note, note + 1);
    EXPECT_TRUE (keyDown (K::pageUpKey));
    EXPECT_EQ (processor.getSelectedPattern(), 1);
    ASSERT_TRUE (focus (knobOf (ParameterIds::cutoff)));
    processor.takePreviewCommand();
    EXPECT_TRUE (keyDown (K::spaceKey));
    EXPECT_NE (processor.takePreviewCommand(), PreviewCommand::none) << "Space on a knob: the preview";

    // but the keys of the cursor's step never edit a step nobody sees while another control has them
    const auto before = current();
    for (const int code : {(int)'A', (int)'S', (int)'G', (int)'R', K::backspaceKey, K::returnKey})
    {
        // Six keys on two kinds of control, a knob and a button. The focus is asked for again
        // before each key, because the key before may have moved it.
        for (auto* control : {&knobOf (ParameterIds::cutoff), &regionOf (PanelRegion::copyButton)})
        {
            ASSERT_TRUE (focus (*control));
            // Whether the key was used is left open, as Enter may press the button. What counts is
            // that the pattern is unchanged and the wheel, which Enter opens from a cell, stays
            // closed.
            keyDown (code);
        }
    }
    EXPECT_EQ (current(), before);
    EXPECT_FALSE (panel.toneWheel.isVisible());
}

TEST_F (PanelAccess, TheFocusedControlIsMarked)
{
    // Painted from the panel with 2 pixels added on each side, so a mark drawn just outside the
    // control is caught too.
    const auto shot = [this] (juce::Component& c)
    { return panel.createComponentSnapshot (c.getBounds().expanded (2), false, 1.0f); };
    // Counts the pixels that differ. Both pictures are of the same control, so they are of equal
    // size.
    const auto differs = [] (const juce::Image& a, const juce::Image& b)
    {
        int changed = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                changed += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return changed;
    };
    for (auto* control :
         {&regionOf (PanelRegion::stepNote, 3), &regionOf (PanelRegion::clearButton), &knobOf (ParameterIds::drive)})
    {
        control->grabKeyboardFocus();
        ASSERT_TRUE (control->hasKeyboardFocus (false));
        // The marked picture has to be taken before the focus moves away. Comparing the same
        // control with and without the focus leaves the mark as the difference.
        const auto marked = shot (*control);
        panel.grabKeyboardFocus(); // the cursor stays where the focus put it
        // More than 100 changed pixels are asked for, so a few stray ones do not pass for a mark.
        EXPECT_GT (differs (marked, shot (*control)), 100) << control->getTitle();
    }
}
TEST_F (PanelAccess, TitlesAndValuesFollowTheLanguage)
{
    // The language outlasts this test, and other tests expect Dutch titles. The destructor sets it
    // back on every way out, also when the test ends early.
    struct BackToDutch
    {
        ~BackToDutch() { PanelLanguage::apply (Language::dutch); }
    } backToDutch;
    auto pattern = current();
    pattern.steps[4] = Step{39, false, true, false, 3};
    processor.setPattern (processor.getSelectedPattern(), pattern);

    const struct
    {
        juce::Component& control;
        const char* dutch;
        const char* english;
    } titles[] = {
        {regionOf (PanelRegion::prevButton), "Vorig patroon", "Previous pattern"},
        {regionOf (PanelRegion::patternDisplay), "Patroon", "Pattern"},
        {regionOf (PanelRegion::stepNote, 4), "Stap 5", "Step 5"},
        {regionOf (PanelRegion::clearButton), "CLEAR", "CLEAR"},
    };
    // English first and then Dutch, so the texts are seen to change in both directions. The
    // controls are the same throughout and no refresh is called: the handlers must look up their
    // texts when asked.
    for (const auto language : {Language::english, Language::dutch})
    {
        PanelLanguage::apply (language);
        const auto english = language == Language::english;
        SCOPED_TRACE (english ? "English" : "Dutch");
        for (const auto& t : titles)
            EXPECT_EQ (handlerOf (t.control).getTitle(), english ? t.english : t.dutch);
        // The same in both languages: note names and the words for accent and gate are not
        // translated.
        EXPECT_EQ (valueOf (regionOf (PanelRegion::stepNote, 4)), "D#2, accent, gate 100%");
        // The language is named outright, so the expected text does not depend on the setting
        // under test.
        EXPECT_EQ (handlerOf (regionOf (PanelRegion::stepNote, 4)).getHelp(),
                   tr (TextKey::accessStepKeys, language, {}));
        EXPECT_EQ (handlerOf (regionOf (PanelRegion::undoButton)).getHelp(), tr (TextKey::tipUndo, language, {}));
        EXPECT_EQ (handlerOf (knobOf (ParameterIds::decay)).getHelp(), tr (TextKey::tipDecayKnob, language, {}));
        // Fixed words as a last check: if the lookup gave one text for both languages, the
        // comparisons above would still pass, but this one would fail.
        EXPECT_TRUE (handlerOf (regionOf (PanelRegion::stepNote, 4)).getHelp().startsWith (english ? "Up" : "Omhoog"));
    }
}
} // namespace
