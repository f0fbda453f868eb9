// The moves of the whole line and the step clipboard: the panel only names them, the patterns layer makes them.
#include "editor/Blorva1Panel.h"
#include "patterns/PatternMoves.h"

namespace blorva
{
StepClip Blorva1Panel::clipboardSteps;

namespace
{
juce::String stepCount (int count) { return juce::String (count) + (count == 1 ? " STEP" : " STEPS"); }
} // namespace

void PanelCommands::shiftPattern (int offset)
{
    beginEdit ("Shift");
    commitEdit (withStepsRotated (selectedPattern(), offset), "Shift");
    panel.showStatus (offset < 0 ? "SHIFTED LEFT" : "SHIFTED RIGHT");
}

void PanelCommands::transposePattern (int semitones)
{
    const auto moved = withTransposition (selectedPattern(), semitones);
    if (! moved)
    {
        panel.showStatus (semitones > 0 ? "TOP OF NOTE RANGE" : "BOTTOM OF NOTE RANGE");
        return;
    }
    beginEdit ("Transpose");
    commitEdit (*moved, "Transpose");
    panel.showStatus ("TRANSPOSED " + juce::String (semitones > 0 ? "+" : "") + juce::String (semitones));
}

void PanelCommands::reversePattern()
{
    beginEdit ("Reverse");
    commitEdit (withStepsReversed (selectedPattern()), "Reverse");
    panel.showStatus ("REVERSED");
}

void PanelCommands::copySteps()
{
    const auto& grid = panel.grid;
    Blorva1Panel::clipboardSteps = grid.hasSelection()
                                       ? copyStepRange (selectedPattern(), grid.selectionStart, grid.selectionEnd)
                                       : copyStepRange (selectedPattern(), grid.cursorStep, grid.cursorStep);
    panel.showStatus ("COPIED " + stepCount (Blorva1Panel::clipboardSteps.count));
}

void PanelCommands::pasteSteps()
{
    const auto& clip = Blorva1Panel::clipboardSteps;
    const auto at = panel.grid.cursorStep;
    if (clip.count == 0 || ! stepInPattern (at))
        return;
    beginEdit ("Paste steps");
    commitEdit (withStepsPasted (selectedPattern(), clip, at), "Paste steps");
    panel.showStatus ("PASTED " + stepCount (juce::jmin (clip.count, selectedPattern().length - at)));
}
} // namespace blorva
