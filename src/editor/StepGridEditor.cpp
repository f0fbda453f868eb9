/*
 * Turns presses, drags and playback steps into cursor, mark, page and gesture state, without
 * painting or touching a pattern. press has to come first in a gesture: it wipes the old one, so
 * kind, step and startValue must be filled in after it, and movedTo and the dragged functions then
 * measure from there.
 */
#include "editor/StepGridEditor.h"

#include "patterns/Pattern.h"

#include <cmath>

namespace blorva
{
bool StepGridEditor::isMarked (int step) const noexcept
{
    return selectionStart >= 0 && selectionStart <= step && step <= selectionEnd;
}

void StepGridEditor::select (int step, bool extend, int patternLength) noexcept
{
    if (extend)
    {
        // The anchor is the end that stays put. With 4 to 8 marked, step 2 keeps 8 and marks 2 to
        // 8, while step 6 keeps 4 and marks 4 to 6. An unmarked grid anchors at the old cursor,
        // hence cursorStep changes last.
        const auto anchor = selectionStart < 0 ? cursorStep : (step < selectionStart ? selectionEnd : selectionStart);
        selectionStart = juce::jmin (step, anchor);
        selectionEnd = juce::jmax (step, anchor);
        if (selectionStart == selectionEnd)
            selectionStart = selectionEnd = -1;
    }
    else
    {
        selectionStart = selectionEnd = -1;
    }
    cursorStep = step;
    if (step / PanelGeometry::gridColumns != page && patternLength > PanelGeometry::gridColumns)
        page = step / PanelGeometry::gridColumns;
}

bool StepGridEditor::followPlayingStep (int playingStep, int patternLength) noexcept
{
    const auto shownPage = playingStep / PanelGeometry::gridColumns;
    if (patternLength <= PanelGeometry::gridColumns || playingStep < 0 || page == shownPage)
        return false;
    page = shownPage;
    return true;
}

bool StepGridEditor::keepPageWithin (int patternLength) noexcept
{
    if (patternLength > PanelGeometry::gridColumns || page == 0)
        return false;
    page = 0;
    return true;
}

void StepGridEditor::press (juce::Point<float> position) noexcept
{
    drag = {};
    drag.downPosition = position;
}

bool StepGridEditor::movedTo (juce::Point<float> position) noexcept
{
    if (position.getDistanceFrom (drag.downPosition) > dragThreshold)
        drag.moved = true;
    return drag.moved;
}

int StepGridEditor::semitonesDragged (float dy) const noexcept { return (int)std::roundf (-dy / unitsPerSemitone); }

int StepGridEditor::draggedGate (float dy) const noexcept
{
    // Upwards is negative, so dy of -28 adds two gate steps.
    return clampGate (drag.startValue + (int)std::roundf (-dy / unitsPerGateStep));
}

float StepGridEditor::draggedTempo (float dy, bool fine) const noexcept
{
    return (float)drag.startValue - dy / (fine ? unitsPerBpmFine : unitsPerBpm);
}
} // namespace blorva
