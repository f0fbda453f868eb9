/*
 * Puts a real panel on a real processor and checks its eight knobs, from placement and rotary
 * style to two-way binding, dragging and resetting, plus the panel's child order and starting
 * state. Mouse events are built by hand and given straight to the slider's handlers, so no window
 * is opened and no message loop runs. Whatever a gesture or a parameter change causes must
 * therefore be done by the time the call returns. One table holds the expected places and values,
 * and its rows pair with the panel's knobs by index.
 */
#include "editor/Blorva1Panel.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace blorva;

namespace
{
struct PanelKnobs : testing::Test
{
    // Order matters: members are built from the top down and destroyed in reverse, so JUCE's GUI
    // is up before the first component exists, and the panel goes before the processor whose
    // parameters it is bound to.
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    Blorva1Panel panel{processor};

    // getParameter gives null for an unknown id and the result is dereferenced here, so pass only
    // ids that exist.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor.getParameterTree().getParameter (id); }

    // Builds an event at the knob's centre plus the offset, while the recorded press position
    // stays at the centre. On an 84 by 84 knob, an offset of (0, -120) gives an event at (42, -78)
    // for a press at (42, 42). The last argument marks the mouse as dragged only when there is an
    // offset.
    static juce::MouseEvent pressOn (juce::Slider& knob, juce::ModifierKeys mods, int clicks,
                                     juce::Point<float> offset = {})
    {
        const juce::Point<float> centre{(float)knob.getWidth() * 0.5f, (float)knob.getHeight() * 0.5f};
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre + offset, mods, 1.0f, 0.0f,
                                 0.0f, 0.0f, 0.0f, &knob, &knob, now, centre, now, clicks, ! offset.isOrigin());
    }
};

struct KnobCase
{
    const char* id;
    juce::Rectangle<int> bounds;
    float defaultValue; // in the parameter's own units
    // Must differ from the default, or the reset checks would pass without a reset.
    float movedValue;
};

// Row i describes panel.knobs[i], so the rows must keep the panel's order.
const KnobCase knobCases[] = {
    {"tune", {536, 72, 84, 84}, 0.0f, 7.0f},       {"cutoff", {685, 72, 84, 84}, 0.35f, 0.9f},
    {"resonance", {833, 72, 84, 84}, 0.65f, 0.1f}, {"envmod", {980, 72, 84, 84}, 0.5f, 1.0f},
    {"decay", {1128, 72, 84, 84}, 0.4f, 0.05f},    {"accent", {1276, 72, 84, 84}, 0.6f, 0.2f},
    {"swing", {1081, 252, 62, 62}, 50.0f, 70.0f},  {"drive", {1455, 664, 65, 65}, 0.15f, 0.8f},
};

TEST_F (PanelKnobs, EachKnobIsARotaryBoundToItsParameterAtItsPlace)
{
    for (int i = 0; i < 8; ++i)
    {
        const auto& c = knobCases[i];
        SCOPED_TRACE (c.id);
        auto& knob = panel.knobs[(std::size_t)i];
        auto& param = parameter (c.id);

        EXPECT_EQ (panel.knobParameters[(std::size_t)i], &param);
        ASSERT_NE (panel.knobAttachments[(std::size_t)i], nullptr);
        EXPECT_EQ (knob.getBounds(), c.bounds);
        EXPECT_EQ (knob.getParentComponent(), &panel);
        EXPECT_TRUE (knob.isVisible());
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_TRUE (knob.isScrollWheelEnabled());

        // -135 to +135 degrees around twelve o'clock, stopping at the ends
        const auto rotary = knob.getRotaryParameters();
        // The remainder folds equal angles together: a start stored as 1.25 pi becomes 1.25 pi - 2
        // pi = -0.75 pi and still passes.
        EXPECT_NEAR (std::remainder (rotary.startAngleRadians, juce::MathConstants<float>::twoPi),
                     -0.75f * juce::MathConstants<float>::pi, 1.0e-5f);
        EXPECT_NEAR (rotary.endAngleRadians - rotary.startAngleRadians, 1.5f * juce::MathConstants<float>::pi, 1.0e-5f);
        EXPECT_TRUE (rotary.stopAtEnd);

        // the attachment carries the parameter's range and value both ways
        EXPECT_DOUBLE_EQ (knob.getMinimum(), param.getNormalisableRange().start);
        EXPECT_DOUBLE_EQ (knob.getMaximum(), param.getNormalisableRange().end);
        // setValueNotifyingHost takes a value from 0 to 1, hence the conversion from the
        // parameter's own units.
        param.setValueNotifyingHost (param.convertTo0to1 (c.movedValue));
        EXPECT_NEAR (knob.getValue(), c.movedValue, 1.0e-4);
        // The synchronous notification makes the slider's listeners run inside this call, so the
        // parameter can be read on the next line.
        knob.setValue (c.defaultValue, juce::sendNotificationSync);
        EXPECT_NEAR (param.convertFrom0to1 (param.getValue()), c.defaultValue, 1.0e-4);
    }
}

// 240 units of drag, up or to the right, cover the whole range.
TEST_F (PanelKnobs, DragsMoveTheParameterBy240UnitsForTheFullRange)
{
    struct DragCase
    {
        float start; // normalised
        float dx, dy;
        float expected;
    };
    // Screen y grows downwards, so a negative dy is an upward drag and raises the value. Both axes
    // add up: from 0.25, 30 right and 30 up make 60 units, 60 / 240 = 0.25, which ends at 0.5. The
    // 400 unit drags check that the value stops at 0 and 1.
    const DragCase cases[] = {
        {0.0f, 0.0f, -120.0f, 0.5f},  {0.0f, 60.0f, 0.0f, 0.25f}, {0.0f, 0.0f, -240.0f, 1.0f},
        {0.0f, 0.0f, -400.0f, 1.0f},  {0.5f, 0.0f, 60.0f, 0.25f}, {0.5f, 0.0f, 400.0f, 0.0f},
        {0.25f, 30.0f, -30.0f, 0.5f},
    };
    auto& knob = panel.knobs[2];
    auto& param = parameter ("resonance");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.start) + " by " + juce::String (c.dx) + ", " + juce::String (c.dy));
        // Set before the press, because the drag is measured from the value the knob has when the
        // button goes down.
        param.setValueNotifyingHost (c.start);
        const juce::ModifierKeys held (juce::ModifierKeys::leftButtonModifier);
        knob.mouseDown (pressOn (knob, held, 1));
        knob.mouseDrag (pressOn (knob, held, 1, {c.dx, c.dy}));
        knob.mouseUp (pressOn (knob, {}, 1, {c.dx, c.dy}));
        EXPECT_NEAR (param.getValue(), c.expected, 0.01f);
    }
}

TEST_F (PanelKnobs, UpperKnobBoundsFollowFromTheirCentres)
{
    for (int i = 0; i < PanelGeometry::upperKnobCount; ++i)
    {
        const auto& place = PanelGeometry::knobs[(std::size_t)i];
        SCOPED_TRACE (text (place.caption));
        // The whole-number corner is stored beside the centre, so changing one without the other
        // fails here.
        EXPECT_EQ (place.x, juce::roundToInt (place.centre.x - PanelGeometry::upperKnobHalfSize));
        EXPECT_EQ (place.y, juce::roundToInt (place.centre.y - PanelGeometry::upperKnobHalfSize));
        EXPECT_EQ (place.size, 84);
    }
}

TEST_F (PanelKnobs, DoubleClickAndAltClickReturnToTheParameterDefault)
{
    for (int i = 0; i < 8; ++i)
    {
        const auto& c = knobCases[i];
        SCOPED_TRACE (c.id);
        auto& knob = panel.knobs[(std::size_t)i];
        auto& param = parameter (c.id);
        EXPECT_NEAR (knob.getDoubleClickReturnValue(), c.defaultValue, 1.0e-5);

        param.setValueNotifyingHost (param.convertTo0to1 (c.movedValue));
        // Calls the double-click handler alone, with no press before it, so only that handler can
        // have restored the default.
        knob.mouseDoubleClick (pressOn (knob, {}, 2));
        EXPECT_NEAR (param.convertFrom0to1 (param.getValue()), c.defaultValue, 1.0e-4);

        // Moved away again: the double click has just restored the default, and an Alt-click that
        // did nothing would otherwise pass.
        param.setValueNotifyingHost (param.convertTo0to1 (c.movedValue));
        const auto altClick = pressOn (
            knob, juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier), 1);
        knob.mouseDown (altClick);
        knob.mouseUp (altClick);
        EXPECT_NEAR (param.convertFrom0to1 (param.getValue()), c.defaultValue, 1.0e-4);
    }
}

TEST_F (PanelKnobs, ChildrenAreTheKnobsThenThePaintedControlsThenTheHiddenTextFieldThenTheHiddenToneWheel)
{
    const auto controls = (int)panel.access.regions.size();
    // Ten is the eight knobs plus the text field and the tone wheel. With 20 painted controls, the
    // field would be child 28 and the wheel child 29. JUCE draws later children in front, so this
    // order also decides what covers what.
    ASSERT_EQ (panel.getNumChildComponents(), 10 + controls);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (panel.getChildComponent (i), &panel.knobs[(std::size_t)i]);
    for (int i = 0; i < controls; ++i)
        EXPECT_EQ (panel.getChildComponent (8 + i), panel.access.regions[(std::size_t)i].get());
    EXPECT_EQ (panel.getChildComponent (8 + controls), &panel.textEntry);
    EXPECT_EQ (panel.getChildComponent (9 + controls), &panel.toneWheel);
    EXPECT_FALSE (panel.textEntry.isVisible());
    EXPECT_FALSE (panel.toneWheel.isVisible());
    EXPECT_EQ (panel.toneWheel.getWidth(), 340);
    EXPECT_EQ (panel.toneWheel.getHeight(), 404);

    // the look is installed once on the panel and inherited by every child
    EXPECT_EQ (&panel.getLookAndFeel(), &panel.look);
    EXPECT_EQ (&panel.knobs[3].getLookAndFeel(), &panel.look);
    EXPECT_EQ (&panel.textEntry.getLookAndFeel(), &panel.look);
    EXPECT_TRUE (panel.isOpaque());
    EXPECT_TRUE (panel.getWantsKeyboardFocus());
}

TEST_F (PanelKnobs, StartsWithTheInitialPanelState)
{
    EXPECT_EQ (panel.textEntry.mode, InlineTextEntry::Mode::none);
    EXPECT_EQ (panel.toneWheelStep, -1);
    EXPECT_EQ (panel.grid.selectionStart, -1);
    EXPECT_EQ (panel.grid.selectionEnd, -1);
    EXPECT_EQ (panel.lastRefresh.step, -1);
    EXPECT_NE (panel.rngState, 0u);
    EXPECT_FLOAT_EQ (panel.animation.lcdFlicker, 0.02f);
    for (const auto slot : panel.animation.cutoffTrail)
        EXPECT_FLOAT_EQ (slot, -1.0f);
    EXPECT_FALSE (panel.pointer.dropHighlight);
}
} // namespace
