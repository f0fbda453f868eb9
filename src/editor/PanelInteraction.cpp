// The mouse on the panel: each handler finds the control under the pointer in the control table and hands
// over to its action; a held button's gesture belongs to the commands.
#include "editor/Blorva1Panel.h"
#include "editor/PanelControls.h"

#include <cmath>

namespace blorva
{
namespace
{
// Rounds outward, so a pixel that the area only partly covers is still redrawn: x 10.4 with width
// 5.2 becomes 10 to 16.
juce::Rectangle<int> repaintAreaOf (const DesignRect& rect) { return rect.toFloat().getSmallestIntegerContainer(); }
} // namespace

void Blorva1Panel::mouseDown (const juce::MouseEvent& e)
{
    // While the tone wheel is open, a press that reaches the panel only closes it; the control
    // underneath is not triggered.
    if (toneWheel.isVisible())
    {
        commands.closeToneWheel();
        return;
    }
    grabKeyboardFocus();
    pointer.clipDragInFlight = false; // a new press: any drag of a clip is over

    const auto hit = regionAt (e.position);
    // Called before the lookup can return, so the grid also hears of right presses and of presses
    // where there is no control.
    grid.press (e.position);
    const auto* control = controlOf (hit.region);
    if (control == nullptr)
        return;

    // A right press never falls through to the left-press action, even on a control that has no
    // right-press action.
    if (e.mods.isRightButtonDown())
    {
        if (control->rightPress != nullptr)
            control->rightPress (*this, hit, e.mods);
        return;
    }
    if (control->pressFlashes)
        flashKey (regionBounds (hit));
    // Called without a null test, unlike the right-press, double-click and wheel actions, so a
    // control in the table must have a press action.
    control->pressWith (*this, hit, e.mods);
}

void Blorva1Panel::mouseDrag (const juce::MouseEvent& e) { commands.dragTo (e.position, e.mods.isShiftDown()); }

void Blorva1Panel::mouseUp (const juce::MouseEvent&) { commands.release(); }

void Blorva1Panel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (const auto* control = controlOf (regionAt (e.position).region))
        if (control->doubleClick != nullptr)
            control->doubleClick (*this);
}

void Blorva1Panel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A purely sideways scroll has deltaY 0 and would otherwise count as a step down.
    if (wheel.deltaY == 0.0f)
        return;
    const auto hit = regionAt (e.position);
    // Only the sign counts: deltaY 0.05 and 0.8 both give 1, and -0.3 gives -1.
    if (const auto* control = controlOf (hit.region))
        if (control->wheel != nullptr)
            control->wheel (*this, hit, wheel.deltaY > 0.0f ? 1 : -1);
}

void Blorva1Panel::mouseMove (const juce::MouseEvent& e)
{
    const auto region = regionAt (e.position).region;
    const auto* control = controlOf (region);
    setMouseCursor (control != nullptr ? control->cursor : juce::MouseCursor::NormalCursor);

    const auto overRandom = region == PanelRegion::randomButton;
    if (overRandom != pointer.overRandom)
    {
        pointer.overRandom = overRandom;
        repaintArea (PanelGeometry::randomButton);
    }

    // the MIDI box shades itself under the pointer, by the pointer's whole-unit position as its painting does
    const auto overMidiClip = PanelGeometry::midiClip.contains (std::floor (e.position.x), std::floor (e.position.y));
    if (overMidiClip != pointer.overMidiClip)
    {
        pointer.overMidiClip = overMidiClip;
        repaintArea (PanelGeometry::midiClip);
    }
}

// No move event arrives once the pointer has left, so both hover states are cleared here, each
// repainting only if it was set.
void Blorva1Panel::mouseExit (const juce::MouseEvent&)
{
    if (pointer.overMidiClip)
    {
        pointer.overMidiClip = false;
        repaintArea (PanelGeometry::midiClip);
    }
    if (! pointer.overRandom)
        return;
    pointer.overRandom = false;
    repaintArea (PanelGeometry::randomButton);
}

void Blorva1Panel::startClipDrag (const juce::File& clip)
{
    // Set before the drag starts, so a finish callback that comes before the call returns is not
    // overwritten.
    pointer.clipDragInFlight = true;
    // The panel may be closed before the drag ends; the pointer then gives null and the callback
    // does nothing.
    juce::Component::SafePointer<Blorva1Panel> safePanel (this);
    auto finished = [safePanel]
    {
        if (auto* open = safePanel.getComponent())
            open->pointer.clipDragInFlight = false;
    };
    const juce::StringArray files{clip.getFullPathName()};
    // a copy: the host may not move the file away
    const auto started =
        fileDragStarter != nullptr
            ? fileDragStarter (files, std::move (finished))
            : juce::DragAndDropContainer::performExternalDragDropOfFiles (files, false, this, std::move (finished));
    if (! started)
        pointer.clipDragInFlight = false;
}

void Blorva1Panel::flashKey (juce::Rectangle<float> area)
{
    animation.keyFlashArea = area;
    animation.keyFlashCount = 4;
    repaint (area.expanded (2.0f).toNearestInt());
}

void Blorva1Panel::repaintArea (const DesignRect& area) { repaint (repaintAreaOf (area)); }

void Blorva1Panel::showStatus (const juce::String& text)
{
    status.show (text, juce::Time::getMillisecondCounter());
    repaintArea (PanelGeometry::patternDisplay);
}
} // namespace blorva
