/*
 * Paints the panel's parts as stacks of gradient fills, from the shadow on the plate up to the
 * highlights. The functions keep no state of their own and paint straight into the given context,
 * so call order decides what covers what. Raised parts run from light at the top to dark at the
 * bottom and sunken ones the other way round, which is what makes them read as keys or as
 * recesses. roundedBox and drawSoftShadow are the shared base of the keys and the display window,
 * and drawKeyRow builds on drawDarkKey.
 */
#include "PanelShapes.h"

namespace artwork
{
juce::Path roundedBox (juce::Rectangle<float> area, float corner, bool roundLeft, bool roundRight)
{
    juce::Path path;
    // The four flags are ordered top left, top right, bottom left, bottom right, hence the
    // repeated left and right pair.
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), corner, corner, roundLeft,
                              roundRight, roundLeft, roundRight);
    return path;
}

void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, float blur, juce::Point<int> offset, float alpha)
{
    // Blur at twice the design resolution so the shadow stays smooth on the 3200-pixel picture.
    juce::Graphics::ScopedSaveState state (g);
    // The half scale cancels the doubling of the path, so the shadow lands at its original size
    // and place. Blur and offset must be doubled with it: blur 5 with offset (1, 3) becomes 10
    // with (2, 6). The saved state takes the extra scale off again on return.
    g.addTransform (juce::AffineTransform::scale (0.5f));
    auto doubled = shape;
    doubled.applyTransform (juce::AffineTransform::scale (2.0f));
    juce::DropShadow (juce::Colours::black.withAlpha (alpha), juce::roundToInt (blur * 2.0f), offset * 2)
        .drawForPath (g, doubled);
}

// Corners on a side that isn't rounded stay square in both the frame and the face, so neighbouring
// keys in a row meet flush.
void drawDarkKey (juce::Graphics& g, juce::Rectangle<float> area, bool roundLeft, bool roundRight)
{
    auto outline = roundedBox (area, 5.0f, roundLeft, roundRight);
    drawSoftShadow (g, outline, 5.0f, {1, 3}, 0.55f);
    g.setColour (colours::keyFrame);
    g.fillPath (outline);

    // The 2.5-unit inset leaves the frame colour showing as a dark rim around the face.
    auto face = area.reduced (2.5f, 2.5f);
    auto facePath = roundedBox (face, 3.5f, roundLeft, roundRight);
    g.setGradientFill (juce::ColourGradient (colours::keyFaceTop, face.getX(), face.getY(), colours::keyFaceBottom,
                                             face.getX(), face.getBottom(), false));
    g.fillPath (facePath);

    // Top edge catches the light, the lower edge falls into shadow.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.10f), face.getX(), face.getY(),
                                             juce::Colours::transparentWhite, face.getX(), face.getY() + 6.0f, false));
    g.fillPath (facePath);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.strokePath (facePath, juce::PathStrokeType (0.8f));
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // Held 3 units in from both sides so that the line keeps clear of the rounded lower corners.
    g.fillRect (face.getX() + 3.0f, face.getBottom() - 1.6f, face.getWidth() - 6.0f, 1.2f);
}

// Needs count + 1 edges in ascending order. A single key gets both ends rounded and no groove.
void drawKeyRow (juce::Graphics& g, const float* edges, int count, float y, float height)
{
    auto whole = juce::Rectangle<float> (edges[0], y, edges[count] - edges[0], height);
    // This shadow belongs to the row as a whole; each drawDarkKey call then adds its own, which
    // can fall on the neighbour already drawn to its left.
    drawSoftShadow (g, roundedBox (whole, 5.0f), 5.0f, {1, 3}, 0.55f);
    for (int i = 0; i < count; ++i)
        drawDarkKey (g, {edges[i], y, edges[i + 1] - edges[i], height}, i == 0, i == count - 1);
    // Grooves come after all the keys, otherwise the next key's frame would paint over half of
    // them. Each is 1.2 units wide and centred on the shared edge, stopping 1 unit short of the
    // top and bottom.
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    for (int i = 1; i < count; ++i)
        g.fillRect (edges[i] - 0.6f, y + 1.0f, 1.2f, height - 2.0f);
}

void drawLcdWindow (juce::Graphics& g, juce::Rectangle<float> area)
{
    auto bezel = roundedBox (area, 6.0f);
    drawSoftShadow (g, bezel, 4.0f, {0, -1}, 0.25f);
    // Dark at the top and light at the bottom, the reverse of a key face, so the window looks set
    // into the plate.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8e887d), area.getX(), area.getY(),
                                             juce::Colour (0xfff1ebdf), area.getX(), area.getBottom(), false));
    g.fillPath (bezel);
    auto frame = area.reduced (2.0f);
    g.setColour (juce::Colour (0xff161513));
    g.fillRoundedRectangle (frame, 4.5f);
    // Measured from the outer area, not from the frame, so 3 units of black remain at the sides
    // and 4 above and below.
    auto glass = area.reduced (5.0f, 6.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1c0906), glass.getCentreX(), glass.getY(),
                                             juce::Colour (0xff0c0403), glass.getCentreX(), glass.getBottom(), false));
    g.fillRoundedRectangle (glass, 2.0f);
    // The glass sits below the bezel: its upper edge is in shadow.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.6f), glass.getX(), glass.getY(),
                                             juce::Colours::transparentBlack, glass.getX(), glass.getY() + 7.0f,
                                             false));
    g.fillRoundedRectangle (glass, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.drawRoundedRectangle (glass, 2.0f, 0.8f);
}

void drawLedSocket (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    // The ring is 2.5 units wider than the lens all round. With radius 9.5 the ring measures 24
    // across, the black disc 21.2 and the lens 19, which leaves a dark gap of 1.1 units around the
    // glass.
    auto ring = juce::Rectangle<float> (radius * 2.0f + 5.0f, radius * 2.0f + 5.0f).withCentre (centre);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe6e1d8), ring.getX(), ring.getY(),
                                             juce::Colour (0xff3c3935), ring.getRight(), ring.getBottom(), false));
    g.fillEllipse (ring);
    g.setColour (juce::Colour (0xff0e0d0c));
    g.fillEllipse (ring.reduced (1.4f));
    auto lens = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    // Radial gradient: its bright centre is shifted up and left of the lens centre, and the
    // darkest colour is reached at the distance of the lower right corner of the bounds.
    juce::ColourGradient glass (juce::Colour (0xff5e1a12), centre.x - radius * 0.3f, centre.y - radius * 0.35f,
                                juce::Colour (0xff1c0504), lens.getRight(), lens.getBottom(), true);
    glass.addColour (0.5, juce::Colour (0xff3a0d08));
    g.setGradientFill (glass);
    g.fillEllipse (lens);
    // A small glint in the upper left, sized from the radius so that it scales with the lamp.
    g.setColour (juce::Colours::white.withAlpha (0.32f));
    g.fillEllipse (centre.x - 0.62f * radius, centre.y - 0.66f * radius, 0.7f * radius, 0.42f * radius);
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    // Countersunk Phillips head: a dark seat, a domed head lit from the upper left, a cross recess.
    auto seat = juce::Rectangle<float> (radius * 2.5f, radius * 2.5f).withCentre (centre);
    // Shaded against the dome, dark in the upper left and light in the lower right, so the seat
    // reads as a hollow around the head.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), seat.getX(), seat.getY(),
                                             juce::Colours::white.withAlpha (0.35f), seat.getRight(), seat.getBottom(),
                                             false));
    g.fillEllipse (seat);
    auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    juce::ColourGradient dome (juce::Colour (0xfff4f1ea), centre.x - radius * 0.45f, centre.y - radius * 0.5f,
                               juce::Colour (0xff5d5952), head.getRight(), head.getBottom(), true);
    dome.addColour (0.55, juce::Colour (0xffaaa59b));
    g.setGradientFill (dome);
    g.fillEllipse (head);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (head, 0.6f);
    juce::Path recess;
    for (auto turn : {0.0f, juce::MathConstants<float>::halfPi})
    {
        juce::Path arm;
        // The arm is built around the origin because the rotations below turn about that point;
        // the second pass adds the same arm at a right angle to form the cross.
        arm.addRoundedRectangle (-radius * 0.62f, -radius * 0.11f, radius * 1.24f, radius * 0.22f, radius * 0.1f);
        arm.applyTransform (juce::AffineTransform::rotation (turn));
        recess.addPath (arm);
    }
    // Rotation has to come before the move to the centre; the other way round, the cross would
    // swing away from the screw.
    recess.applyTransform (juce::AffineTransform::rotation (slotAngle).translated (centre));
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    // A pale copy shifted down and right goes underneath, so a thin lit lip shows along the lower
    // right edges of the recess.
    g.fillPath (recess, juce::AffineTransform::translation (0.35f, 0.35f));
    g.setColour (juce::Colour (0xff2b2925));
    g.fillPath (recess);
}

void drawKnobWell (juce::Graphics& g, juce::Point<float> centre, float knobDiameter, bool withScale)
{
    auto radius = knobDiameter * 0.5f;
    juce::Path well;
    well.addEllipse (juce::Rectangle<float> (knobDiameter, knobDiameter).withCentre (centre));
    // Blur and offset grow with the knob: for a diameter of 84 the blur is 9.24 and the offset
    // rounds to (3, 7).
    drawSoftShadow (g, well, radius * 0.22f, {juce::roundToInt (radius * 0.08f), juce::roundToInt (radius * 0.16f)},
                    0.85f);
    auto collar = juce::Rectangle<float> (knobDiameter + 6.0f, knobDiameter + 6.0f).withCentre (centre);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb2aa9a), collar.getX(), collar.getY(),
                                             juce::Colour (0xffece5d6), collar.getRight(), collar.getBottom(), false));
    g.drawEllipse (collar, 1.2f);
    g.setColour (juce::Colour (0xff141311));
    // The black disc reaches 1.5 units beyond the knob on every side, so a dark gap remains around
    // a knob of knobDiameter.
    g.fillEllipse (collar.reduced (1.5f));
    if (! withScale)
        return;
    // A printed scale outside the value ring: eleven ticks over the 270-degree travel.
    g.setColour (colours::ink.withAlpha (0.85f));
    for (int i = 0; i <= 10; ++i)
    {
        // Radians clockwise from 12 o'clock: i = 0 gives -135 degrees, i = 5 points straight up
        // and i = 10 gives +135, in steps of 27.
        auto angle = -2.35619f + 4.71239f * (float)i / 10.0f;
        // Ticks 0, 5 and 10 start further in and are drawn thicker. For a radius of 42 they run
        // from 59 to 64, the others from 60.5 to 64.
        auto inner = radius + ((i % 5 == 0) ? 17.0f : 18.5f), outer = radius + 22.0f;
        auto direction = juce::Point<float> (std::sin (angle), -std::cos (angle));
        g.drawLine ({centre + direction * inner, centre + direction * outer}, (i % 5 == 0) ? 1.6f : 1.1f);
    }
}

void drawLightKey (juce::Graphics& g, juce::Rectangle<float> area)
{
    auto cap = roundedBox (area, 3.0f);
    drawSoftShadow (g, cap, 3.0f, {0, 2}, 0.7f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe4dfd5), area.getX(), area.getY(),
                                             juce::Colour (0xffb5afa4), area.getX(), area.getBottom(), false));
    g.fillPath (cap);
    // The lighter top leaves 2.5 units of the cap showing above it but 7.5 below, which reads as
    // the front edge of a raised key.
    auto top = area.reduced (3.0f, 2.5f).withTrimmedBottom (5.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffece8df), top.getX(), top.getY(),
                                             juce::Colour (0xffcbc5ba), top.getX(), top.getBottom(), false));
    g.fillRoundedRectangle (top, 2.5f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.strokePath (cap, juce::PathStrokeType (0.7f));
}

void drawPrint (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height, float kerning,
                juce::Colour colour, juce::Justification justification)
{
    g.setColour (colour);
    // Kerning is a fraction of the font height, so 0.06 at height 58 adds about 3.5 units between
    // letters.
    g.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold)
                   .withExtraKerningFactor (kerning));
    g.drawText (text, area, justification, false);
}
} // namespace artwork
