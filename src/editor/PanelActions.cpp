#include "editor/Blorva1Panel.h"

#include "processor/PluginProcessor.h"

// Interim bodies until the panel actions land; selectedPattern and showStatus already behave.

Pattern Blorva1Panel::clipboardPattern = makeEmptyPattern();
bool Blorva1Panel::clipboardFilled = false;

int Blorva1Panel::selectedPatternIndex() const { return clampPatternIndex (processor.getSelectedPattern()); }

Pattern Blorva1Panel::selectedPattern() const { return processor.getPattern (selectedPatternIndex()); }

void Blorva1Panel::showStatus (const juce::String& text)
{
    statusText = text;
    statusDeadline = juce::Time::getMillisecondCounter() + 1600;
    repaint (PanelGeometry::patternDisplay.toFloat().getSmallestIntegerContainer());
}

void Blorva1Panel::beginEdit (const juce::String&) {}
void Blorva1Panel::commitEdit (const Pattern&, const juce::String&) {}
void Blorva1Panel::undoStep() {}
void Blorva1Panel::redoStep() {}
void Blorva1Panel::selectStep (int, bool) {}
void Blorva1Panel::clearSelection() {}
void Blorva1Panel::duplicatePattern() {}
void Blorva1Panel::copyPattern() {}
void Blorva1Panel::pastePattern() {}
void Blorva1Panel::clearPattern() {}
void Blorva1Panel::startInlineEdit (int) {}
void Blorva1Panel::commitInlineEdit() {}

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
