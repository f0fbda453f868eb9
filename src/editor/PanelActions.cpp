/*
 * Carries out the panel's edits on the selected pattern, along with undo, clipboard, status
 * messages and the text field laid over a display. An edit reads a copy of the selected slot,
 * changes the copy, opens an undo transaction with beginEdit and hands the result to the
 * processor, so the panel holds no pattern of its own apart from the clipboard. The inline entry
 * is a small state machine: startInlineEdit sets editMode and shows the field, and
 * commitInlineEdit or cancelInlineEdit sets it back to 0.
 */
#include "editor/Blorva1Panel.h"

#include "editor/PanelPatternEdits.h"
#include "patterns/PatternNameText.h"
#include "patterns/PatternText.h"
#include "processor/PluginProcessor.h"

namespace
{
// The text field sits inside a display: x + 6, y + 14, width - 12, height - 28.
juce::Rectangle<int> entryAreaIn (const DesignRect& display)
{
    return {juce::roundToInt (display.x + 6.0f), juce::roundToInt (display.y + 14.0f),
            juce::roundToInt (display.width - 12.0f), juce::roundToInt (display.height - 28.0f)};
}

// Rounds outwards, so a fractional edge is repainted too: x from 10.4 to 20.2 becomes 10 to 21.
juce::Rectangle<int> repaintArea (const DesignRect& rect) { return rect.toFloat().getSmallestIntegerContainer(); }
} // namespace

// Static, so panels in the same process share one clipboard and a pattern can be copied from one
// instance to another.
Pattern Blorva1Panel::clipboardPattern = makeEmptyPattern();
// A flag of its own, because a copied pattern may itself be empty and must still be pasteable.
bool Blorva1Panel::clipboardFilled = false;

int Blorva1Panel::selectedPatternIndex() const { return clampPatternIndex (processor.getSelectedPattern()); }

void Blorva1Panel::showStatus (const juce::String& text)
{
    statusText = text;
    statusDeadline = juce::Time::getMillisecondCounter() + 1600;
    repaint (repaintArea (PanelGeometry::patternDisplay));
}

Pattern Blorva1Panel::selectedPattern() const { return processor.getPattern (selectedPatternIndex()); }

// Must run before the edit it names; without a new transaction the edit would join the previous
// one and be undone with it.
void Blorva1Panel::beginEdit (const juce::String& transactionName)
{
    processor.undoManager.beginNewTransaction (transactionName);
}

void Blorva1Panel::commitEdit (const Pattern& pattern, const juce::String& transactionName)
{
    processor.editPattern (selectedPatternIndex(), pattern, transactionName);
    repaint();
}

void Blorva1Panel::undoStep()
{
    auto& history = processor.undoManager;
    if (! history.canUndo())
    {
        showStatus ("NOTHING TO UNDO");
        return;
    }
    // The description is read before undo(), because afterwards it would describe the next older
    // transaction.
    showStatus ("UNDO " + history.getUndoDescription().toUpperCase());
    history.undo();
    repaint();
}

void Blorva1Panel::redoStep()
{
    auto& history = processor.undoManager;
    if (! history.canRedo())
        return;
    showStatus ("REDO " + history.getRedoDescription().toUpperCase());
    history.redo();
    repaint();
}

void Blorva1Panel::selectStep (int step, bool extend)
{
    if (extend)
    {
        // The anchor is the end of the range that stays put. From cursor 4, extending to 7 marks
        // 4-7; extending to 2 then keeps 7 and marks 2-7; extending to 5 keeps 2 and marks 2-5. A
        // range of one step counts as no selection.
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
    if (step / 16 != gridPage && selectedPattern().length > 16)
        gridPage = step / 16;
    repaint();
}

void Blorva1Panel::clearSelection()
{
    selectionStart = -1;
    repaint();
}

void Blorva1Panel::duplicatePattern()
{
    const auto source = selectedPatternIndex();
    const auto target = processor.findEmptySlot (source);
    if (target < 0)
    {
        showStatus ("NO EMPTY PATTERN");
        return;
    }
    auto copy = selectedPattern();
    setPatternNameText (copy, duplicateName (copy));
    beginEdit ("Duplicate");
    // Writes to the target slot directly, since commitEdit would overwrite the selected one, which
    // is still the source here.
    processor.editPattern (target, copy, "Duplicate");
    processor.setSelectedPattern (target);
    showStatus ("COPIED TO " + juce::String (slotLabel (target)));
}

void Blorva1Panel::copyPattern()
{
    clipboardPattern = selectedPattern();
    clipboardFilled = true;
    showStatus ("COPIED");
    repaint();
}

void Blorva1Panel::pastePattern()
{
    if (! clipboardFilled)
        return;
    beginEdit ("Paste");
    commitEdit (clipboardPattern, "Paste");
    showStatus ("PASTED");
}

void Blorva1Panel::clearPattern()
{
    // The first click arms and sets a deadline, the second one clears. The deadline is not tested
    // here: a click confirms as long as clearArmed is still set.
    if (! clearArmed)
    {
        clearArmed = true;
        clearDeadline = juce::Time::getMillisecondCounter() + 2500;
    }
    else
    {
        clearArmed = false;
        beginEdit ("Clear");
        commitEdit (withClearedSteps (selectedPattern()), "Clear");
        showStatus ("PATTERN CLEARED");
    }
    repaint (repaintArea (PanelGeometry::clearButton));
}

void Blorva1Panel::startInlineEdit (int mode)
{
    editMode = mode;
    if (mode == 1)
    {
        textEntry.setBounds (entryAreaIn (PanelGeometry::patternDisplay));
        // Both modes share one field, so each sets its own limits before filling in the text.
        textEntry.setInputRestrictions (30);
        textEntry.setText (patternNameText (selectedPattern()), false);
    }
    else
    {
        textEntry.setBounds (entryAreaIn (PanelGeometry::tempoDisplay));
        textEntry.setInputRestrictions (3, "0123456789");
        textEntry.setText (juce::String (juce::roundToInt (processor.getParameterValue (ParameterIds::bpm))), false);
    }
    textEntry.setVisible (true);
    textEntry.selectAll();
    // The field has to be visible by now, since a hidden component cannot take the keyboard focus.
    textEntry.grabKeyboardFocus();
}

void Blorva1Panel::commitInlineEdit()
{
    if (editMode == 0 || ! textEntry.isVisible())
        return;
    const auto text = textEntry.getText().trim();
    const auto mode = editMode;
    // Reset before the field is hidden, so a second call that arrives through the loss of focus
    // returns at the guard above.
    editMode = 0;
    textEntry.setVisible (false);

    if (mode == 2 && text.isNotEmpty())
    {
        const auto& tempo = parameterSpec (bpmParameter);
        processor.setParameterValue (tempo.id,
                                     (float)juce::jlimit ((int)tempo.minimum, (int)tempo.maximum, text.getIntValue()));
    }
    if (mode == 1 && text.isNotEmpty())
    {
        auto renamed = selectedPattern();
        setPatternNameText (renamed, text);
        beginEdit ("Rename");
        processor.editPattern (selectedPatternIndex(), renamed, "Rename");
        repaint();
    }
    grabKeyboardFocus();
}

void Blorva1Panel::cancelInlineEdit()
{
    textEntry.setVisible (false);
    editMode = 0;
}

juce::String Blorva1Panel::randomStyleName (int style)
{
    static const char* const names[] = {"SUBTLE", "CLASSIC", "WILD", "MUTATE"};
    return names[juce::jlimit (0, 3, style)];
}
