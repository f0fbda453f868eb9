// The moves of the whole line and the step clipboard: the panel only names them, the patterns layer makes them.
#include "editor/Blorva1Panel.h"
#include "patterns/PatternMoves.h"

namespace blorva
{
// Static, so all panels in the process share one clipboard: steps copied in one can be pasted in
// another.
StepClip Blorva1Panel::clipboardSteps;

namespace
{
juce::String stepCount (TextKey one, TextKey many, int count)
{
    // A count of zero takes the plural text.
    return count == 1 ? tr (one) : tr (many, {juce::String (count)});
}
} // namespace

void PanelCommands::shiftPattern (int offset)
{
    applyEdit (withStepsRotated (selectedPattern(), offset), TextKey::undoShift);
    panel.showStatus (tr (offset < 0 ? TextKey::statusShiftedLeft : TextKey::statusShiftedRight));
}

void PanelCommands::transposePattern (int semitones)
{
    // An empty result means the line cannot move that far: the pattern stays as it is, no edit is
    // applied, and the status names the end of the range in the direction asked for.
    const auto moved = withTransposition (selectedPattern(), semitones);
    if (! moved)
    {
        panel.showStatus (tr (semitones > 0 ? TextKey::statusTopOfNoteRange : TextKey::statusBottomOfNoteRange));
        return;
    }
    applyEdit (*moved, TextKey::undoTranspose);
    // Only the plus has to be added, since the number brings its own minus: 12 shows as +12, -12
    // as -12.
    panel.showStatus (tr (TextKey::statusTransposed, {(semitones > 0 ? "+" : "") + juce::String (semitones)}));
}

void PanelCommands::reversePattern()
{
    applyEdit (withStepsReversed (selectedPattern()), TextKey::undoReverse);
    panel.showStatus (tr (TextKey::statusReversed));
}

void PanelCommands::copySteps()
{
    const auto& grid = panel.grid;
    // Without a selection the cursor's step is copied alone, as a range that starts and ends on
    // it.
    Blorva1Panel::clipboardSteps = grid.hasSelection()
                                       ? copyStepRange (selectedPattern(), grid.selectionStart, grid.selectionEnd)
                                       : copyStepRange (selectedPattern(), grid.cursorStep, grid.cursorStep);
    panel.showStatus (
        stepCount (TextKey::statusCopiedStep, TextKey::statusCopiedSteps, Blorva1Panel::clipboardSteps.count));
}

void PanelCommands::pasteSteps()
{
    const auto& clip = Blorva1Panel::clipboardSteps;
    const auto at = panel.grid.cursorStep;
    // An empty clipboard or a cursor outside the pattern ends here, with neither an edit nor a
    // status.
    if (clip.count == 0 || ! stepInPattern (at))
        return;
    applyEdit (withStepsPasted (selectedPattern(), clip, at), TextKey::undoPasteSteps);
    // Counts only the steps that fit before the end: 8 copied steps pasted at step 12 of 16 report
    // 4.
    panel.showStatus (stepCount (TextKey::statusPastedStep, TextKey::statusPastedSteps,
                                 juce::jmin (clip.count, selectedPattern().length - at)));
}
} // namespace blorva
