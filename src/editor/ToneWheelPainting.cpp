/*
 * Paints the tone wheel from its public state: note, rest, title and the three hover fields. The
 * layers go from back to front, with the body first, then ring, hub and keys. The shapes repeat as
 * plain numbers the geometry that regionAt and keyAt test in ToneWheel.cpp, so a change of size or
 * position has to be made in both places or presses will miss what is shown.
 */
#include "editor/ToneWheel.h"

#include "editor/Fonts.h"
#include "editor/Palette.h"
#include "patterns/PatternText.h"
#include "state/Language.h"

namespace blorva
{
namespace
{
using namespace Palette;

constexpr float degrees30 = juce::MathConstants<float>::pi / 6.0f;

bool isBlackKey (int pitchClass) noexcept
{
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}

const char* const pitchNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr TextKey keyCaptions[3] = {TextKey::wheelOctaveDown, TextKey::wheelRest, TextKey::wheelOctaveUp};

void paintBody (juce::Graphics& g)
{
    // The shadow is the same outline shifted down and to the right. It comes first so that the
    // opaque body covers all but its edge.
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillEllipse (10.0f, 11.0f, 328.0f, 328.0f);
    g.fillRoundedRectangle (36.0f, 341.0f, 276.0f, 62.0f, 10.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2826), 170.0f, 18.0f, juce::Colour (0xff0e0d0c),
                                             170.0f, 318.0f, false));
    g.fillEllipse (8.0f, 6.0f, 324.0f, 324.0f);
    g.fillRoundedRectangle (32.0f, 334.0f, 276.0f, 62.0f, 10.0f);
    g.setColour (juce::Colour (0xff4a4641));
    g.drawEllipse (8.0f, 6.0f, 324.0f, 324.0f, 1.2f);
}

void paintRing (juce::Graphics& g, const ToneWheel& wheel)
{
    // A rest has no chosen pitch class; -1 matches no segment, so none turns red. Note 43 gives 7,
    // the G.
    const auto chosen = wheel.rest ? -1 : wheel.note % 12;
    for (int p = 0; p < 12; ++p)
    {
        juce::Path segment;
        // Angles run clockwise from 12 o'clock, as in noteIndexAt, and half a sector is taken off
        // so that each note sits in the middle of its segment. The 0.025 radians at each end leave
        // a thin gap between neighbours. The inner proportion of 0.48 puts the hole at 0.48 * 150
        // = 72, the ringInner of the hit test.
        segment.addPieSegment (20.0f, 18.0f, 300.0f, 300.0f, ((float)p - 0.5f) * degrees30 + 0.025f,
                               ((float)p + 0.5f) * degrees30 - 0.025f, 0.48f);
        const auto black = isBlackKey (p);
        const auto keyColour = black ? juce::Colour (0xff23211f) : juce::Colour (0xffd7d0c0);
        auto fill = keyColour;
        // The chosen note wins over the hover, so pointing at it doesn't change its red.
        if (p == chosen)
            fill = signalRed;
        else if (p == wheel.ringHover)
            fill = keyColour.brighter (black ? 0.35f : 0.08f);
        g.setColour (fill);
        g.fillPath (segment);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x99));
        g.strokePath (segment, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

        const auto angle = (float)p * degrees30;
        // Places the label 117 units from the centre. Sine goes to x and negative cosine to y
        // because the angle starts at the top: index 3 is at 90 degrees and lands at (287, 168).
        const juce::Point<float> centre{ToneWheel::centreX + 117.0f * std::sin (angle),
                                        ToneWheel::centreY - 117.0f * std::cos (angle)};
        g.setColour (p == chosen ? juce::Colours::white : (black ? juce::Colour (0xffb9b2a6) : litKeyText));
        g.setFont (panelFont (black ? 14.0f : 17.0f, true, 0.0f));
        g.drawText (pitchNames[p], juce::Rectangle<float> (44.0f, 22.0f).withCentre (centre),
                    juce::Justification::centred, false);
    }
}

void paintHub (juce::Graphics& g, const ToneWheel& wheel)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff35322f), 170.0f, 110.0f, juce::Colour (0xff121110),
                                             170.0f, 226.0f, false));
    // A circle of radius 58 around the wheel's centre, equal to hubRadius.
    g.fillEllipse (112.0f, 110.0f, 116.0f, 116.0f);
    g.setColour (juce::Colours::black);
    g.drawEllipse (112.0f, 110.0f, 116.0f, 116.0f, 2.0f);

    if (wheel.hubHover != 0)
    {
        const auto halfPi = juce::MathConstants<float>::halfPi;
        // A half turn from -90 degrees covers the upper half, where a press raises the note; from
        // +90 degrees it covers the lower half.
        const auto from = wheel.hubHover > 0 ? -halfPi : halfPi;
        juce::Path half;
        half.addPieSegment (114.0f, 112.0f, 112.0f, 112.0f, from, from + juce::MathConstants<float>::pi, 0.0f);
        g.setColour (signalRed.withAlpha ((juce::uint8)0x59));
        g.fillPath (half);
    }

    g.setColour (keyText);
    g.setFont (panelFont (30.0f, true, 0.0f));
    g.drawText ("+", juce::Rectangle<float> (140.0f, 117.36f, 60.0f, 34.0f), juce::Justification::centred, false);
    g.drawText (juce::String::charToString ((juce::juce_wchar)0x2212),
                juce::Rectangle<float> (140.0f, 185.8f, 60.0f, 34.0f), juce::Justification::centred, false);

    const juce::Rectangle<float> readOut{126.5f, 159.0f, 87.0f, 18.0f};
    g.setColour (juce::Colour (0xff050505));
    g.fillRect (readOut);
    g.setColour (lcdRed);
    g.setFont (lcdFont (15.0f));
    // The same text that a screen reader hears as the value, so the two can't drift apart.
    g.drawText (wheel.readOut(), readOut, juce::Justification::centred, false);
}

void paintKeys (juce::Graphics& g, const ToneWheel& wheel)
{
    for (int i = 0; i < 3; ++i)
    {
        // Key 1 starts at 40 + 89.3333 = 129.3333 and ends at 210.6666, the limits that keyAt uses
        // for it.
        const juce::Rectangle<float> area{40.0f + 89.3333f * (float)i, 340.0f, 81.3333f, 34.0f};
        g.setColour (juce::Colour (i == wheel.buttonHover ? 0xff34312e : 0xff1d1c1a));
        g.fillRoundedRectangle (area, 5.0f);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (area, 5.0f, 1.2f);
        // REST is lit while the step is a rest, in place of the red segment that paintRing then
        // leaves out.
        g.setColour (i == 1 && wheel.rest ? glowRed : keyText);
        g.setFont (panelFont (12.0f, true, 0.12f));
        g.drawText (tr (keyCaptions[i]), area, juce::Justification::centred, false);
    }
    g.setColour (ash);
    g.setFont (panelFont (10.0f, true, 0.2f));
    g.drawText (wheel.title, juce::Rectangle<float> (40.0f, 378.0f, 260.0f, 14.0f), juce::Justification::centred,
                false);
}
} // namespace

void ToneWheel::paint (juce::Graphics& g)
{
    paintBody (g);
    paintRing (g, *this);
    paintHub (g, *this);
    paintKeys (g, *this);
}
} // namespace blorva
