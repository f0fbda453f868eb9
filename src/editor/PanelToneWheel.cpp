/*
 * Opens the tone wheel over a step, applies its choices to that step and closes it again.
 * toneWheelStep ties the three together: it is set on opening, read for each choice and -1 once
 * closed, so a late choice changes nothing.
 */
#include "editor/Blorva1Panel.h"

#include "editor/PanelPatternEdits.h"
#include "processor/PluginProcessor.h"

void Blorva1Panel::openToneWheel (int step)
{
    const auto pattern = selectedPattern();
    if (step < 0 || step >= pattern.length)
        return;
    toneWheelStep = step;

    using namespace PanelGeometry;
    const auto columnCentre = stepColumnCentres[(std::size_t) (step % gridColumns)];
    // Both limits keep the wheel at least 8 units inside the panel, so for the outermost columns
    // it shifts inwards.
    const auto x = juce::jlimit (8, (int)designWidth - toneWheelWidth - 8, juce::roundToInt (columnCentre - 170.0f));
    const auto y = juce::jlimit (8, (int)designHeight - toneWheelHeight - 8, 470 - toneWheelHeight / 2);
    toneWheel.setTopLeftPosition (x, y);

    const auto& s = pattern.steps[(std::size_t)step];
    toneWheel.title = "STEP " + juce::String (step + 1);
    toneWheel.note = s.note;
    toneWheel.rest = s.rest;

    toneWheel.setVisible (true);
    toneWheel.toFront (true);
    toneWheel.grabKeyboardFocus();
    toneWheel.repaint();
    repaint();
}

void Blorva1Panel::closeToneWheel()
{
    toneWheel.setVisible (false);
    toneWheelStep = -1;
    // Hands the keyboard back to the panel, so its key bindings work again.
    grabKeyboardFocus();
    repaint();
}

void Blorva1Panel::applyToneWheelChoice (int note, bool flipRest)
{
    auto pattern = selectedPattern();
    const auto s = toneWheelStep;
    // The pattern may have been shortened or switched since the wheel opened, so the step is
    // checked against its present length.
    if (s < 0 || s >= pattern.length)
        return;

    auto& step = pattern.steps[(std::size_t)s];
    if (flipRest)
    {
        toggleRest (step);
    }
    else
    {
        step.note = clampStepNote (note);
        // Choosing a note also turns a rest back into a sounding step.
        step.rest = false;
    }

    beginEdit ("Note");
    processor.editPattern (selectedPatternIndex(), pattern, "Note");
    repaint();

    toneWheel.note = step.note;
    toneWheel.rest = step.rest;
    toneWheel.repaint();

    // Lets the new note be heard, but not for a rest or while the preview is already playing.
    if (! step.rest && ! processor.getPublishedState().previewPlaying.load())
        processor.requestAudition (step.note, step.accent);
}
