// The state drawn over the panel photograph: the middle strip, the step grid and the bottom strip.
#include "editor/Blorva1Panel.h"
#include "editor/DisplayDrawing.h"
#include "editor/Fonts.h"
#include "editor/Palette.h"
#include "engine/ParameterTable.h"
#include "patterns/PatternNameText.h"
#include "patterns/PatternText.h"
#include "processor/PluginProcessor.h"

#include <cmath>

using DisplayDrawing::alphaByte;

namespace
{
const juce::Colour laneCaptionColour{0xffa39d92};

// A caption wider than its area is cut short with an ellipsis, because drawText is called with
// true as its last argument.
void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
{
    g.setColour (Palette::ink);
    g.setFont (panelFont (10.5f, true, 0.2f));
    g.drawText (text, area, juce::Justification::centred, true);
}

// The colour is left to the caller since it carries the key's state: dimmed for an undo or paste
// with nothing to work on, red for a clear key that waits for its second press.
void drawKeyCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Colour colour)
{
    g.setColour (colour);
    g.setFont (panelFont (11.5f, true, 0.12f));
    g.drawText (text, area, juce::Justification::centred, true);
}

// Pads on the left only, so 7 becomes "07" while 12 stays as it is.
juce::String twoDigits (int value) { return juce::String (value).paddedLeft ('0', 2); }

// Turns a pattern length into the index of the lit length key: 8 gives 0, 12 gives 1, 16 gives 2.
// Every other length, 32 among them, lights the last key.
int selectedLengthKey (int length) { return length == 8 ? 0 : length == 12 ? 1 : length == 16 ? 2 : 3; }

// A slide bar; when it leads into a sounding step, a link to the next column (with a running bead while
// the step plays) or, at the end of the pattern or page, a stub with an arrow head.
void paintSlide (juce::Graphics& g, const Pattern& pattern, int f, int column, bool playingHere, juce::int64 tickCount)
{
    auto cx = PanelGeometry::stepColumnCentres[(size_t)column];
    // At least 1, since the next line divides by it to find the following step.
    auto length = juce::jmax (1, (int)pattern.length);
    // The step after the last one is the first, as the pattern loops: with length 16, step index
    // 15 looks at index 0. A rest on either side leaves only the short grey bar.
    auto connected = ! pattern.steps[(size_t)f].rest && ! pattern.steps[(size_t)((f + 1) % length)].rest;
    g.setColour (connected ? Palette::signalRed : juce::Colour (0xff5a5752));
    g.fillRoundedRectangle (cx - 17.0f, 523.0f, 34.0f, 5.0f, 2.0f);
    if (! connected)
        return;

    // The link needs a neighbour on the same page. Column 15 of the first page of a 32-step
    // pattern has a next step, but it is drawn on the other page, so it gets the stub too.
    if (f < length - 1 && column < 15)
    {
        // The gap between the columns is bridged with 28 units left free on both sides, hence the
        // 56 in the width. The link is centred on 525.5, the same height as the middle of the bar.
        auto nx = PanelGeometry::stepColumnCentres[(size_t)column + 1];
        g.fillRect (cx + 28.0f, 524.25f, nx - cx - 56.0f, 2.5f);
        if (playingHere)
        {
            // The fraction of the scaled tick count is the bead's place on its run, so one run
            // takes about 11 ticks: tick 5 gives 0.45, and tick 12 gives 1.08 and so 0.08, just
            // after a new start. It stays a double until the whole part is gone, so that a large
            // count does not make the bead jerk.
            auto ticks = (double)tickCount * 0.09;
            auto phase = (float)(ticks - std::floor (ticks));
            // The run goes from the left end of this step's bar to the centre of the next column.
            auto x = (cx - 17.0f) + phase * (nx - (cx - 17.0f));
            g.setColour (Palette::glowRed.withAlpha (alphaByte (0.25f)));
            g.fillEllipse (x - 7.0f, 521.5f, 14.0f, 8.0f);
            g.setColour (juce::Colour (0xffffc2a8));
            g.fillEllipse (x - 2.5f, 524.0f, 5.0f, 3.0f);
        }
        return;
    }
    // The stub ends at cx + 40 and the arrow head begins at cx + 39, so they overlap by one unit
    // and no gap shows between them.
    g.fillRect (cx + 28.0f, 524.25f, 12.0f, 2.5f);
    juce::Path head;
    head.addTriangle (cx + 39.0f, 520.5f, cx + 39.0f, 530.5f, cx + 44.0f, 525.5f);
    g.fillPath (head);
}
} // namespace

void Blorva1Panel::paintMiddleStrip (juce::Graphics& g, int patternIndex, const Pattern& pattern)
{
    const juce::Rectangle<float> m (138.0f, 252.0f, 178.0f, 62.0f);
    auto& published = processor.engine.published;

    drawCaption (g, "PATTERN", {138.0f, 237.0f, 178.0f, 13.0f});
    drawCaption (g, "STEPS", {538.5f, 241.0f, 189.0f, 13.0f});
    drawCaption (g, "SCALE", {796.5f, 241.0f, 202.0f, 13.0f});

    drawGlowText (g, slotLabel (patternIndex), {m.getX() + 12.0f, m.getY() + 6.0f, 80.0f, 28.0f}, lcdFont (25.0f),
                  Palette::lcdRed, juce::Justification::centredLeft);

    // Note and play state are read once into locals, so the text and its colour below always
    // follow the same decision. A note shows only during playback; otherwise the read-out gives
    // the cursor step counted from 1, so index 0 reads "STEP 01".
    auto note = published.currentNote.load();
    auto playing = published.previewPlaying.load() || published.hostPlaying.load();
    auto readOut =
        (note >= 0 && playing) ? "NOTE " + juce::String (noteName (note)) : "STEP " + twoDigits (cursorStep + 1);
    drawGlowText (g, readOut, {m.getRight() - 84.0f, m.getY() + 10.0f, 72.0f, 14.0f}, lcdFont (11.0f),
                  (note >= 0 && playing) ? Palette::lcdRed : Palette::lcdDim, juce::Justification::centredRight);

    // One line serves two purposes: a status text takes the place of the pattern name for as long
    // as it is not empty.
    auto thirdLine = juce::Rectangle<float> (m.getX() + 12.0f, m.getY() + 36.0f, m.getWidth() - 24.0f, 18.0f);
    if (statusText.isNotEmpty())
        drawGlowText (g, statusText, thirdLine, lcdFont (13.0f), Palette::lcdRed, juce::Justification::centredLeft);
    else
        drawGlowText (g, patternNameText (pattern), thirdLine, lcdFont (13.0f), Palette::lcdDim.brighter (0.25f),
                      juce::Justification::centredLeft);
    // Drawn after the three texts so that the glass lies over them.
    drawLcdGlass (g, m);

    // A selector needs one edge more than it has keys, as each key lies between two neighbouring
    // edges: five edges here for four keys of 47.25 units.
    const float lengthEdges[] = {538.5f, 585.75f, 633.0f, 680.25f, 727.5f};
    drawSelector (g, lengthEdges, 4, selectedLengthKey (pattern.length), {"8", "12", "16", "32"}, 256.0f, 55.0f, 13.0f);
    const float scaleEdges[] = {796.5f, 862.5f, 931.5f, 998.5f};
    // Clamped so that the index always points to one of the three labels.
    auto scale = juce::jlimit (0, 2, (int)processor.getParameterValue (ParameterIds::scale));
    drawSelector (g, scaleEdges, 3, scale, {"1/4", "1/8", "1/16"}, 256.0f, 55.0f, 13.0f);

    g.setColour (Palette::ink);
    g.setFont (panelFont (10.0f, true, 0.1f));
    g.drawText ("SWING", juce::Rectangle<float> (1153.0f, 266.0f, 42.0f, 13.0f), juce::Justification::centredLeft,
                true);
    g.setFont (panelFont (12.0f, true, 0.04f));
    g.drawText (juce::String (juce::roundToInt (processor.getParameterValue (ParameterIds::swing))) + "%",
                juce::Rectangle<float> (1153.0f, 283.0f, 42.0f, 14.0f), juce::Justification::centredLeft, true);

    const juce::Rectangle<float> undo (1196.8f, 259.0f, 55.0f, 52.0f);
    // The shade for a key that has nothing to act on: 0x99 of 255 is 60 percent opaque.
    auto muted = Palette::ash.withAlpha ((juce::uint8)0x99);
    drawKeyCaption (g, "UNDO", {undo.getX() + 3.0f, undo.getY(), undo.getWidth() - 3.0f, undo.getHeight()},
                    processor.undoManager.canUndo() ? Palette::keyText : muted);

    // The menu part starts where the undo key ends, at 1196.8 + 55 = 1251.8. A dark line with a
    // lighter one beside it draws the groove between them, so moving one rectangle means moving
    // the other.
    const juce::Rectangle<float> menu (1251.8f, 259.0f, 19.9f, 52.0f);
    g.setColour (juce::Colour (0xff050505));
    g.drawLine (menu.getX(), menu.getY() + 8.0f, menu.getX(), menu.getBottom() - 8.0f, 1.5f);
    g.setColour (juce::Colour (0xff3a3835));
    g.drawLine (menu.getX() + 1.2f, menu.getY() + 8.0f, menu.getX() + 1.2f, menu.getBottom() - 8.0f, 0.8f);
    auto cx = menu.getCentreX() + 0.5f, cy = menu.getCentreY();
    juce::Path arrow;
    arrow.addTriangle (cx - 4.5f, cy - 2.5f, cx + 4.5f, cy - 2.5f, cx, cy + 3.5f);
    g.setColour (Palette::keyText);
    g.fillPath (arrow);

    // The caption is the sign that the clear key is armed, so both states must use the same area.
    if (clearArmed)
        drawKeyCaption (g, "SURE?", {1283.0f, 259.0f, 79.8f, 52.0f}, juce::Colour (0xffe8553f));
    else
        drawKeyCaption (g, "CLEAR", {1283.0f, 259.0f, 79.8f, 52.0f}, Palette::keyText);
    drawKeyCaption (g, "COPY", {1378.6f, 259.0f, 74.4f, 52.0f}, Palette::keyText);
    drawKeyCaption (g, "PASTE", {1468.8f, 259.0f, 74.4f, 52.0f}, clipboardFilled ? Palette::keyText : muted);
}

// Paints the columns of the visible page from back to front: flash and selection first, then the
// step's contents, then the cursor frame. Changing that order would let the tints cover the notes
// and lamps.
void Blorva1Panel::paintStepGrid (juce::Graphics& g, const Pattern& pattern)
{
    auto& published = processor.engine.published;
    auto previewPlaying = published.previewPlaying.load();
    // Read once before the loop, so that all columns agree on which step is playing.
    auto currentStep = published.currentStep.load();

    drawLaneCaption (g, "NOTE", 389.0f, 47.0f);
    drawLaneCaption (g, "ACCENT", 464.0f, 14.0f);
    drawLaneCaption (g, "SLIDE", 511.0f, 29.0f);
    drawLaneCaption (g, "GATE", 563.0f, 27.0f);

    // The two page keys take up the space of the STEP caption, so only one of the two can be
    // shown.
    if (pattern.length <= 16)
        drawLaneCaption (g, "STEP", 356.0f, 14.0f);
    else
        for (int page = 0; page < 2; ++page)
        {
            auto button = juce::Rectangle<float> (70.0f, page == 0 ? 344.0f : 364.0f, 78.0f, 17.0f);
            auto selected = page == gridPage;
            g.setColour (selected ? Palette::signalRed : juce::Colour (0xff2a2826));
            g.fillRoundedRectangle (button.getX() + 4.0f, button.getY() + 1.0f,
                                    juce::jmax (button.getWidth() - 8.0f, 0.0f),
                                    juce::jmax (button.getHeight() - 2.0f, 0.0f), 3.0f);
            g.setColour (selected ? juce::Colours::white : laneCaptionColour);
            g.setFont (panelFont (10.0f, true, 0.08f));
            g.drawText (page == 0 ? "1-16" : "17-32", button, juce::Justification::centred, true);
        }

    for (int column = 0; column < 16; ++column)
    {
        // From here on f is the index in the whole pattern and column the place on screen: column
        // 3 of page 1 is step index 19 and is labelled 20.
        auto f = gridPage * 16 + column;
        auto cx = PanelGeometry::stepColumnCentres[(size_t)column];
        auto columnArea = juce::Rectangle<float> (cx - 40.0f, 344.0f, 80.0f, 258.0f);
        auto numberArea = juce::Rectangle<float> (cx - 38.0f, 356.0f, 24.0f, 14.0f);
        g.setFont (panelFont (10.0f, true, 0.0f));

        // Columns past the end get a dark veil and a dim number, and the continue skips everything
        // else. With length 12, columns 12 to 15 show 13 to 16 this way, without flash, selection
        // or cursor.
        if (f >= pattern.length)
        {
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x9e));
            g.fillRoundedRectangle (columnArea, 4.0f);
            g.setColour (juce::Colour (0xff4a4640));
            g.drawText (juce::String (f + 1), numberArea, juce::Justification::centredRight, true);
            continue;
        }

        const auto& step = pattern.steps[(size_t)f];
        // The flash level scales the opacity of the glow: at 0.5 the gradient runs from 0.17 at
        // the top to 0.025 at the bottom. At zero neither the glow nor the step lamp is drawn.
        auto m = stepFlash[(size_t)f];
        if (m > 0.0f)
        {
            g.setGradientFill (juce::ColourGradient (Palette::glowRed.withAlpha (alphaByte (0.34f * m)), cx, 344.0f,
                                                     Palette::glowRed.withAlpha (alphaByte (0.05f * m)), cx, 602.0f,
                                                     false));
            g.fillRoundedRectangle (columnArea, 4.0f);
            g.setColour (Palette::glowRed.withAlpha (alphaByte (0.85f * m)));
            g.drawRoundedRectangle (columnArea, 4.0f, 1.6f);
            g.fillRoundedRectangle (cx - 34.0f, 346.0f, 68.0f, 3.5f, 1.5f);
        }
        // Both ends belong to the selection, so 4 to 7 marks four columns; a negative start means
        // there is none.
        if (selectionStart >= 0 && selectionStart <= f && f <= selectionEnd)
        {
            g.setColour (juce::Colours::white.withAlpha (alphaByte (0.05f)));
            g.fillRoundedRectangle (columnArea, 4.0f);
            g.setColour (Palette::menuRed);
            g.fillRect (cx - 38.0f, 597.0f, 76.0f, 2.5f);
        }

        // The first number of each group of four is lighter: 1, 5, 9, 13 and so on.
        g.setColour (f % 4 == 0 ? juce::Colour (0xffcfc8bb) : juce::Colour (0xff7d786f));
        g.setFont (panelFont (10.0f, true, 0.0f));
        g.drawText (juce::String (f + 1), numberArea, juce::Justification::centredRight, true);

        // The step playing in the preview keeps a fixed bright lamp for as long as its flash
        // lasts; on other steps the lamp fades with the flash.
        if (m > 0.0f)
            drawLed (g, {cx, 363.0f}, 6.5f, (previewPlaying && f == currentStep) ? 1.25f : m);

        auto noteArea = juce::Rectangle<float> (cx - 30.0f, 389.0f, 60.0f, 47.0f);
        if (step.rest)
        {
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x5c));
            g.fillRoundedRectangle (cx - 28.5f, 390.5f, 57.0f, 44.0f, 3.0f);
            g.setColour (juce::Colour (0xff4f4b45));
            g.setFont (panelFont (18.0f, true, 0.0f));
            // The dash is not ASCII, so its bytes have to go through fromUTF8 rather than the
            // plain String constructor.
            g.drawText (juce::String::fromUTF8 ("\xe2\x80\x94"), noteArea, juce::Justification::centred, true);
        }
        else
        {
            if (f == toneWheelStep)
            {
                g.setColour (Palette::signalRed.withAlpha ((juce::uint8)0x40));
                g.fillRoundedRectangle (cx - 28.0f, 391.0f, 56.0f, 43.0f, 3.0f);
            }
            g.setColour (Palette::litKeyText);
            g.setFont (panelFont (17.0f, true, 0.02f));
            g.drawText (noteName (step.note), noteArea, juce::Justification::centred, true);
        }

        // An accent set on a rest stays visible but dim, so it can be seen before the step is
        // given a note. On a sounding step the flash brightens it: a level of 0.5 gives 1.2.
        if (step.accent)
            drawLed (g, {cx, 471.0f}, 13.0f, step.rest ? 0.25f : 1.0f + 0.4f * m);

        // The bead depends on the preview alone; while only the host plays, the link is drawn
        // without it.
        if (step.slide)
            paintSlide (g, pattern, f, column, previewPlaying && f == currentStep, tickCount);

        for (int i = 0; i < 4; ++i)
        {
            auto block = juce::Rectangle<float> (cx - 23.5f + 12.0f * (float)i, 571.0f, 10.0f, 11.0f);
            // The comparison includes the gate value itself, so gate 0 fills one block and gate 3
            // fills all four. Rests show the same blocks fainter.
            if (i <= step.gate)
            {
                g.setColour (juce::Colour (0xff2d2b28).withAlpha ((juce::uint8) (step.rest ? 76 : 255)));
                g.fillRect (block);
            }
            else
            {
                g.setColour (juce::Colour (0xff8f897f).withAlpha (step.rest ? 0.4f : 0.9f));
                g.drawRect (block, 1.0f);
            }
        }

        // The cursor frame gives way while the step flashes, because the flash draws its own frame
        // at almost the same place.
        if (f == cursorStep && m <= 0.0f)
        {
            g.setColour (juce::Colour (0xffb43a2c).withAlpha ((juce::uint8)0xe6));
            g.drawRoundedRectangle (cx - 39.5f, 344.5f, 79.0f, 257.0f, 4.0f, 1.6f);
        }
    }

    // Comes after the loop so that the frame around the whole grid lies over the columns.
    if (dropHighlight)
    {
        g.setColour (juce::Colour (0xffb43a2c));
        g.drawRoundedRectangle (63.0f, 335.0f, 1483.0f, 272.0f, 6.0f, 2.0f);
    }
}

void Blorva1Panel::paintBottomStrip (juce::Graphics& g)
{
    auto& published = processor.engine.published;
    auto previewPlaying = published.previewPlaying.load();
    auto hostPlaying = published.hostPlaying.load();
    const juce::Rectangle<float> randomKey (565.0f, 666.0f, 170.0f, 68.0f);
    const juce::Rectangle<float> a (764.0f, 666.0f, 178.0f, 62.0f);

    if (previewPlaying)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x40));
        g.fillRoundedRectangle (juce::Rectangle<float> (72.6f, 666.0f, 134.4f, 68.0f).reduced (5.0f), 4.0f);
    }

    // The lamp stays lit after playback stops until the shown peak has dropped to 0.002. Silence
    // during playback gives 0.45, a peak of 0.25 gives 1.0, and from about 0.41 the level stays at
    // its limit of 1.35.
    if (previewPlaying || hostPlaying || shownPeak > 0.002f)
        drawLed (g, {377.0f, 697.0f}, 9.5f, juce::jlimit (0.35f, 1.35f, shownPeak * 2.2f + 0.45f));

    const float dirtEdges[] = {450.0f, 500.0f, 550.0f};
    drawSelector (g, dirtEdges, 2, processor.getParameterValue (ParameterIds::dirt) >= 0.5f ? 1 : 0, {"OFF", "ON"},
                  670.0f, 52.0f, 12.0f);

    // A press wins over hovering, so the key never gets both tints at once.
    if (randomFlash > 0)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x4c));
        g.fillRoundedRectangle (randomKey.reduced (5.0f), 4.0f);
    }
    else if (randomHover)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x0a));
        g.fillRoundedRectangle (randomKey.reduced (5.0f), 4.0f);
    }
    // This colour stays set for the outline, the pips and the RANDOM text, so the whole key lights
    // up together.
    auto iconColour = randomFlash > 0 ? Palette::glowRed : Palette::keyText;
    auto die = juce::Rectangle<float> (randomKey.getX() + 27.0f, randomKey.getCentreY() - 15.0f, 30.0f, 30.0f);
    g.setColour (iconColour);
    g.drawRoundedRectangle (die, 5.0f, 2.2f);
    // Pips are given from the top left corner of the 30-unit die; taking off the radius of 2.3
    // puts each circle's centre on its point.
    for (auto pip : {juce::Point<float> (15.0f, 15.0f), {8.0f, 8.0f}, {22.0f, 22.0f}, {22.0f, 8.0f}, {8.0f, 22.0f}})
        g.fillEllipse (die.getX() + pip.x - 2.3f, die.getY() + pip.y - 2.3f, 4.6f, 4.6f);
    g.setFont (panelFont (16.0f, true, 0.16f));
    g.drawText ("RANDOM",
                juce::Rectangle<float> (randomKey.getX() + 66.0f, randomKey.getY(), randomKey.getWidth() - 78.0f,
                                        randomKey.getHeight()),
                juce::Justification::centredLeft, true);

    auto syncOn = processor.getParameterValue (ParameterIds::sync) >= 0.5f;
    auto hostBpmValid = processor.hostBpmValid.load();
    // The host's tempo counts only when sync is on and the host has supplied a valid one.
    // Otherwise the panel's own tempo is shown, also with sync on, where the status line then
    // reads "TEMPO: NO HOST" if nothing plays.
    auto tempo =
        (syncOn && hostBpmValid) ? processor.hostBpm.load() : (double)processor.getParameterValue (ParameterIds::bpm);
    drawGlowText (g, DisplayDrawing::tempoDisplayText (tempo), {a.getX() + 8.0f, a.getY() + 4.0f, 108.0f, 36.0f},
                  lcdFont (30.0f), Palette::lcdRed, juce::Justification::centredRight);
    drawGlowText (g, "BPM", {a.getX() + 122.0f, a.getY() + 16.0f, 48.0f, 18.0f}, lcdFont (13.0f), Palette::lcdRed,
                  juce::Justification::centredLeft);
    // The first match wins: host playback hides the preview, and either one hides the source of
    // the tempo.
    juce::String status = hostPlaying      ? "DAW PLAYING"
                          : previewPlaying ? "PREVIEW"
                          : syncOn         ? (hostBpmValid ? "TEMPO: DAW" : "TEMPO: NO HOST")
                                           : "TEMPO: INTERNAL";
    drawGlowText (g, status, {a.getX(), a.getY() + 42.0f, a.getWidth(), 14.0f}, lcdFont (10.5f),
                  hostPlaying ? Palette::lcdRed : Palette::lcdDim, juce::Justification::centred);
    if (previewPlaying || hostPlaying)
    {
        auto beat = published.beatPosition.load();
        // Subtracting the floor gives the place within the beat, also for a negative position:
        // -0.25 gives 0.75.
        auto p = (float)(beat - std::floor (beat));
        // Full brightness for the first 12 percent of the beat, then a drop to 0.35 that fades to
        // zero at 0.37. At 0.30 this is (1 - 0.72) * 0.35, about 0.1. The square keeps an opacity
        // of 0.15 for the rest of the beat, while its halo vanishes.
        auto n = p < 0.12f ? 1.0f : juce::jmax (1.0f - (p - 0.12f) * 4.0f, 0.0f) * 0.35f;
        g.setColour (Palette::lcdRed.withAlpha (alphaByte (0.15f + 0.85f * n)));
        g.fillRect (a.getRight() - 19.0f, a.getY() + 11.0f, 6.0f, 6.0f);
        g.setColour (Palette::lcdRed.withAlpha (alphaByte (0.18f * n)));
        g.fillRect (a.getRight() - 21.0f, a.getY() + 9.0f, 10.0f, 10.0f);
    }
    drawLcdGlass (g, a);

    const float styleEdges[] = {968.0f, 1038.0f, 1108.0f, 1178.0f, 1248.0f};
    // The stored setting is clamped so that it always lights one of the four keys.
    drawSelector (g, styleEdges, 4, juce::jlimit (0, 3, processor.getSetting (SettingId::randomStyle)),
                  {"SUBTLE", "CLASSIC", "WILD", "MUTATE"}, 670.0f, 52.0f, 10.5f);
    const float syncEdges[] = {1296.0f, 1350.0f, 1404.0f};
    drawSelector (g, syncEdges, 2, syncOn ? 1 : 0, {"INT", "DAW"}, 670.0f, 52.0f, 12.0f);

    drawCaption (g, "TEMPO", {764.0f, 739.0f, 178.0f, 14.0f});
    drawCaption (g, "RANDOM STYLE", {968.0f, 739.0f, 280.0f, 14.0f});
    drawCaption (g, "TEMPO SYNC", {1282.0f, 739.0f, 136.0f, 14.0f});
    drawCaption (g, "DIRT", {450.0f, 739.0f, 100.0f, 14.0f});

    // Each remaining count adds 0.08 of black, so a count of 3 darkens the key by 0.24 and the
    // tint lightens as the count falls. It is drawn late to cover the key's own painting.
    if (keyFlashCount > 0)
    {
        g.setColour (juce::Colours::black.withAlpha (alphaByte (0.08f * (float)keyFlashCount)));
        g.fillRoundedRectangle (keyFlashArea.reduced (3.0f), 4.0f);
    }

    drawKnobLabel (g, 7, "DRIVE", {1438.1f, 739.0f, 100.0f, 14.0f}, 10.5f);
}

void Blorva1Panel::drawGlowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                                 const juce::Font& font, juce::Colour colour, juce::Justification justification) const
{
    DisplayDrawing::drawGlowText (g, text, area, font, colour, justification);
}

// Adds the panel's current flicker to the shared drawing, so both displays flicker alike.
void Blorva1Panel::drawLcdGlass (juce::Graphics& g, juce::Rectangle<float> area) const
{
    DisplayDrawing::drawLcdGlass (g, area, lcdFlicker);
}

void Blorva1Panel::drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, float level) const
{
    DisplayDrawing::drawLed (g, centre, radius, level);
}

// Adds the panel's lit key images to the shared drawing. The caller must pass count + 1 boundaries
// in rising order, and a label for each key.
void Blorva1Panel::drawSelector (juce::Graphics& g, const float* boundaries, int count, int selectedIndex,
                                 const juce::StringArray& labels, float top, float height, float fontHeight) const
{
    DisplayDrawing::drawSelector (g, boundaries, count, selectedIndex, labels, top, height, fontHeight,
                                  {litEndKeyImage, litMiddleKeyImage});
}

void Blorva1Panel::drawLaneCaption (juce::Graphics& g, const juce::String& text, float top, float height) const
{
    DisplayDrawing::drawLaneCaption (g, text, top, height);
}
