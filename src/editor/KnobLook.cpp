/*
 * Colours menus, text fields, tooltips and sliders, and paints a knob in three separate parts: the
 * turned picture, the value ring and the caption. The picture is fetched once at construction and
 * turned by the slider position the framework passes in. Ring and caption are static, read the
 * parameter themselves and share one hover-or-drag test, so they light up together.
 */
#include "editor/KnobLook.h"

#include "editor/Fonts.h"
#include "editor/Palette.h"
#include "editor/PanelImages.h"

namespace blorva
{
namespace
{
constexpr float arcStart = -2.35619f; // -135 degrees from twelve o'clock
constexpr float arcSweep = 4.71239f;  // 270 degrees

bool isActive (const juce::Component& knob) { return knob.isMouseOverOrDragging(); }
} // namespace

KnobLook::KnobLook()
{
    knobImage = PanelImages::knob();

    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff1b1a18));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xffd8d2c6));
    setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xff9e978b));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::menuRed);
    setColour (juce::PopupMenu::highlightedTextColourId, Palette::white);
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0d0c0b));
    setColour (juce::TextEditor::textColourId, Palette::lcdRed);
    setColour (juce::TextEditor::highlightColourId, Palette::menuRed);
    // Both outlines are fully transparent, so a text field shows no frame, focused or not.
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
    setColour (juce::CaretComponent::caretColourId, Palette::lcdRed);
    setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xff1b1a18));
    setColour (juce::TooltipWindow::textColourId, juce::Colour (0xffd8d2c6));
    setColour (juce::TooltipWindow::outlineColourId, juce::Colour (0xff3a3733));
    setColour (juce::Slider::thumbColourId, Palette::signalRed);
    setColour (juce::Slider::trackColourId, Palette::ash);
    setColour (juce::Slider::backgroundColourId, juce::Colour (0xff3a3733));
}

juce::Font KnobLook::getPopupMenuFont() { return panelFont (15.0f, false, 0.0f); }

void KnobLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                 float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    if (! knobImage.isValid())
        return;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // The angles come from the slider, not from arcStart and arcSweep: picture and ring agree only
    // while the slider is set to the same 270 degree range.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const auto imageWidth = (float)knobImage.getWidth();
    const auto imageHeight = (float)knobImage.getHeight();
    const auto scale = (float)juce::jmin (width, height) / imageWidth;
    // The picture's centre is moved to the origin first, so that scaling and turning pivot on it;
    // without that step the knob would swing around its top left corner. The last step moves it to
    // the middle of the area.
    const auto transform = juce::AffineTransform::translation (-imageWidth * 0.5f, -imageHeight * 0.5f)
                               .scaled (scale)
                               .rotated (angle)
                               .translated ((float)x + (float)width * 0.5f, (float)y + (float)height * 0.5f);
    g.drawImageTransformed (knobImage, transform, false);
}

void KnobLook::drawValueArc (juce::Graphics& g, const juce::Component& knob,
                             const juce::RangedAudioParameter* parameter, juce::Point<float> centre, float radius)
{
    if (parameter == nullptr)
        return;

    const auto value = parameter->getValue();
    const bool active = isActive (knob);

    juce::Path arc;
    // The normalised value spreads over the sweep: 0 leaves an empty arc, 0.5 ends at about 0
    // radians, twelve o'clock, and 1 ends at +135 degrees.
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, arcStart, value * arcSweep + arcStart, true);

    // The casts pick the byte overload of withAlpha: 230 of 255 is about 90 percent opaque, 71
    // about 28.
    g.setColour (active ? Palette::signalRed.withAlpha ((juce::uint8)230) : Palette::ink.withAlpha ((juce::uint8)71));
    g.strokePath (
        arc, juce::PathStrokeType (active ? 2.6f : 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void KnobLook::drawKnobLabel (juce::Graphics& g, const juce::Component& knob,
                              const juce::RangedAudioParameter* parameter, const juce::String& caption,
                              juce::Rectangle<float> area, float height)
{
    const bool active = isActive (knob);
    g.setColour (Palette::ink);
    // Letters move closer together while active; without a parameter the caption stays, in that
    // tighter spacing.
    g.setFont (panelFont (height, true, active ? 0.04f : 0.14f));
    const auto text = active && parameter != nullptr ? parameter->getCurrentValueAsText() : caption;
    g.drawText (text, area, juce::Justification::centred, true);
}
} // namespace blorva
