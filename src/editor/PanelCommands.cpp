// The commands on whole patterns, undo, the clipboard, the preview, the selectors and the inline entries.
#include "editor/PanelCommands.h"

#include "editor/Blorva1Panel.h"
#include "editor/PanelPatternEdits.h"
#include "engine/ParameterTable.h"
#include "midifile/PatternNameText.h"
#include "patterns/PatternText.h"
#include "patterns/RandomPattern.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
constexpr juce::uint32 clearConfirmationMs = 2500;

// A tempo the panel sets, in the "bpm" parameter's range.
float panelTempo (int bpm)
{
    const auto& range = parameterInfo (bpmParameter);
    return (float)juce::jlimit ((int)range.minimum, (int)range.maximum, bpm);
}
} // namespace

Pattern Blorva1Panel::clipboardPattern = makeEmptyPattern();
bool Blorva1Panel::clipboardFilled = false;

BLORVA1AudioProcessor& PanelCommands::processor() const noexcept { return panel.processor; }

// ---- patterns ----

int PanelCommands::selectedPatternIndex() const noexcept
{
    return clampPatternIndex (processor().getSelectedPattern());
}

Pattern PanelCommands::selectedPattern() const { return processor().getPattern (selectedPatternIndex()); }

void PanelCommands::selectPattern (int index) { processor().setSelectedPattern (index); }

void PanelCommands::stepPattern (int offset)
{
    selectPattern ((selectedPatternIndex() + offset + kNumPatterns) % kNumPatterns);
}

void PanelCommands::beginEdit (const juce::String& transactionName)
{
    processor().getUndoManager().beginNewTransaction (transactionName);
}

void PanelCommands::commitEdit (const Pattern& pattern, const juce::String& transactionName)
{
    processor().editPattern (selectedPatternIndex(), pattern, transactionName);
    panel.repaint();
}

void PanelCommands::undo()
{
    auto& history = processor().getUndoManager();
    if (! history.canUndo())
    {
        panel.showStatus ("NOTHING TO UNDO");
        return;
    }
    panel.showStatus ("UNDO " + history.getUndoDescription().toUpperCase());
    history.undo();
    panel.repaint();
}

void PanelCommands::redo()
{
    auto& history = processor().getUndoManager();
    if (! history.canRedo())
        return;
    panel.showStatus ("REDO " + history.getRedoDescription().toUpperCase());
    history.redo();
    panel.repaint();
}

void PanelCommands::duplicatePattern()
{
    const auto source = selectedPatternIndex();
    const auto target = processor().findEmptySlot (source);
    if (target < 0)
    {
        panel.showStatus ("NO EMPTY PATTERN");
        return;
    }
    auto copy = selectedPattern();
    setPatternNameText (copy, duplicateName (copy));
    beginEdit ("Duplicate");
    processor().editPattern (target, copy, "Duplicate");
    selectPattern (target);
    panel.showStatus ("COPIED TO " + juce::String (slotLabel (target)));
}

void PanelCommands::copyPattern()
{
    Blorva1Panel::clipboardPattern = selectedPattern();
    Blorva1Panel::clipboardFilled = true;
    panel.showStatus ("COPIED");
    panel.repaint();
}

void PanelCommands::pastePattern()
{
    if (! Blorva1Panel::clipboardFilled)
        return;
    beginEdit ("Paste");
    commitEdit (Blorva1Panel::clipboardPattern, "Paste");
    panel.showStatus ("PASTED");
}

void PanelCommands::clearPattern()
{
    if (! panel.clearArmed)
    {
        panel.clearArmed = true;
        panel.clearDeadline = juce::Time::getMillisecondCounter() + clearConfirmationMs;
    }
    else
    {
        panel.clearArmed = false;
        beginEdit ("Clear");
        commitEdit (withClearedSteps (selectedPattern()), "Clear");
        panel.showStatus ("PATTERN CLEARED");
    }
    panel.repaintArea (PanelGeometry::clearButton);
}

void PanelCommands::setLength (int lengthKey)
{
    static constexpr int lengths[] = {8, 12, 16, 32};
    const auto newLength = lengths[juce::jlimit (0, 3, lengthKey)];
    const auto changed = withLength (selectedPattern(), newLength);
    beginEdit ("Pattern length");
    commitEdit (changed, "Pattern length");
    panel.grid.cursorStep = juce::jmin (panel.grid.cursorStep, newLength - 1);
    if (newLength <= PanelGeometry::gridColumns)
        panel.grid.page = 0;
}

void PanelCommands::generateRandomPattern()
{
    const auto style = juce::jlimit (0, 3, processor().getSetting (SettingId::randomStyle));
    beginEdit ("Random");
    processor().editPattern (selectedPatternIndex(), ::generateRandomPattern (selectedPattern(), style, panel.rngState),
                             "Random");
    panel.repaint();
    panel.showStatus ("RANDOM " + randomStyleName (processor().getSetting (SettingId::randomStyle)));
    panel.randomFlash = 5;
    panel.repaintArea (PanelGeometry::randomButton);
}

juce::String PanelCommands::randomStyleName (int style)
{
    static const char* const names[] = {"SUBTLE", "CLASSIC", "WILD", "MUTATE"};
    return names[juce::jlimit (0, 3, style)];
}

// ---- the preview ----

void PanelCommands::startPreview()
{
    if (processor().getPublishedState().hostPlaying.load())
        panel.showStatus ("DAW IS PLAYING");
    else
        processor().startPreview();
}

void PanelCommands::stopPreview() { processor().stopPreview(); }

void PanelCommands::togglePreview()
{
    if (processor().getPublishedState().previewPlaying.load())
        stopPreview();
    else
        startPreview();
}

// ---- the selectors and the tempo ----

void PanelCommands::setScale (int key) { processor().setParameterValue (ParameterIds::scale, (float)key); }

void PanelCommands::setRandomStyle (int style)
{
    processor().setSetting (SettingId::randomStyle, style);
    panel.showStatus ("STYLE " + randomStyleName (style));
    panel.repaint();
}

void PanelCommands::setTempoSync (int key) { processor().setParameterValue (ParameterIds::sync, (float)key); }

void PanelCommands::setDirt (int key) { processor().setParameterValue (ParameterIds::dirt, (float)key); }

bool PanelCommands::tempoIsOwn() const { return processor().getParameterValue (ParameterIds::sync) < 0.5f; }

void PanelCommands::nudgeTempo (int offset)
{
    if (! tempoIsOwn())
        return;
    const auto bpm = (int)std::roundf (processor().getParameterValue (ParameterIds::bpm)) + offset;
    processor().setParameterValue (ParameterIds::bpm, panelTempo (bpm));
}

// ---- inline entries ----

void PanelCommands::startInlineEdit (InlineTextEntry::Mode mode)
{
    if (mode == InlineTextEntry::Mode::tempo)
        panel.textEntry.open (mode,
                              juce::String (juce::roundToInt (processor().getParameterValue (ParameterIds::bpm))));
    else if (mode == InlineTextEntry::Mode::patternName)
        panel.textEntry.open (mode, patternNameText (selectedPattern()));
}

void PanelCommands::commitInlineEdit()
{
    const auto typed = panel.textEntry.close();
    if (typed.mode == InlineTextEntry::Mode::none)
        return;

    if (typed.mode == InlineTextEntry::Mode::tempo && typed.text.isNotEmpty())
        processor().setParameterValue (ParameterIds::bpm, panelTempo (typed.text.getIntValue()));
    if (typed.mode == InlineTextEntry::Mode::patternName && typed.text.isNotEmpty())
    {
        auto renamed = selectedPattern();
        setPatternNameText (renamed, typed.text);
        beginEdit ("Rename");
        processor().editPattern (selectedPatternIndex(), renamed, "Rename");
        panel.repaint();
    }
    panel.grabKeyboardFocus();
}

void PanelCommands::cancelInlineEdit() { panel.textEntry.cancel(); }
