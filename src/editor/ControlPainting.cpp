// The displays and keys drawn over the panel photograph, one routine per row of the control table.
#include "editor/ControlPainting.h"

#include "editor/Blorva1Panel.h"
#include "editor/DisplayDrawing.h"
#include "editor/Fonts.h"
#include "editor/Palette.h"
#include "editor/PanelFrame.h"
#include "engine/ParameterTable.h"
#include "midifile/PatternNameText.h"
#include "patterns/PatternText.h"
#include "patterns/RandomPattern.h"

#include <cmath>

namespace blorva
{
using DisplayDrawing::alphaByte;
namespace Geometry = PanelGeometry;

namespace
{
// The cast picks the byte overload: 0x99 is 153 of 255, so 60 % opaque. A key drawn in this colour
// has nothing to act on at the moment (undoKey, pasteKey).
const juce::Colour mutedCaption = Palette::ash.withAlpha ((juce::uint8)0x99);

// Sets colour and font itself, because a Graphics keeps whatever the previous routine left in it.
// Text too long for the area is cut with an ellipsis.
void drawCaption (juce::Graphics& g, const juce::String& text, const DesignRect& area)
{
    g.setColour (Palette::ink);
    g.setFont (panelFont (10.5f, true, 0.2f));
    g.drawText (text, area.toFloat(), juce::Justification::centred, true);
}

// The caller's colour carries the key's state, so the state is decided in the row's own routine
// and this one only draws.
void drawKeyCaption (juce::Graphics& g, const juce::String& text, const DesignRect& area, juce::Colour colour)
{
    g.setColour (colour);
    g.setFont (panelFont (11.5f, true, 0.12f));
    g.drawText (text, area.toFloat(), juce::Justification::centred, true);
}

// A template because each key row has its own number of edges in its type. A row holds one edge
// more than it has keys, since drawSelector takes a key's width from edges[i + 1]. A selected of
// -1 matches no key and leaves the row unlit.
template <std::size_t EdgeCount>
void drawKeys (const Blorva1Panel& panel, juce::Graphics& g, const KeyRow<EdgeCount>& row, int selected,
               const juce::StringArray& labels, float fontHeight)
{
    DisplayDrawing::drawSelector (g, row.edges.data(), row.keyCount(), selected, labels, row.top, row.height,
                                  fontHeight, {panel.litEndKeyImage, panel.litMiddleKeyImage});
}

// Has to come after the display's texts, as it lays scan lines and shade over them. The flicker is
// read from the panel's one animation state, so the displays painted through here waver together.
void drawLcdGlass (const Blorva1Panel& panel, juce::Graphics& g, const DesignRect& display)
{
    DisplayDrawing::drawLcdGlass (g, display.toFloat(), panel.animation.lcdFlicker);
}

// Pads but does not cut: 7 gives "07", 16 stays "16" and 128 would stay "128".
juce::String twoDigits (int value) { return juce::String (value).paddedLeft ('0', 2); }

juce::String midiBoxCaption (const StepGridEditor& grid)
{
    // The selection is tested first, so its bounds are read only when there is one.
    if (! grid.hasSelection())
        return tr (TextKey::midiCaptionWhole);
    // Steps are counted from 0 in the grid and from 1 on the panel: a selection of 0 to 3 reads as
    // 1 to 4.
    return tr (TextKey::midiCaptionRange,
               {juce::String (grid.selectionStart + 1), juce::String (grid.selectionEnd + 1)});
}
} // namespace

namespace ControlPainting
{
// None of the four keys is lit for another length: the read-out beside them shows it.
int selectedLengthKey (int length) noexcept
{
    // Gives the key's index, not the length, because drawSelector compares it with its own key
    // counter.
    for (std::size_t key = 0; key < classicLengths.size(); ++key)
        if (classicLengths[key] == length)
            return (int)key;
    // No key has the index -1, so the whole row stays dark.
    return -1;
}

// The key is limited to the table before it is used as an index, so -1 gives the first key's label
// and a key past the end gives the last one's.
juce::String lengthKeyLabel (int key)
{
    return juce::String (classicLengths[(std::size_t)juce::jlimit (0, (int)classicLengths.size() - 1, key)]);
}

juce::String patternDisplayReadOut (const Blorva1Panel& panel, const PanelFrame& frame)
{
    // a switch waiting for the next pass outranks the note: it says why the slot shown is not yet heard
    if (frame.queuedSlot >= 0)
        return tr (TextKey::readOutNext, {slotLabel (frame.queuedSlot)});
    // A note number alone is not enough: something has to be playing as well, either the preview
    // or the host. Otherwise the text falls through to the cursor's step.
    if (frame.currentNote >= 0 && (frame.previewPlaying || frame.hostPlaying))
        return tr (TextKey::readOutNote, {noteName (frame.currentNote)});
    // The cursor counts from 0, so cursorStep 4 is shown as "05".
    return tr (TextKey::readOutStep, {twoDigits (panel.grid.cursorStep + 1)});
}

float beatLampLevel (const PanelFrame& frame)
{
    // -1 is kept apart from 0: tempoDisplay draws no lamp below 0, but at 0, late in a beat, it
    // still draws the core faintly.
    if (! frame.previewPlaying && ! frame.hostPlaying)
        return -1.0f;
    // full for the first 0.12 of every beat, then down to at most 35 %
    const auto p = (float)(frame.beatPosition - std::floor (frame.beatPosition));
    // The level drops at once from 1 to 0.35 when p reaches 0.12, then fades to 0 at p = 0.37. At
    // beat 5.25, p is 0.25, so (1 - 0.13 * 4) * 0.35 gives about 0.17. Since floor rounds
    // downwards, a position before zero works too: -0.25 gives p = 0.75.
    return p < 0.12f ? 1.0f : juce::jmax (1.0f - (p - 0.12f) * 4.0f, 0.0f) * 0.35f;
}

// Paints from the back to the front: caption, slot, read-out, the optional signs and the third
// line, with the glass last so that it covers all the display's texts.
void patternDisplay (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    drawCaption (g, tr (TextKey::patternCaption), Geometry::patternCaption);
    DisplayDrawing::drawGlowText (g, slotLabel (frame.patternIndex), Geometry::slotLabelArea.toFloat(), lcdFont (25.0f),
                                  Palette::lcdRed, juce::Justification::centredLeft);

    const auto readOut = patternDisplayReadOut (panel, frame);
    // Whether the read-out is just the cursor's step is found by building that text again and
    // comparing. The key and the two digits must therefore stay the same as in
    // patternDisplayReadOut, or the plain step would glow in full red instead of dim.
    const auto cursorOnly = readOut == tr (TextKey::readOutStep, {twoDigits (panel.grid.cursorStep + 1)});
    DisplayDrawing::drawGlowText (g, readOut, Geometry::displayReadOut.toFloat(), lcdFont (11.0f),
                                  cursorOnly ? Palette::lcdDim : Palette::lcdRed, juce::Justification::centredRight);
    if (frame.songMode)
    {
        // a framed segment word, as an LCD lights an indicator: always there while the setting is on
        const auto sign = Geometry::displaySongSign.toFloat();
        g.setColour (Palette::lcdRed.withAlpha ((juce::uint8)0xd0));
        // A stroke is centred on its outline, so pulling the frame in by half its 1.0 thickness
        // keeps the line inside the sign's rectangle.
        g.drawRoundedRectangle (sign.reduced (0.5f), 2.0f, 1.0f);
        DisplayDrawing::drawGlowText (g, tr (TextKey::songSign), sign.translated (0.0f, 0.5f), lcdFont (8.5f),
                                      Palette::lcdRed, juce::Justification::centred);
    }
    // An entry below 0 means that there is no chain position to show, and its area stays empty.
    if (frame.chainEntry >= 0)
        DisplayDrawing::drawGlowText (g, chainPositionText (frame), Geometry::displayChainPosition.toFloat(),
                                      lcdFont (9.5f), Palette::lcdDim.brighter (0.25f),
                                      juce::Justification::centredRight);

    // while a name or a chain is being typed, the field over the third line shows it
    const auto renaming = panel.textEntry.coversPatternName();
    const auto thirdLine = Geometry::displayThirdLine.toFloat();
    // One text at most is drawn on this line. A status message outranks the recording text, which
    // outranks the pattern's name, so a message shown during recording hides the recording text
    // until it ends. While the text field is open, none of the three branches draws, or the old
    // text would show around the typing.
    if (panel.status.isShowing() && ! renaming)
        DisplayDrawing::drawGlowText (g, panel.status.text, thirdLine, lcdFont (13.0f), Palette::lcdRed,
                                      juce::Justification::centredLeft);
    else if (frame.recordStep >= 0 && ! renaming)
        DisplayDrawing::drawGlowText (g, recordingText (frame), thirdLine, lcdFont (13.0f), Palette::lcdRed,
                                      juce::Justification::centredLeft);
    else if (! renaming)
        DisplayDrawing::drawGlowText (g, patternNameText (frame.pattern), thirdLine, lcdFont (13.0f),
                                      Palette::lcdDim.brighter (0.25f), juce::Justification::centredLeft);
    // Drawn after every text above, since the scan lines have to cross the letters.
    drawLcdGlass (panel, g, Geometry::patternDisplay);
}

void lengthKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    drawCaption (g, tr (TextKey::stepsCaption), Geometry::stepsCaption);
    juce::StringArray labels;
    for (int key = 0; key < (int)classicLengths.size(); ++key)
        labels.add (lengthKeyLabel (key));
    // Labels and lit key both come from classicLengths, so the order of that table is the order of
    // the keys. A pattern length that is not in the table gives -1 and lights none.
    drawKeys (panel, g, Geometry::lengthButtons, selectedLengthKey (frame.pattern.length), labels, 13.0f);
}

// This small display has a glass of its own, laid over the number. It shows the exact length, also
// when lengthKeys lights no key.
void lengthReadOut (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    DisplayDrawing::drawGlowText (g, juce::String (frame.pattern.length), Geometry::lengthReadOut.toFloat(),
                                  lcdFont (15.0f), Palette::lcdRed, juce::Justification::centred);
    drawLcdGlass (panel, g, Geometry::lengthReadOut);
}

void lengthStepKeys (const Blorva1Panel& panel, const PanelFrame&, juce::Graphics& g)
{
    // The fixed -1 keeps both keys unlit: they change the length but have no state to show.
    drawKeys (panel, g, Geometry::lengthStepButtons, -1, {"-", "+"}, 15.0f);
}

void tripletKey (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    // A row of one key: 0 lights it and -1 leaves it dark. With a count of one, drawSelector puts
    // the lit picture together from two mirrored halves.
    drawKeys (panel, g, Geometry::tripletButton, frame.pattern.timing == PatternTiming::triplet ? 0 : -1,
              {tr (TextKey::tripletKey)}, 13.0f);
}

void styleKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    // The names are translated anew at each painting, so a change of language needs only a repaint
    // here.
    juce::StringArray names;
    for (const auto key : randomStyleNames)
        names.add (tr (key));
    // A style outside the list lights the nearest end key instead of none: with four names, 7
    // would light the key at index 3. The list must not be empty, or the upper limit would fall
    // below the lower one.
    drawKeys (panel, g, Geometry::styleButtons, juce::jlimit (0, names.size() - 1, frame.randomStyle), names, 10.5f);
    drawCaption (g, tr (TextKey::randomStyleCaption), Geometry::styleCaption);
}

void scaleKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    drawCaption (g, tr (TextKey::scaleCaption), Geometry::scaleCaption);
    // Labels and their number come from the parameter's own choices, so the keys keep the order of
    // the parameter's values. They are shown as the table has them, without going through tr.
    const auto& scale = parameterInfo (scaleParameter);
    const juce::StringArray names (scale.choices.data(), scale.numChoices);
    // The cast drops any fraction, and the limit keeps one key lit whatever the value is.
    drawKeys (panel, g, Geometry::scaleButtons, juce::jlimit (0, names.size() - 1, (int)frame.scale), names, 13.0f);
}

void syncKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    // The index follows the order of the labels: 0 is the internal clock, 1 the host. Swapping the
    // labels means swapping the condition too.
    drawKeys (panel, g, Geometry::syncButtons, frame.tempoFollowsHost ? 1 : 0,
              {tr (TextKey::syncInternal), tr (TextKey::syncHost)}, 12.0f);
    drawCaption (g, tr (TextKey::tempoSyncCaption), Geometry::syncCaption);
}

void menuArrow (const Blorva1Panel&, const PanelFrame&, juce::Graphics& g)
{
    const auto& key = Geometry::menuButton;
    // A near-black line with a thin lighter one 1.2 to its right reads as a groove cut into the
    // panel at the key's left edge.
    g.setColour (juce::Colour (0xff050505));
    g.drawLine (key.x, key.y + 8.0f, key.x, key.bottom() - 8.0f, 1.5f);
    g.setColour (juce::Colour (0xff3a3835));
    g.drawLine (key.x + 1.2f, key.y + 8.0f, key.x + 1.2f, key.bottom() - 8.0f, 0.8f);
    const auto cx = key.centreX() + 0.5f, cy = key.centreY();
    juce::Path arrow;
    // The flat side is on top and the tip below, 9 wide and 6 high.
    arrow.addTriangle (cx - 4.5f, cy - 2.5f, cx + 4.5f, cy - 2.5f, cx, cy + 3.5f);
    g.setColour (Palette::keyText);
    g.fillPath (arrow);
}

void undoKey (const Blorva1Panel&, const PanelFrame& frame, juce::Graphics& g)
{
    // Only the colour follows canUndo; the caption stays in its place.
    drawKeyCaption (g, tr (TextKey::undoKey), Geometry::undoCaption, frame.canUndo ? Palette::keyText : mutedCaption);
}

void clearKey (const Blorva1Panel& panel, const PanelFrame&, juce::Graphics& g)
{
    // The first press arms the key, and while it is armed both the word and the colour ask for the
    // second. This only shows the flag; arming and ending it happen elsewhere.
    if (panel.clearConfirm.armed)
        drawKeyCaption (g, tr (TextKey::clearConfirmKey), Geometry::clearButton, juce::Colour (0xffe8553f));
    else
        drawKeyCaption (g, tr (TextKey::clearKey), Geometry::clearButton, Palette::keyText);
}

void copyKey (const Blorva1Panel&, const PanelFrame&, juce::Graphics& g)
{
    drawKeyCaption (g, tr (TextKey::copyKey), Geometry::copyButton, Palette::keyText);
}

void pasteKey (const Blorva1Panel&, const PanelFrame&, juce::Graphics& g)
{
    // clipboardFilled is static and so shared by all panels of the process: a copy made in one
    // window also brightens this caption in another, once that one repaints.
    drawKeyCaption (g, tr (TextKey::pasteKey), Geometry::pasteButton,
                    Blorva1Panel::clipboardFilled ? Palette::keyText : mutedCaption);
}

void playKey (const Blorva1Panel&, const PanelFrame& frame, juce::Graphics& g)
{
    // The key at rest needs no drawing, as the photograph shows it. Only the preview darkens it; a
    // running host alone does not.
    if (! frame.previewPlaying)
        return;
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x40));
    g.fillRoundedRectangle (Geometry::playButton.toFloat().reduced (5.0f), 4.0f);
}

void recordKey (const Blorva1Panel&, const PanelFrame& frame, juce::Graphics& g)
{
    // Step 0 is a valid recording position, so the test is for 0 and above.
    const bool on = frame.recordStep >= 0;
    if (on)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x40));
        g.fillRoundedRectangle (Geometry::recordButton.toFloat().reduced (5.0f), 4.0f);
    }
    // A level of 1.2 is above full and tints the lamp's core paler; 0.2 leaves it under a black
    // shade of (1 - 0.2) * 0.6 = 48 %.
    DisplayDrawing::drawLed (g, Geometry::recordLampCentre, Geometry::recordLampRadius, on ? 1.2f : 0.2f);
    g.setColour (Palette::keyText);
    g.setFont (panelFont (9.5f, true, 0.06f));
    g.drawText (tr (TextKey::recordKey), Geometry::recordWord.toFloat(), juce::Justification::centred, true);
}

void randomKey (const Blorva1Panel& panel, const PanelFrame&, juce::Graphics& g)
{
    const auto key = Geometry::randomButton.toFloat();
    // The press flash outranks the hover shade, so the key darkens on a press although the pointer
    // is still over it.
    if (panel.animation.randomFlash > 0)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x4c));
        g.fillRoundedRectangle (key.reduced (5.0f), 4.0f);
    }
    else if (panel.pointer.overRandom)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x0a));
        g.fillRoundedRectangle (key.reduced (5.0f), 4.0f);
    }
    const auto iconColour = panel.animation.randomFlash > 0 ? Palette::glowRed : Palette::keyText;
    const auto die = Geometry::randomDie.toFloat();
    g.setColour (iconColour);
    g.drawRoundedRectangle (die, 5.0f, 2.2f);
    // Pip centres are offsets from the die's top left corner. They lie evenly around 15, so they
    // sit in the middle only on a die 30 units wide and high. Taking off 2.3 centres each 4.6 wide
    // dot on its point.
    for (auto pip : {juce::Point<float> (15.0f, 15.0f), {8.0f, 8.0f}, {22.0f, 22.0f}, {22.0f, 8.0f}, {8.0f, 22.0f}})
        g.fillEllipse (die.getX() + pip.x - 2.3f, die.getY() + pip.y - 2.3f, 4.6f, 4.6f);
    g.setFont (panelFont (16.0f, true, 0.16f));
    g.drawText (tr (TextKey::randomWord), Geometry::randomWord.toFloat(), juce::Justification::centredLeft, true);
}

void dirtKeys (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    // The switch arrives as a float, and 0.5 already counts as on.
    drawKeys (panel, g, Geometry::dirtButtons, frame.dirt >= 0.5f ? 1 : 0,
              {tr (TextKey::dirtOff), tr (TextKey::dirtOn)}, 12.0f);
    drawCaption (g, tr (TextKey::dirtCaption), Geometry::dirtCaption);
}

void tempoDisplay (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g)
{
    DisplayDrawing::drawGlowText (g, DisplayDrawing::tempoDisplayText (shownTempo (frame)),
                                  Geometry::tempoDigits.toFloat(), lcdFont (30.0f), Palette::lcdRed,
                                  juce::Justification::centredRight);
    DisplayDrawing::drawGlowText (g, tr (TextKey::bpmUnit), Geometry::tempoUnit.toFloat(), lcdFont (13.0f),
                                  Palette::lcdRed, juce::Justification::centredLeft);
    DisplayDrawing::drawGlowText (g, tempoSourceText (frame), Geometry::tempoSourceLine.toFloat(), lcdFont (10.5f),
                                  frame.hostPlaying ? Palette::lcdRed : Palette::lcdDim, juce::Justification::centred);
    // Below 0 nothing plays and the lamp is left out entirely.
    if (const auto n = beatLampLevel (frame); n >= 0.0f)
    {
        // The core runs from 15 % at level 0 to 100 % at level 1, the halo from 0 to 18 %. At
        // 0.35, the most the fading part of a beat reaches, they are about 45 % and 6 %.
        g.setColour (Palette::lcdRed.withAlpha (alphaByte (0.15f + 0.85f * n)));
        g.fillRect (Geometry::beatLampCore.toFloat());
        g.setColour (Palette::lcdRed.withAlpha (alphaByte (0.18f * n)));
        g.fillRect (Geometry::beatLampHalo.toFloat());
    }
    // Covers the lamp as well as the digits, so it has to follow both.
    drawLcdGlass (panel, g, Geometry::tempoDisplay);
    drawCaption (g, tr (TextKey::tempoCaption), Geometry::tempoCaption);
}

void midiBox (const Blorva1Panel& panel, const PanelFrame&, juce::Graphics& g)
{
    const auto& box = Geometry::midiClip;
    // The false leaves out child components: with the pointer over a knob, the panel itself does
    // not count as hovered.
    if (panel.isMouseOver (false))
    {
        // The position is relative to the panel, in the same design units as the box, so no
        // scaling is needed. It is read at the moment of painting, so the shade appears or goes
        // only when this area is repainted.
        const auto pointer = panel.getMouseXYRelative();
        if (box.contains ((float)pointer.x, (float)pointer.y))
        {
            g.setColour (juce::Colour (0x0f000000));
            g.fillRoundedRectangle (box.x + 3.0f, box.y + 3.0f, box.width - 6.0f, box.height - 6.0f, 4.0f);
        }
    }

    const auto centre = Geometry::midiSocketCentre;
    g.setColour (Palette::ink.withAlpha ((juce::uint8)0xd9));
    g.drawEllipse (centre.x - 18.0f, centre.y - 18.0f, 36.0f, 36.0f, 2.4f);
    g.fillRect (Geometry::midiSocketNotch.toFloat());
    // Five pins on a half circle of radius 9.5. As y grows downwards, 180 is the left pin, 270 the
    // top one and 360 the right one, so the arc bulges upwards. Its centre is 1.5 below the
    // socket's: the top pin lies at 1.5 - 9.5 = 8 above the socket's centre.
    for (auto degrees : {180.0f, 225.0f, 270.0f, 315.0f, 360.0f})
    {
        auto theta = juce::degreesToRadians (degrees);
        g.fillEllipse (centre.x + 9.5f * std::cos (theta) - 2.3f, centre.y + 1.5f + 9.5f * std::sin (theta) - 2.3f,
                       4.6f, 4.6f);
    }
    g.setFont (panelFont (16.0f, true, 0.18f));
    g.drawText (tr (TextKey::midiWord), Geometry::midiWord.toFloat(), juce::Justification::centred, true);

    g.setColour (juce::Colour (0xff57524b));
    g.setFont (panelFont (9.5f, true, 0.12f));
    // Follows the grid's marked range, so a change of selection has to repaint this box too.
    g.drawText (midiBoxCaption (panel.grid), Geometry::midiCaption.toFloat(), juce::Justification::centred, true);
}
} // namespace ControlPainting
} // namespace blorva
