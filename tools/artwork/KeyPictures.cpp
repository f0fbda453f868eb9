/*
 * Paints a lit key in layers: a dark frame, a shaded face, a glow, edge lines and an outline, and
 * last a fine noise over the finished pixels. The picture follows the given size, but margins,
 * corner radii and line widths are fixed in pixels.
 */
#include "KeyPictures.h"
#include "PixelTools.h"

namespace artwork
{
juce::Image makeLitKeyPicture (int width, int height, bool roundedRightEnd)
{
    // Cleared to transparent, so the corners outside the rounded outline stay see-through.
    juce::Image image (juce::Image::ARGB, width, height, true);
    auto w = (float)width, h = (float)height;
    {
        juce::Graphics g (image);
        auto frame = juce::Rectangle<float> (0.0f, 0.0f, w, h);
        juce::Path outline;
        // The four flags are top left, top right, bottom left and bottom right, so only the
        // right-hand corners can be round.
        outline.addRoundedRectangle (0.0f, 0.0f, w, h, 14.0f, 14.0f, false, roundedRightEnd, false, roundedRightEnd);
        g.setColour (juce::Colour (0xff141311));
        g.fillPath (outline);

        // Leaves 7 pixels of frame at the sides and 6 above and below: a 142 x 122 key has a 128 x
        // 110 face.
        auto face = frame.reduced (7.0f, 6.0f);
        juce::Path facePath;
        facePath.addRoundedRectangle (face.getX(), face.getY(), face.getWidth(), face.getHeight(), 9.0f, 9.0f, false,
                                      roundedRightEnd, false, roundedRightEnd);
        juce::ColourGradient body (juce::Colour (0xffefebe3), 0.0f, face.getY(), juce::Colour (0xffb9b3a8), 0.0f,
                                   face.getBottom(), false);
        body.addColour (0.35, juce::Colour (0xffe0dbd1));
        g.setGradientFill (body);
        g.fillPath (facePath);
        // Lit from inside: a soft warm bloom in the middle of the face.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x30fff4e0), face.getCentreX(), face.getCentreY(),
                                                 juce::Colour (0x00fff4e0), face.getX(), face.getCentreY(), true));
        // The glow's radius is half the face's width, and only its alpha fades, so it ends without
        // an edge at the sides.
        g.fillPath (facePath);
        g.setColour (juce::Colours::white.withAlpha (0.55f));
        g.fillRect (face.getX() + 4.0f, face.getY() + 1.0f, face.getWidth() - 8.0f, 1.5f);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillRect (face.getX() + 2.0f, face.getBottom() - 3.0f, face.getWidth() - 4.0f, 3.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.strokePath (facePath, juce::PathStrokeType (1.2f));
    }
    // Runs after the block above has closed the Graphics object, so the drawing is complete before
    // the pixels are changed.
    modulateBrightness (image, image.getBounds(), 1.0f,
                        [] (int x, int y)
                        { return 0.02f * hashNoise (x, y, 61U) + 0.015f * valueNoise (x * 0.2f, y * 0.2f, 62U); });
    return image;
}
} // namespace artwork
