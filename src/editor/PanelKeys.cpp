#include "editor/Blorva1Panel.h"

#include "editor/PanelPatternEdits.h"
#include "processor/PluginProcessor.h"

namespace
{
// Letters match in either case; with Ctrl held the key code still names the letter.
bool isLetter (int keyCode, char upperCase) noexcept
{
    return juce::CharacterFunctions::toUpperCase ((juce::juce_wchar)keyCode) == (juce::juce_wchar)upperCase;
}
} // namespace

bool Blorva1Panel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const auto code = key.getKeyCode();
    const auto command = mods.isCommandDown();
    const auto shift = mods.isShiftDown();
    const auto index = selectedPatternIndex();

    if (command && isLetter (code, 'Z'))
    {
        if (shift)
            redoStep();
        else
            undoStep();
        return true;
    }
    if (command && isLetter (code, 'Y'))
    {
        redoStep();
        return true;
    }
    if (command && isLetter (code, 'C'))
    {
        copyPattern();
        return true;
    }
    if (command && isLetter (code, 'V'))
    {
        pastePattern();
        return true;
    }
    if (code == juce::KeyPress::spaceKey)
    {
        const auto& published = processor.getPublishedState();
        if (published.previewPlaying.load())
            processor.stopPreview();
        else if (! published.hostPlaying.load())
            processor.startPreview();
        else
            showStatus ("DAW IS PLAYING");
        return true;
    }
    if (code == juce::KeyPress::pageUpKey || code == juce::KeyPress::pageDownKey)
    {
        const auto offset = code == juce::KeyPress::pageUpKey ? 1 : kNumPatterns - 1;
        processor.setSelectedPattern ((index + offset) % kNumPatterns);
        return true;
    }
    if (code == juce::KeyPress::escapeKey)
    {
        clearSelection();
        return true;
    }

    auto pattern = selectedPattern();
    const auto length = pattern.length;
    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
    {
        const auto offset = code == juce::KeyPress::leftKey ? length - 1 : 1;
        selectStep ((cursorStep + offset) % length, shift);
        return true;
    }
    if (code == juce::KeyPress::returnKey)
    {
        openToneWheel (cursorStep);
        return true;
    }
    if (cursorStep < 0 || cursorStep >= length)
        return false;

    auto& step = pattern.steps[(std::size_t)cursorStep];
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        const auto amount = shift ? 12 : 1;
        beginEdit ("Note");
        step.note = clampStepNote (step.note + (code == juce::KeyPress::upKey ? amount : -amount));
        step.rest = false;
        commitEdit (pattern, "Note");
        return true;
    }
    if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey || isLetter (code, 'R'))
    {
        beginEdit ("Rest");
        toggleRest (step);
        commitEdit (pattern, "Rest");
        return true;
    }
    if (isLetter (code, 'A'))
    {
        if (! step.rest)
        {
            beginEdit ("Accent");
            step.accent = ! step.accent;
            commitEdit (pattern, "Accent");
        }
        return true;
    }
    if (isLetter (code, 'S'))
    {
        if (slideMayToggle (pattern, cursorStep))
        {
            beginEdit ("Slide");
            step.slide = ! step.slide;
            commitEdit (pattern, "Slide");
        }
        else
        {
            showStatus ("SLIDE NEEDS 2 NOTES");
        }
        return true;
    }
    if (isLetter (code, 'G'))
    {
        beginEdit ("Gate");
        step.gate = (clampGate (step.gate) + 1) % 4;
        commitEdit (pattern, "Gate");
        return true;
    }
    return false;
}
