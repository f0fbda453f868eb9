/*
 * Tests the tone wheel on its own, without a panel. Mouse, key and scroll events are handed
 * straight to its handlers, and the fixture's callbacks note what the wheel asks for. The wheel
 * reports a wanted note, a rest toggle or a close and leaves its own note field alone, so the
 * tests set that field before an event and read the recorder after it. Geometry, hover state and
 * painting are checked directly on the component.
 */
#include "editor/ToneWheel.h"

#include "SyntheticInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace blorva;

using namespace SyntheticInput;

namespace
{
// The optional keeps "no callback" apart from a reported note, and the counters would show a
// callback that fired twice.
struct Recorded
{
    std::optional<int> note;
    int rests = 0;
    int closes = 0;
};

struct ToneWheelFixture : testing::Test
{
    // Declared before the wheel because members are built in order and destroyed in reverse, which
    // keeps JUCE's GUI set up for the component's whole life. The member shares the namespace's
    // name, but a name before :: is looked up among namespaces and types, so juce::Point still
    // resolves.
    juce::ScopedJuceInitialiser_GUI juce;
    ToneWheel wheel;
    Recorded recorded;

    ToneWheelFixture()
    {
        wheel.onNote = [this] (int n) { recorded.note = n; };
        wheel.onRest = [this] { ++recorded.rests; };
        wheel.onClose = [this] { ++recorded.closes; };
    }

    // A point at the given distance from the centre, at the given clock angle in degrees.
    static juce::Point<float> polar (float radius, float degrees)
    {
        const auto a = juce::degreesToRadians (degrees);
        return {ToneWheel::centreX + radius * std::sin (a), ToneWheel::centreY - radius * std::cos (a)};
    }

    void press (juce::Point<float> p) { wheel.mouseDown (mouseAt (wheel, p, leftButton())); }
};

TEST_F (ToneWheelFixture, PitchClassFollowsTheClockFace)
{
    // Segments are centred on multiples of 30 degrees and reach 15 to either side. The probes stay
    // 0.1 off the borders so that float rounding can't decide a case, and 345.1 wraps round to
    // index 0.
    const struct
    {
        float degrees;
        int index;
    } cases[] = {{0.0f, 0}, {14.9f, 0}, {15.1f, 1}, {90.0f, 3}, {180.0f, 6}, {270.0f, 9}, {344.9f, 11}, {345.1f, 0}};
    for (const auto& c : cases)
    {
        const auto p = polar (110.0f, c.degrees);
        EXPECT_EQ (ToneWheel::noteIndexAt (p.x, p.y), c.index) << c.degrees << " degrees";
    }
}

TEST_F (ToneWheelFixture, PressesByRegion)
{
    // start note, point pressed, expected note (-1: no note callback), rest toggles, closes
    const struct
    {
        // The ring swaps the pitch class within the current octave: 40 lies in the octave from 36,
        // so C gives 36. The hub moves by 1 and the OCT keys by 12, limited to 24..84, so 30 - 12
        // = 18 becomes 24. At a limit the callback still fires with the unchanged note.
        int start;
        juce::Point<float> point;
        int note;
        int rests;
        int closes;
        const char* what;
    } cases[] = {
        {36, polar (110.0f, 270.0f), 45, 0, 0, "A on the ring keeps the octave of C2"},
        {84, polar (110.0f, 30.0f), 84, 0, 0, "ring above C at the top note is clamped"},
        {40, polar (110.0f, 0.0f), 36, 0, 0, "C on the ring from E2"},
        {40, polar (30.0f, 0.0f), 41, 0, 0, "upper hub half raises"},
        {40, polar (30.0f, 180.0f), 39, 0, 0, "lower hub half lowers"},
        {84, polar (30.0f, 0.0f), 84, 0, 0, "hub stops at 84"},
        {24, polar (30.0f, 180.0f), 24, 0, 0, "hub stops at 24"},
        {50, {80.0f, 357.0f}, 38, 0, 0, "OCT -"},
        {50, {260.0f, 357.0f}, 62, 0, 0, "OCT +"},
        {30, {80.0f, 357.0f}, 24, 0, 0, "OCT - clamps"},
        {80, {260.0f, 357.0f}, 84, 0, 0, "OCT + clamps"},
        {50, {170.0f, 357.0f}, -1, 1, 0, "REST key"},
        {50, polar (163.0f, 45.0f), -1, 0, 1, "rim closes"},
        {50, polar (65.0f, 90.0f), -1, 0, 0, "between hub and ring"},
        {50, polar (156.0f, 90.0f), -1, 0, 0, "between ring and rim"},
        {50, {125.0f, 357.0f}, -1, 0, 0, "gap between two keys"},
    };
    for (const auto& c : cases)
    {
        // Without the reset, a note from an earlier row would remain and the rows expecting -1
        // would fail.
        recorded = {};
        wheel.note = c.start;
        press (c.point);
        EXPECT_EQ (recorded.note.value_or (-1), c.note) << c.what;
        EXPECT_EQ (recorded.rests, c.rests) << c.what;
        EXPECT_EQ (recorded.closes, c.closes) << c.what;
    }
}

TEST_F (ToneWheelFixture, TakesTheMouseOnlyOnTheDiscAndThePlate)
{
    // All five points lie inside the 340 by 404 bounds, so the shape decides. (170, 4) is 164 from
    // the centre and still on the disc, while (2, 2) is about 236 away; where hitTest is false,
    // JUCE offers the mouse to whatever lies behind.
    EXPECT_TRUE (wheel.hitTest (170, 168));
    EXPECT_TRUE (wheel.hitTest (170, 168 - 164));
    EXPECT_TRUE (wheel.hitTest (35, 390)); // plate corner, outside the disc
    EXPECT_FALSE (wheel.hitTest (2, 2));
    EXPECT_FALSE (wheel.hitTest (335, 398));
}

TEST_F (ToneWheelFixture, UnsetCallbacksDoNothing)
{
    ToneWheel bare;
    bare.mouseDown (mouseAt (bare, polar (30.0f, 0.0f), leftButton()));
    bare.mouseDown (mouseAt (bare, {170.0f, 357.0f}, leftButton()));
    bare.mouseDown (mouseAt (bare, polar (163.0f, 45.0f), leftButton()));
    EXPECT_TRUE (bare.keyPressed (key (juce::KeyPress::escapeKey)));
    // The hub press asked for 37, but with no callback to store it the note keeps its default of
    // 36.
    EXPECT_EQ (bare.note, 36);
}

TEST_F (ToneWheelFixture, KeysAndWheel)
{
    using K = juce::KeyPress;
    using M = juce::ModifierKeys;
    // Shift turns a semitone into an octave, 50 to 62 or 38. Ctrl and Alt with the arrows, and
    // modified Return or Escape, are refused; returning false lets JUCE pass the key on to the
    // parent.
    const struct
    {
        int code;
        int mods;
        bool handled;
        int note;
        int closes;
    } cases[] = {
        {K::upKey, 0, true, 51, 0},
        {K::downKey, 0, true, 49, 0},
        {K::upKey, M::shiftModifier, true, 62, 0},
        {K::downKey, M::shiftModifier, true, 38, 0},
        {K::upKey, M::ctrlModifier, false, -1, 0},
        {K::downKey, M::altModifier, false, -1, 0},
        {K::escapeKey, 0, true, -1, 1},
        {K::returnKey, 0, true, -1, 1},
        {K::returnKey, M::shiftModifier, false, -1, 0},
        {K::escapeKey, M::ctrlModifier, false, -1, 0},
        {'x', 0, false, -1, 0},
    };
    for (const auto& c : cases)
    {
        recorded = {};
        wheel.note = 50;
        EXPECT_EQ (wheel.keyPressed (key (c.code, c.mods)), c.handled) << c.code << "/" << c.mods;
        EXPECT_EQ (recorded.note.value_or (-1), c.note) << c.code << "/" << c.mods;
        EXPECT_EQ (recorded.closes, c.closes) << c.code << "/" << c.mods;
    }

    // A small delta of 0.2 already moves a whole semitone, and zero reports nothing. At 84 and 24
    // the callback repeats the limit.
    const struct
    {
        float delta;
        int start;
        int note;
    } wheelCases[] = {{0.2f, 50, 51}, {-0.2f, 50, 49}, {0.0f, 50, -1}, {1.0f, 84, 84}, {-1.0f, 24, 24}};
    for (const auto& c : wheelCases)
    {
        recorded = {};
        wheel.note = c.start;
        wheel.mouseWheelMove (mouseAt (wheel, {170.0f, 168.0f}), wheelBy (c.delta));
        EXPECT_EQ (recorded.note.value_or (-1), c.note) << c.delta;
    }
}

TEST_F (ToneWheelFixture, HoverTracksRingHubAndKeys)
{
    const struct
    {
        juce::Point<float> point;
        // For ring and button -1 means none, but the hub uses 0 for none because -1 is its lower
        // half. Each move must also clear what the previous row set.
        int ring, hub, button;
    } cases[] = {
        {polar (110.0f, 60.0f), 2, 0, -1}, {polar (30.0f, 0.0f), -1, 1, -1}, {polar (30.0f, 180.0f), -1, -1, -1},
        {{260.0f, 357.0f}, -1, 0, 2},      {polar (65.0f, 0.0f), -1, 0, -1},
    };
    for (const auto& c : cases)
    {
        wheel.mouseMove (mouseAt (wheel, c.point));
        EXPECT_EQ (wheel.ringHover, c.ring);
        EXPECT_EQ (wheel.hubHover, c.hub);
        EXPECT_EQ (wheel.buttonHover, c.button);
    }
    // Sets a hover first so that the exit has something to clear.
    wheel.mouseMove (mouseAt (wheel, polar (110.0f, 60.0f)));
    wheel.mouseExit (mouseAt (wheel, {0.0f, 0.0f}));
    EXPECT_EQ (wheel.ringHover, -1);
    EXPECT_EQ (wheel.hubHover, 0);
    EXPECT_EQ (wheel.buttonHover, -1);
}

TEST_F (ToneWheelFixture, ChosenNoteIsPaintedRedAndRestShowsNone)
{
    // The chosen pitch class is filled in the selection red; on a rest no segment is.
    const auto redAt = [this] (int note, bool rest, int pitchClass)
    {
        wheel.note = note;
        wheel.rest = rest;
        // Paints into an image without a window, and at scale 1 wheel coordinates are pixel
        // coordinates. An exact colour match needs a pixel in the solid fill, not on a blended
        // edge; pitch class 9 is read near (75, 168).
        auto image = wheel.createComponentSnapshot (wheel.getLocalBounds(), true, 1.0f);
        const auto p = polar (95.0f, (float)pitchClass * 30.0f);
        return image.getPixelAt ((int)p.x, (int)p.y) == juce::Colour (0xffd8261a);
    };
    // 45 is 3 * 12 + 9, so segment 9 is red and segment 0 is not; the same note as a rest leaves
    // segment 9 unfilled.
    EXPECT_TRUE (redAt (45, false, 9));
    EXPECT_FALSE (redAt (45, false, 0));
    EXPECT_FALSE (redAt (45, true, 9));
}
} // namespace
