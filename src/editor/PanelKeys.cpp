// The keys of the panel: a table of bindings, tested in its order, each naming one command.
#include "editor/Blorva1Panel.h"

#include <algorithm>

namespace blorva
{
namespace
{
struct KeyBinding
{
    int key;                   // a key code; a letter matches in either case
    bool needsCommandModifier; // Ctrl (Cmd): without it the key passes on; other letters ignore Ctrl
    bool actsOnCursorStep;     // passes on, unconsumed, while the cursor lies beyond the pattern
    void (*perform) (PanelCommands& commands, bool shift);
    bool (*applies) (const PanelCommands& commands) = nullptr; // when set, the binding is skipped while false

    // The keys that move or edit the cursor's step: while another control has the keys, they are that
    // control's or nobody's, never the hidden cursor's.
    bool touchesCursor() const noexcept
    {
        return actsOnCursorStep || key == juce::KeyPress::leftKey || key == juce::KeyPress::rightKey ||
               key == juce::KeyPress::returnKey;
    }

    bool matches (int keyCode, bool command) const noexcept
    {
        if (needsCommandModifier && ! command)
            return false;
        if (key >= 'A' && key <= 'Z') // with Ctrl held the key code still names the letter
            return juce::CharacterFunctions::toUpperCase ((juce::juce_wchar)keyCode) == (juce::juce_wchar)key;
        return keyCode == key;
    }
};

using K = juce::KeyPress;

bool whileRecording (const PanelCommands& commands) { return commands.isStepRecording(); }

const KeyBinding keyBindings[] = {
    {'Z', true, false, [] (PanelCommands& c, bool shift) { shift ? c.redo() : c.undo(); }},
    {'Y', true, false, [] (PanelCommands& c, bool) { c.redo(); }},
    {'C', true, false, [] (PanelCommands& c, bool shift) { shift ? c.copySteps() : c.copyPattern(); }},
    {'V', true, false, [] (PanelCommands& c, bool shift) { shift ? c.pasteSteps() : c.pastePattern(); }},
    {'B', true, false, [] (PanelCommands& c, bool) { c.reversePattern(); }}, // backwards; B alone does nothing
    {K::spaceKey, false, false, [] (PanelCommands& c, bool) { c.togglePreview(); }},
    {K::pageUpKey, false, false, [] (PanelCommands& c, bool) { c.nextPattern(); }},
    {K::pageDownKey, false, false, [] (PanelCommands& c, bool) { c.previousPattern(); }},
    {K::escapeKey, false, false, [] (PanelCommands& c, bool) { c.clearSelection(); }},
    // with Ctrl the arrows move the whole line, as without it they move the cursor or one note
    {K::leftKey, true, false, [] (PanelCommands& c, bool) { c.shiftPattern (-1); }},
    {K::rightKey, true, false, [] (PanelCommands& c, bool) { c.shiftPattern (1); }},
    {K::upKey, true, false, [] (PanelCommands& c, bool shift) { c.transposePattern (shift ? 12 : 1); }},
    {K::downKey, true, false, [] (PanelCommands& c, bool shift) { c.transposePattern (shift ? -12 : -1); }},
    {K::leftKey, false, false, [] (PanelCommands& c, bool shift) { c.moveCursor (-1, shift); }},
    {K::rightKey, false, false, [] (PanelCommands& c, bool shift) { c.moveCursor (1, shift); }},
    {K::returnKey, false, false, [] (PanelCommands& c, bool) { c.openToneWheel (c.cursorStep()); }},
    {K::upKey, false, true, [] (PanelCommands& c, bool shift) { c.nudgeNote (c.cursorStep(), shift ? 12 : 1); }},
    {K::downKey, false, true, [] (PanelCommands& c, bool shift) { c.nudgeNote (c.cursorStep(), shift ? -12 : -1); }},
    {K::backspaceKey, false, true, [] (PanelCommands& c, bool) { c.toggleRest (c.cursorStep()); }},
    {K::deleteKey, false, true, [] (PanelCommands& c, bool) { c.toggleRest (c.cursorStep()); }},
    // while a take is on, R and T fill its next step with a rest or a tie
    {'R', false, false, [] (PanelCommands& c, bool) { c.recordRest(); }, whileRecording},
    {'T', false, false, [] (PanelCommands& c, bool) { c.recordTie(); }, whileRecording},
    {'R', false, true, [] (PanelCommands& c, bool) { c.toggleRest (c.cursorStep()); }},
    {'A', false, true,
     [] (PanelCommands& c, bool) { c.toggleAccent (c.cursorStep(), PanelCommands::Feedback::quiet); }},
    {'S', false, true, [] (PanelCommands& c, bool) { c.toggleSlide (c.cursorStep()); }},
    {'G', false, true, [] (PanelCommands& c, bool) { c.cycleGate (c.cursorStep()); }},
};
} // namespace

bool Blorva1Panel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    auto* focused = getCurrentlyFocusedComponent();
    const auto* cell = dynamic_cast<const AccessibleRegion*> (focused);
    const auto onControl =
        std::find (access.focusOrder.begin(), access.focusOrder.end(), focused) != access.focusOrder.end();
    const auto cursorKeysPass = ! onControl || (cell != nullptr && cell->hit.region == PanelRegion::stepNote);
    for (const auto& binding : keyBindings)
    {
        if (! binding.matches (key.getKeyCode(), mods.isCommandDown()) ||
            (binding.applies != nullptr && ! binding.applies (commands)))
            continue;
        if (binding.touchesCursor() && ! cursorKeysPass)
            return false;
        if (binding.actsOnCursorStep && ! commands.stepInPattern (grid.cursorStep))
            return false;
        binding.perform (commands, mods.isShiftDown());
        // a key that bubbled up from a step cell changed what the cell says
        if (auto* region = dynamic_cast<AccessibleRegion*> (getCurrentlyFocusedComponent()))
            if (isParentOf (region))
                region->valueChanged();
        return true;
    }
    return false;
}
} // namespace blorva
