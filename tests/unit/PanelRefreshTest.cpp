/*
 * Checks which parts of the panel a refresh asks to repaint after a given change. A recorder
 * installed as the panel's cached image catches the requests: a test changes the published state,
 * a parameter or the pattern, calls tick() and reads what was recorded. Because tick() empties the
 * recorder first, the answers describe the last refresh alone, so several tests spend an extra
 * tick on absorbing a whole repaint before they look for a smaller one. One test compares pixels
 * instead, setting a picture patched only in the requested areas against a full paint.
 */
#include "ImageDifference.h"
#include "OnDesktop.h"
#include "StagedPublishedState.h"
#include "SyntheticInput.h"
#include "editor/Blorva1Panel.h"
#include "editor/ControlPainting.h"
#include "engine/ParameterTable.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace blorva;

namespace
{
// Sits in the panel's repaint path and records every area the panel asks to repaint.
struct RepaintRecorder final : juce::CachedComponentImage
{
    // In panel coordinates and in the order of the requests. Repaints of child components arrive
    // here too, converted by JUCE on their way up.
    std::vector<juce::Rectangle<int>> areas;
    // Counts repaint() calls without an area; a rectangle as large as the panel would land in
    // areas instead.
    int wholeRepaints = 0;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++wholeRepaints;
        // False tells JUCE to stop here, so the request does not travel on to a parent or a
        // window.
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return false;
    }
    void releaseResources() override {}
};

// These have to match the requested rectangles to the pixel, because repainted() compares for
// equality.
const juce::Rectangle<int> clearArea{1283, 259, 80, 52};
const juce::Rectangle<int> patternDisplayArea{138, 252, 178, 62};
const juce::Rectangle<int> tempoDisplayArea{764, 666, 178, 62};
const juce::Rectangle<int> randomArea{565, 666, 170, 68};
const juce::Rectangle<int> trailArea{667, 55, 120, 120};
const juce::Rectangle<int> peakLedArea{357, 677, 40, 40};

// Grows the cell by 2 on each side and rounds outwards to whole pixels. The column counts within
// one page, 0 to 15, and is not range-checked.
juce::Rectangle<int> columnArea (int column)
{
    return PanelGeometry::StepCell::column.atColumn (PanelGeometry::stepColumnCentres[(size_t)column])
        .toFloat()
        .expanded (2.0f)
        .getSmallestIntegerContainer();
}

// The order of the members matters: JUCE is initialised before the processor and shut down after
// it, and the published reference needs a constructed processor.
struct PanelRefresh : testing::Test
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    std::unique_ptr<Blorva1Panel> panel;
    // Not owned. The panel owns the recorder once it is its cached image, so this pointer is good
    // only between SetUp and TearDown.
    RepaintRecorder* recorder = nullptr;
    PublishedState& published = stagedPublishedState (processor);

    void SetUp() override
    {
        panel = std::make_unique<Blorva1Panel> (processor);
        panel->setBounds (0, 0, 1600, 800);
        // JUCE drops the repaint requests of an invisible component, so without this the recorder
        // would stay empty.
        panel->setVisible (true);
        auto owned = std::make_unique<RepaintRecorder>();
        recorder = owned.get();
        panel->setCachedComponentImage (owned.release());
        tick(); // the first tick always repaints everything: there is no signature yet
    }

    void TearDown() override
    {
        // This deletes the recorder, so no tick() may follow.
        panel->setCachedComponentImage (nullptr);
        panel.reset();
    }

    void tick()
    {
        recorder->areas.clear();
        recorder->wholeRepaints = 0;
        panel->refresh();
    }

    // Matches one requested area exactly: a larger area around it, or a whole repaint, does not
    // count.
    bool repainted (juce::Rectangle<int> area) const
    {
        return std::find (recorder->areas.begin(), recorder->areas.end(), area) != recorder->areas.end();
    }

    bool repaintedWhole() const { return recorder->wholeRepaints > 0; }
    // Any overlap is enough, which makes this the strict check when a test expects false.
    bool repaintedWithin (juce::Rectangle<int> area) const
    {
        return std::any_of (recorder->areas.begin(), recorder->areas.end(),
                            [area] (auto r) { return area.intersects (r); });
    }
    // some repainted area covers it
    bool repaintedOver (juce::Rectangle<int> area) const
    {
        // A single area has to contain it; two areas that cover it only together do not count.
        // That is how a test can tell joined columns from separate ones.
        return std::any_of (recorder->areas.begin(), recorder->areas.end(),
                            [area] (auto r) { return r.contains (area); });
    }

    void storePattern (const Pattern& pattern) { processor.setPattern (processor.getSelectedPattern(), pattern); }

    // Returns a changed copy that still has to be stored. Steps beyond the new length keep their
    // contents.
    Pattern patternOfLength (int length)
    {
        auto pattern = processor.getPattern (processor.getSelectedPattern());
        pattern.length = length;
        return pattern;
    }
};
} // namespace

TEST_F (PanelRefresh, APanelAtRestRepaintsNothing)
{
    for (int i = 0; i < 3; ++i)
    {
        tick();
        EXPECT_FALSE (repaintedWhole());
        EXPECT_TRUE (recorder->areas.empty()) << "tick " << i + 1;
    }
    EXPECT_TRUE (panel->isAtRest());
    // No tick runs between this and the next check, so isAtRest() has to notice the playing
    // preview by itself.
    published.previewPlaying = true;
    EXPECT_FALSE (panel->isAtRest());
    published.previewPlaying = false;
}

TEST_F (PanelRefresh, WhilePlayingTheDisplaysRepaintWhenTheirTextChangesAndTheBeatLampByItself)
{
    published.previewPlaying = true;
    published.currentNote = 40;
    published.beatPosition = 0.2;
    // Absorbs the repaint caused by starting to play, so that the rows below see only their own
    // change.
    tick();
    const auto lamp = PanelGeometry::beatLampHalo.toFloat().expanded (1.0f).getSmallestIntegerContainer();

    // Each row is compared with the one before it, so the order counts: the third row keeps beat
    // 0.25 and changes only the note, from 40 to 43.
    const struct
    {
        const char* what;
        int note;
        double beat;
        bool displays, lamp;
    } ticks[] = {
        {"nothing moved", 40, 0.2, false, false},
        {"the beat lamp dims", 40, 0.25, false, true},
        {"a new note", 43, 0.25, true, false},
        {"a new beat lights the lamp", 43, 1.01, false, true},
    };
    for (const auto& t : ticks)
    {
        published.currentNote = t.note;
        published.beatPosition = t.beat;
        // Taken before the tick, because a tick that changes a display's text may draw a new
        // flicker value.
        const auto flicker = panel->animation.lcdFlicker;
        tick();
        EXPECT_EQ (repainted (patternDisplayArea) && repainted (tempoDisplayArea), t.displays) << t.what;
        EXPECT_EQ (repainted (lamp), t.lamp) << t.what;
        if (! t.displays)
        {
            EXPECT_EQ (panel->animation.lcdFlicker, flicker)
                << t.what << ": a part of a display keeps the glass's flicker";
        }
    }
    published.previewPlaying = false;
    published.currentNote = -1;
}

TEST_F (PanelRefresh, StepLedFadesByThe072FactorAndGoesOutOnTheTwelfthTick)
{
    // Powers of 0.72, rounded: 0.72 * 0.72 = 0.518, and so on. The eleventh, about 0.027, is still
    // shown; the twelfth would be about 0.019 but has to be exactly 0, so the cut-off lies between
    // the two.
    const float expected[] = {0.72f, 0.52f, 0.37f, 0.27f, 0.19f, 0.14f, 0.10f, 0.07f, 0.05f, 0.04f, 0.03f, 0.0f};
    panel->animation.stepFlash[5] = 1.0f;
    for (int t = 0; t < 12; ++t)
    {
        tick();
        EXPECT_NEAR (panel->animation.stepFlash[5], expected[t], 0.006f) << "tick " << t + 1;
        // This includes the twelfth tick: the column needs one more repaint to be drawn dark.
        EXPECT_TRUE (repainted (columnArea (5))) << "tick " << t + 1;
        // Asks for containment, so an area that merely reaches over a neighbour's edge is allowed.
        EXPECT_FALSE (repaintedOver (columnArea (4)) || repaintedOver (columnArea (6))) << "only the fading column";
    }
    EXPECT_EQ (panel->animation.stepFlash[5], 0.0f);
    tick();
    EXPECT_TRUE (recorder->areas.empty()) << "a dark, stopped grid is left alone";
}

TEST_F (PanelRefresh, PlayingStepLightsAndTheGridRepaintsWhilePlaying)
{
    published.previewPlaying = true;
    published.currentStep = 3;
    tick();
    EXPECT_EQ (panel->animation.stepFlash[3], 1.0f);
    EXPECT_TRUE (repaintedOver (columnArea (3)));
    EXPECT_TRUE (repaintedWhole()) << "the play state changed";
    // The step is unchanged and its LED already at 1.0, so this second tick has nothing to draw in
    // the column.
    tick();
    EXPECT_FALSE (repaintedOver (columnArea (3))) << "a lit step that stays lit, without a slide, is left alone";
    EXPECT_FALSE (repaintedWhole());
    published.currentStep = 4;
    tick();
    // The union has to lie inside one area, so neighbouring columns that change together must be
    // asked for as one.
    EXPECT_TRUE (repaintedOver (columnArea (3).getUnion (columnArea (4)))) << "the old step fades, the new one lights";

    auto sliding = patternOfLength (16);
    sliding.steps[4].slide = true;
    storePattern (sliding);
    tick();
    // The first tick takes in the changed pattern, which repaints the whole panel; this second one
    // shows what the sliding step asks for by itself.
    tick();
    EXPECT_TRUE (repaintedOver (ControlPainting::columnDrawnArea (4).getSmallestIntegerContainer()))
        << "a playing slide's bead runs into the next column";

    // The current step stays at 4 on purpose: once stopped it must no longer hold the LED, which
    // drops from 1.0 to 0.72 in one tick.
    published.previewPlaying = false;
    tick();
    EXPECT_TRUE (repaintedWhole());
    EXPECT_NEAR (panel->animation.stepFlash[4], 0.72f, 1e-6f) << "step -1 while stopped: the LED fades";
}

// The counterpart of joining neighbours: going from step 15 to step 0 changes the two outer
// columns, and one area around both would cover the whole grid.
TEST_F (PanelRefresh, TheColumnsAtBothEndsRepaintApartWhenThePatternStartsOver)
{
    published.previewPlaying = true;
    published.currentStep = 15;
    tick();
    published.currentStep = 0;
    tick();
    EXPECT_TRUE (repaintedWithin (columnArea (0)) && repaintedWithin (columnArea (15)));
    // Checks columns 2 to 13, leaving out the direct neighbours of the two that changed.
    for (int column = 2; column < 14; ++column)
        EXPECT_FALSE (repaintedWithin (columnArea (column))) << "column " << column + 1 << " did not change";
    published.previewPlaying = false;
}

TEST_F (PanelRefresh, TheStepLedsFollowTheSongWhileThePatternsFollowTheHost)
{
    // The LED is lit when the preview plays, or when the host plays and the patterns follow it;
    // either host flag alone is not enough.
    const struct
    {
        const char* what;
        bool preview, hostPlaying, following;
        bool lit;
    } cases[] = {
        {"the preview", true, false, false, true},
        {"the song, the patterns following the host", false, true, true, true},
        {"the song, the track's MIDI playing the voice", false, true, false, false},
        {"following, the host stopped", false, false, true, false},
    };
    for (const auto& c : cases)
    {
        // Without this, the light of the row before would fade to 0.72 and spoil the rows that
        // expect 0.
        panel->animation.stepFlash = {};
        published.previewPlaying = c.preview;
        published.hostPlaying = c.hostPlaying;
        published.followingHost = c.following;
        published.currentStep = 6;
        tick();
        EXPECT_EQ (panel->animation.stepFlash[6], c.lit ? 1.0f : 0.0f) << c.what;
    }
    published.previewPlaying = false;
    published.hostPlaying = false;
    published.followingHost = false;
    published.currentStep = -1;
}

TEST_F (PanelRefresh, DeadlinesEndTheStatusMessageAndTheClearConfirmation)
{
    const auto now = juce::Time::getMillisecondCounter();
    // The message gets its own deadline here, which must still lie ahead at the next tick.
    panel->showStatus ("NO EMPTY PATTERN");
    panel->clearConfirm.armed = true;
    panel->clearConfirm.deadline = now + 2500;
    tick();
    EXPECT_EQ (panel->status.text, "NO EMPTY PATTERN");
    EXPECT_TRUE (panel->clearConfirm.armed);
    EXPECT_FALSE (repainted (clearArea));

    // Moving both deadlines 1 ms into the past makes them expire at the next tick without any
    // waiting.
    panel->status.deadline = juce::Time::getMillisecondCounter() - 1;
    panel->clearConfirm.deadline = juce::Time::getMillisecondCounter() - 1;
    tick();
    EXPECT_TRUE (panel->status.text.isEmpty());
    EXPECT_FALSE (panel->clearConfirm.armed);
    EXPECT_TRUE (repainted (clearArea));
    EXPECT_TRUE (repainted (patternDisplayArea));
}

TEST_F (PanelRefresh, RandomAndPressFlashesRepaintTheirKeyWhenTheyEnd)
{
    // The flash counts are in ticks: 2 becomes 1 without a repaint, then 0, and only reaching 0
    // repaints the key.
    panel->animation.randomFlash = 2;
    panel->animation.keyFlashArea = {1283.0f, 259.0f, 79.8f, 52.0f};
    panel->animation.keyFlashCount = 2;
    tick();
    EXPECT_FALSE (repainted (randomArea));
    EXPECT_TRUE (recorder->areas.empty()) << "nothing ended yet";
    tick();
    EXPECT_EQ (panel->animation.randomFlash, 0);
    EXPECT_EQ (panel->animation.keyFlashCount, 0);
    EXPECT_TRUE (repainted (randomArea));
    // The left edge is 1283 - 2 = 1281 and the right edge 1283 + 79.8 + 2 = 1364.8, rounded up to
    // 1365, which gives a width of 84. The height is 52 + 4 = 56.
    EXPECT_TRUE (repainted ({1281, 257, 84, 56})) << "the pressed key grown by 2 and rounded";
}

TEST_F (PanelRefresh, FlickerStaysInItsRange)
{
    // Both start outside the expected range on the far side, so the first value read replaces
    // them.
    auto lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 3000; ++i)
    {
        panel->grid.cursorStep = i % 16; // the display's read-out changes: the glass flickers anew
        panel->refresh();
        lowest = std::min (lowest, panel->animation.lcdFlicker);
        highest = std::max (highest, panel->animation.lcdFlicker);
    }
    EXPECT_GE (lowest, 0.015f);
    EXPECT_LT (highest, 0.05f);
    // A constant value inside the range would pass the two checks above; this one makes it fail.
    EXPECT_GT (highest - lowest, 0.01f) << "the flicker varies";
}

TEST_F (PanelRefresh, GridFollowsAPlayingLongPatternAndReturnsToPageOneWhenItShrinks)
{
    storePattern (patternOfLength (32));
    published.previewPlaying = true;
    tick();
    // The page is the step divided by 16: step 15 is on page 0, steps 16 to 31 are on page 1. Only
    // a step that turns the page repaints the whole panel.
    const struct
    {
        int step;
        int page;
        bool whole;
    } playing[] = {{15, 0, false}, {16, 1, true}, {17, 1, false}, {31, 1, false}, {0, 0, true}};
    for (const auto& c : playing)
    {
        published.currentStep = c.step;
        tick();
        EXPECT_EQ (panel->grid.page, c.page) << "step " << c.step;
        EXPECT_EQ (repaintedWhole(), c.whole) << "step " << c.step;
    }

    published.previewPlaying = false;
    tick();
    // Set directly, as a user's choice would be. With playback stopped, no step may pull the page
    // back.
    panel->grid.page = 1;
    tick();
    EXPECT_EQ (panel->grid.page, 1) << "a stopped 32-step pattern keeps the page the user chose";
    // Page 1 would have no steps of a 16-step pattern to show, so the refresh has to return to
    // page 0.
    storePattern (patternOfLength (16));
    tick();
    EXPECT_EQ (panel->grid.page, 0);
    EXPECT_TRUE (repaintedWhole());
}

TEST_F (PanelRefresh, CutoffTrailEmptiesWithinSevenTicksOfSilence)
{
    published.ampLevel = 0.5f;
    for (int i = 0; i < 7; ++i)
    {
        published.filterPosition = 0.1f * (float)i;
        tick();
        EXPECT_TRUE (repaintedWithin (trailArea));
    }
    // The newest position comes first: the last tick stored 0.6 at index 0, and the first tick's
    // 0.0 has moved on to index 6.
    EXPECT_FLOAT_EQ (panel->animation.cutoffTrail[0], 0.6f);
    EXPECT_FLOAT_EQ (panel->animation.cutoffTrail[6], 0.0f);

    published.ampLevel = 0.003f; // not above the threshold
    // Each silent tick pushes one position out. Seven ticks empty the trail, and all seven repaint
    // because each still has something to remove.
    for (int i = 0; i < 7; ++i)
    {
        tick();
        EXPECT_TRUE (repaintedWithin (trailArea)) << "tick " << i + 1;
    }
    // Negative marks an empty place, since 0.0 is a real filter position.
    EXPECT_TRUE (std::all_of (panel->animation.cutoffTrail.begin(), panel->animation.cutoffTrail.end(),
                              [] (float v) { return v < 0.0f; }));
    tick();
    EXPECT_FALSE (repaintedWithin (trailArea));
}

// Every optimisation of the refresh is a bet that what it leaves out did not change: the picture from before
// a tick, repainted only where the tick asked, must be the picture a whole paint gives after it.
TEST_F (PanelRefresh, WhatATickRepaintsBringsTheLastPictureUpToDate)
{
    // Paints the panel over the existing picture, clipped to the areas, so pixels outside them
    // keep what earlier ticks left there.
    const auto paint = [this] (juce::Image& picture, const juce::RectangleList<int>& areas)
    {
        juce::Graphics g (picture);
        g.reduceClipRegion (areas);
        // as the editor says it before the panel paints
        panel->backgroundCache.expectScatteredClip (ScaledImageCache::isScattered (g));
        panel->paintEntireComponent (g, false);
    };
    const juce::Rectangle<int> everything{0, 0, 1600, 800};
    juce::Image picture (juce::Image::ARGB, 1600, 800, true, juce::SoftwareImageType());

    // Step 6 slides into a sounding step 7, so the run also passes through a slide that reaches
    // into the next column.
    auto sliding = patternOfLength (16);
    sliding.steps[6].slide = true;
    sliding.steps[7].rest = false;
    storePattern (sliding);
    published.previewPlaying = true;
    published.ampLevel = 0.5f;
    for (int t = 0; t < 60; ++t)
    {
        // a step every four ticks, the filter sweeping, the level and the beat moving, then silence
        const auto sounding = t < 40;
        published.ampLevel = sounding ? 0.5f : 0.0f;
        published.currentStep = (t / 4) % 16;
        published.currentNote = 36 + (t / 4) % 5;
        published.filterPosition = 0.2f + 0.03f * (float)(t % 11);
        published.outputPeak = sounding ? 0.1f + 0.02f * (float)(t % 7) : 0.0f;
        published.beatPosition = 0.25 * (double)t;
        // Stopping comes 8 ticks after the silence begins at tick 40, so the fading trail and peak
        // LED are compared while still playing.
        if (t == 48)
            published.previewPlaying = false;
        tick();
        // At tick 0 there is no earlier picture to build on, so everything is painted whatever was
        // asked for.
        if (t == 0 || repaintedWhole())
            paint (picture, everything);
        else
        {
            juce::RectangleList<int> areas;
            for (const auto& area : recorder->areas)
                areas.add (area);
            // If nothing was asked for, the old picture has to be right as it stands.
            if (! areas.isEmpty())
                paint (picture, areas);
        }
        // A deep copy is needed because JUCE images share their pixels when assigned. Painting
        // into the picture itself would repair areas the refresh had missed and hide them from
        // later ticks.
        auto whole = picture.createCopy();
        paint (whole, everything);
        ASSERT_LE (largestDifference (picture, whole, everything), 3)
            << "tick " << t << " (the clipped rasteriser rounds a few edges apart)";
    }
}

TEST_F (PanelRefresh, PeakLedRepaintsWhileLitAndOnceAfter)
{
    // The rows follow one another: going from 0.1 to 0.0 needs one repaint to draw the LED dark,
    // the next 0.0 needs none, and 0.0005 is too low to light it.
    const struct
    {
        float peak;
        bool repaint;
    } ticks[] = {{0.0f, false}, {0.2f, true}, {0.1f, true}, {0.0f, true}, {0.0f, false}, {0.0005f, false}};
    for (const auto& t : ticks)
    {
        published.outputPeak = t.peak;
        tick();
        EXPECT_EQ (repainted (peakLedArea), t.repaint) << t.peak;
        // The peak is taken over even when it is too low to cause a repaint.
        EXPECT_EQ (panel->animation.shownPeak, t.peak);
    }
}

TEST_F (PanelRefresh, WholePanelRepaintsOnlyWhenThePaintedStateChanges)
{
    struct Change
    {
        const char* what;
        std::function<void()> apply;
        bool whole;
    };
    // Changes one step of the selected pattern through a copy. The index may lie beyond the
    // pattern's length, as step 31 does below.
    const auto editStep = [this] (int index, const std::function<void (Step&)>& edit)
    {
        auto pattern = processor.getPattern (processor.getSelectedPattern());
        edit (pattern.steps[(size_t)index]);
        storePattern (pattern);
    };
    // The changes pile up, as nothing is undone between rows. Knob values expect false because a
    // knob repaints its own area, while a change to a step repaints the panel even when the step
    // is hidden.
    const Change changes[] = {
        {"bpm by a whole number", [this] { processor.setParameterValue (ParameterIds::bpm, 125.0f); }, true},
        {"cutoff knob, not hovered", [this] { processor.setParameterValue (ParameterIds::cutoff, 0.8f); }, false},
        {"resonance knob, not hovered", [this] { processor.setParameterValue (ParameterIds::resonance, 0.1f); }, false},
        {"host tempo below a tenth", [this] { published.hostBpm = published.hostBpm.load() + 0.04; }, false},
        {"host tempo by a tenth", [this] { published.hostBpm = published.hostBpm.load() + 0.1; }, true},
        {"host tempo validity", [this] { published.hostBpmValid = ! published.hostBpmValid.load(); }, true},
        {"swing", [this] { processor.setParameterValue (ParameterIds::swing, 60.0f); }, true},
        {"random style", [this] { processor.setSetting (SettingId::randomStyle, 3); }, true},
        {"dirt", [this] { processor.setParameterValue (ParameterIds::dirt, 1.0f); }, true},
        {"scale", [this] { processor.setParameterValue (ParameterIds::scale, 0.0f); }, true},
        {"a hidden step's note",
         [this]
         {
             auto pattern = patternOfLength (16);
             pattern.steps[30].note += 1;
             storePattern (pattern);
         },
         true},
        {"a step's rest", [&] { editStep (0, [] (Step& s) { s.rest = ! s.rest; }); }, true},
        {"a step's accent", [&] { editStep (5, [] (Step& s) { s.accent = ! s.accent; }); }, true},
        {"a step's slide", [&] { editStep (12, [] (Step& s) { s.slide = ! s.slide; }); }, true},
        {"a step's gate", [&] { editStep (31, [] (Step& s) { s.gate = (s.gate + 1) % 4; }); }, true},
        {"a note by an octave",
         [&] { editStep (7, [] (Step& s) { s.note = s.note > 60 ? s.note - 12 : s.note + 12; }); }, true},
        {"the pattern name",
         [this]
         {
             auto pattern = patternOfLength (16);
             setPatternName (pattern, "X|Y", 3);
             storePattern (pattern);
         },
         true},
        {"selected pattern", [this] { processor.setSelectedPattern (5); }, true},
        {"nothing", [] {}, false},
    };
    for (const auto& change : changes)
    {
        change.apply();
        tick();
        EXPECT_EQ (repaintedWhole(), change.whole) << change.what;
        // With no further change, a second whole repaint would mean that the refresh had not
        // remembered the new state.
        tick();
        EXPECT_FALSE (repaintedWhole()) << change.what << ", once only";
    }
}

TEST_F (PanelRefresh, OpenToneWheelFollowsItsStep)
{
    auto pattern = patternOfLength (16);
    pattern.steps[4].note = 50;
    pattern.steps[4].rest = false;
    storePattern (pattern);
    // Opens the wheel by hand, without a click; the refresh then copies the note and rest of this
    // step into it.
    panel->toneWheelStep = 4;
    panel->toneWheel.setVisible (true);
    tick();
    EXPECT_EQ (panel->toneWheel.note, 50);
    EXPECT_FALSE (panel->toneWheel.rest);

    pattern.steps[4].rest = true;
    pattern.steps[4].note = 41;
    storePattern (pattern);
    tick();
    EXPECT_EQ (panel->toneWheel.note, 41);
    EXPECT_TRUE (panel->toneWheel.rest);
}

namespace
{
// The panel in a window of its own, moved and clicked through its peer, so that the framework's mouse
// tracking (hover, drag) is the real one.
struct PanelRefreshWithPointer : PanelRefresh
{
    // Belongs to the panel's desktop window and is gone after removeFromDesktop().
    juce::ComponentPeer* peer = nullptr;

    void SetUp() override
    {
        PanelRefresh::SetUp();
        OnDesktop::ignoreXProtocolErrors();
        panel->addToDesktop (0);
        peer = panel->getPeer();
        ASSERT_NE (peer, nullptr);
        tick();
    }

    void TearDown() override
    {
        // Moves to a corner with no button held, which ends a drag a test may have left open while
        // the peer still exists.
        pointer ({5.0f, 5.0f}, {});
        panel->removeFromDesktop();
        PanelRefresh::TearDown();
    }

    // Press, drag and release are not separate calls: JUCE derives them from how the buttons and
    // the position differ from the previous event.
    void pointer (juce::Point<float> position, juce::ModifierKeys buttons)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    }
};
} // namespace

TEST_F (PanelRefreshWithPointer, AMovedKnobRepaintsItsCaptionAndRingWhileHoveredDraggedOrNot)
{
    auto& resonance = panel->knobs[2];
    const auto onKnob = resonance.getBounds().getCentre().toFloat();
    const auto belowKnob = onKnob + juce::Point<float> (0.0f, 150.0f); // a vertical drag soon leaves the knob
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto knobArea = ControlPainting::knobDrawnArea (2).getSmallestIntegerContainer();
    // Each call has to pass a value other than the current one, or there would be nothing to
    // repaint; the calls below use 0.2, 0.7, 0.2, 0.7 and 0.4.
    auto changeResonance = [this, knobArea] (float value)
    {
        processor.setParameterValue (ParameterIds::resonance, value);
        tick();
        EXPECT_FALSE (repaintedWhole()) << "a knob repaints its own caption and ring, not the panel";
        return repainted (knobArea);
    };

    const struct
    {
        const char* what;
        juce::Point<float> position;
        juce::ModifierKeys buttons;
    } pointers[] = {
        {"pressed on the knob", onKnob, left},
        {"dragged off the knob", belowKnob, left},
    };
    // Hovers first, so that the press that follows lands on a knob already under the pointer.
    pointer (onKnob, {});
    for (const auto& p : pointers)
    {
        pointer (p.position, p.buttons);
        tick();
        ASSERT_TRUE (resonance.isMouseOverOrDragging()) << p.what;
        EXPECT_TRUE (changeResonance (0.2f)) << p.what << ": the caption shows the value";
        EXPECT_TRUE (changeResonance (0.7f)) << p.what;
    }

    // The same position without the button is the release; only the next move takes the pointer
    // away.
    pointer (belowKnob, {});
    pointer ({300.0f, 200.0f}, {});
    tick();
    EXPECT_FALSE (resonance.isMouseOverOrDragging());
    EXPECT_TRUE (changeResonance (0.4f)) << "released and away: the ring still shows the value";
    tick();
    EXPECT_FALSE (repainted (knobArea)) << "a knob that stays put";
}

TEST_F (PanelRefresh, TheMidiBoxRepaintsWhenThePointerEntersOrLeavesIt)
{
    const juce::Rectangle<int> midiBox{1428, 65, 122, 97};
    // No tick is involved: mouseMove itself must ask for the repaint, so the recorder is cleared
    // by hand.
    auto moveTo = [this, &midiBox] (juce::Point<float> p)
    {
        recorder->areas.clear();
        panel->mouseMove (SyntheticInput::mouseAt (*panel, p));
        return repainted (midiBox);
    };
    // The box spans x 1428 to 1550 and y 65 to 162, with the right and bottom edges outside. So
    // 1549.9 is still in and 1550 is out, and only crossing the border repaints.
    const struct
    {
        juce::Point<float> point;
        bool repaints;
    } moves[] = {
        {{1400.0f, 100.0f}, false}, {{1428.0f, 65.0f}, true}, {{1500.0f, 120.0f}, false}, {{1549.9f, 161.9f}, false},
        {{1550.0f, 100.0f}, true},  {{1489.0f, 98.0f}, true}, {{1489.0f, 162.0f}, true},  {{1489.0f, 163.0f}, false},
    };
    for (const auto& m : moves)
        EXPECT_EQ (moveTo (m.point), m.repaints) << m.point.toString();

    // Enters the box again. The exit below reports a point still inside it, so leaving the panel
    // must count whatever the position says.
    moveTo ({1489.0f, 98.0f});
    recorder->areas.clear();
    panel->mouseExit (SyntheticInput::mouseAt (*panel, {1489.0f, 98.0f}));
    EXPECT_TRUE (repainted (midiBox)) << "leaving the panel from inside the box";
}
