// The commands on steps: the cursor and the marked range, step edits, the gestures of a held mouse button
// on the grid, the tempo display and the MIDI box, and the tone wheel.
#include "editor/Blorva1Panel.h"
#include "editor/PanelCommands.h"
#include "editor/PanelPatternEdits.h"
#include "engine/ParameterTable.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace blorva
{
namespace
{

// One undo step on one step of the selected pattern; a step beyond the pattern is left alone.
template <typename Change>
void editStep (PanelCommands& commands, int step, TextKey name, Change&& change)
{
    // Checked before anything is copied, so that a bad step neither indexes the array nor leaves
    // an empty undo step.
    if (! commands.stepInPattern (step))
        return;
    // The change is made on a copy; nothing reaches the real pattern until applyEdit takes it
    // together with the undo name.
    auto pattern = commands.selectedPattern();
    change (pattern.steps[(std::size_t)step]);
    commands.applyEdit (pattern, name);
}

// The lookup gives null for an unknown ID, so callers test the pointer before using it.
juce::RangedAudioParameter* tempoParameter (BLORVA1AudioProcessor& processor)
{
    return processor.getParameterTree().getParameter (ParameterIds::bpm);
}
} // namespace

// ---- the cursor and the marked range ----

bool PanelCommands::stepInPattern (int step) const { return step >= 0 && step < selectedPattern().length; }

int PanelCommands::cursorStep() const noexcept { return panel.grid.cursorStep; }

void PanelCommands::selectStep (int step, bool extend)
{
    panel.grid.select (step, extend, selectedPattern().length);
    panel.repaint();
}

void PanelCommands::moveCursor (int offset, bool extend)
{
    const auto length = selectedPattern().length;
    // In C++ the remainder keeps the sign of the dividend, hence the added length and the second
    // remainder. With 16 steps, one left of step 0 gives -1, then 15, and one right of step 15
    // gives 0. The length must be at least 1.
    selectStep (((panel.grid.cursorStep + offset) % length + length) % length, extend);
}

void PanelCommands::clearSelection()
{
    panel.grid.clearSelection();
    panel.repaint();
}

// ---- step edits ----

void PanelCommands::nudgeNote (int step, int semitones)
{
    editStep (*this, step, TextKey::undoNote,
              [semitones] (Step& s)
              {
                  s.note = clampStepNote (s.note + semitones);
                  s.rest = false;
              });
}

// Gathers a run of wheel notches on one step into a single undo step. The gap is counted from the
// previous notch, not from the start of the run, so notches 900 ms apart can go on joining for as
// long as they keep coming.
void PanelCommands::wheelNote (int step, int semitones)
{
    static constexpr juce::uint32 runGapMs = 1000;
    if (! stepInPattern (step))
        return;
    const auto& history = processor().getUndoManager();
    // Unsigned subtraction gives the right gap even when the millisecond counter wraps round: 5
    // minus a value 10 short of the wrap is 15.
    const auto now = juce::Time::getMillisecondCounter();
    // nothing recorded, undone or redone since the run's last notch
    const auto continues = wheelRun.step == step && now - wheelRun.lastNotch < runGapMs &&
                           history.getNumberOfUnitsTakenUpByStoredCommands() == wheelRun.storedUnits &&
                           ! processor().canRedo() && processor().undoName() == tr (TextKey::undoNote);
    // Without a new beginEdit the commit below joins the transaction of the previous notch, which
    // is why the test above has to rule out any other edit in between.
    if (! continues)
        beginEdit (tr (TextKey::undoNote));
    auto pattern = selectedPattern();
    auto& edited = pattern.steps[(std::size_t)step];
    edited.note = clampStepNote (edited.note + semitones);
    edited.rest = false;
    commitEdit (pattern, tr (TextKey::undoNote));
    // The stored units are read after the commit. Read earlier, they would leave out this notch's
    // own change, and the next notch could take it for a foreign edit and start a new undo step.
    wheelRun = {step, now, history.getNumberOfUnitsTakenUpByStoredCommands()};
}

void PanelCommands::toggleRest (int step)
{
    // The member function hides the free function of the same name, so the namespace has to be
    // spelled out.
    editStep (*this, step, TextKey::undoRest, [] (Step& s) { blorva::toggleRest (s); });
}

void PanelCommands::toggleAccent (int step, Feedback feedback)
{
    if (! stepInPattern (step))
        return;
    // A rest refuses the accent without making an undo step; the reason is shown only when the
    // caller asks for it.
    if (selectedPattern().steps[(std::size_t)step].rest)
    {
        if (feedback == Feedback::explain)
            panel.showStatus (tr (TextKey::statusRestNoAccent));
        return;
    }
    editStep (*this, step, TextKey::undoAccent, [] (Step& s) { s.accent = ! s.accent; });
}

void PanelCommands::toggleSlide (int step)
{
    if (! stepInPattern (step))
        return;
    if (! slideMayToggle (selectedPattern(), step))
    {
        panel.showStatus (tr (TextKey::statusSlideNeedsNotes));
        return;
    }
    editStep (*this, step, TextKey::undoSlide, [] (Step& s) { s.slide = ! s.slide; });
}

void PanelCommands::cycleGate (int step)
{
    // The gate is clamped before it is advanced, and the remainder wraps it: 2 becomes 3, and 3
    // becomes 0. nudgeGate below clamps after adding instead, so it does not wrap.
    editStep (*this, step, TextKey::undoGate, [] (Step& s) { s.gate = (clampGate (s.gate) + 1) % 4; });
}

void PanelCommands::nudgeGate (int step, int offset)
{
    editStep (*this, step, TextKey::undoGate, [offset] (Step& s) { s.gate = clampGate (s.gate + offset); });
}

// ---- gestures: a press begins one, the drag and the release carry it on; a whole gesture is one undo step ----

void PanelCommands::pressNote (int step, bool shift)
{
    if (! stepInPattern (step))
        return;
    selectStep (step, shift);
    // A shift press only extends the marked range: it starts no drag and opens no undo
    // transaction.
    if (shift)
        return;
    const auto pressed = selectedPattern().steps[(std::size_t)step];
    // The values at the press are kept because dragTo works out each new note from them and from
    // the whole distance. Adding to the current note on every mouse move would count the same
    // distance again and again.
    auto& drag = panel.grid.drag;
    drag.kind = StepGridEditor::Drag::note;
    drag.step = step;
    drag.startValue = pressed.note;
    drag.startRest = pressed.rest;
    beginEdit (tr (TextKey::undoNote));
}

void PanelCommands::pressGate (int step)
{
    if (! stepInPattern (step))
        return;
    selectStep (step, false);
    auto& drag = panel.grid.drag;
    drag.kind = StepGridEditor::Drag::gate;
    drag.step = step;
    drag.startValue = selectedPattern().steps[(std::size_t)step].gate;
    beginEdit (tr (TextKey::undoGate));
}

void PanelCommands::pressTempo()
{
    if (! tempoIsOwn())
    {
        panel.showStatus (tr (TextKey::statusTempoFollowsHost));
        return;
    }
    auto& drag = panel.grid.drag;
    drag.kind = StepGridEditor::Drag::tempo;
    drag.startValue = juce::roundToInt (processor().getParameterValue (ParameterIds::bpm));
    // A host expects each begin to be matched by an end. The drag kind set above marks the gesture
    // as open, and endTempoGesture relies on it to send the end.
    if (auto* bpm = tempoParameter (processor()))
        bpm->beginChangeGesture();
}

// Only arms the drag; the clip is made in dragTo once the mouse has moved, so a plain click
// produces nothing.
void PanelCommands::pressMidiClip() { panel.grid.drag.kind = StepGridEditor::Drag::midiClip; }

void PanelCommands::dragTo (juce::Point<float> position, bool shift)
{
    auto& grid = panel.grid;
    if (! grid.movedTo (position))
        return;

    const auto dy = position.y - grid.drag.downPosition.y;
    auto pattern = selectedPattern();
    // The reference is formed for every kind of drag, and a tempo or clip press does not set
    // drag.step. The limit keeps the index inside the array whatever an earlier drag left there.
    auto& step = pattern.steps[(std::size_t)juce::jlimit (0, maxSteps - 1, grid.drag.step)];
    // the pattern may have been shortened or switched under the held mouse: a hidden step is left alone
    const auto stepGone = grid.drag.step >= pattern.length;

    switch (grid.drag.kind)
    {
        case StepGridEditor::Drag::note:
        {
            if (stepGone)
                break;
            const auto semitones = grid.semitonesDragged (dy);
            step.note = clampStepNote (grid.drag.startValue + semitones);
            // A pressed rest stays silent until the drag amounts to at least one semitone.
            if (grid.drag.startRest && semitones != 0)
                step.rest = false;
            commitEdit (pattern, tr (TextKey::undoNote));
            break;
        }
        // Screen y grows downwards, so moving up is negative. Subtracting the sideways travel
        // makes right count like up: 10 up and 10 right give -20, while 10 down and 10 right
        // cancel out to 0.
        case StepGridEditor::Drag::gate:
            if (stepGone)
                break;
            // up or to the right lengthens, whichever way the hand moves
            step.gate = grid.draggedGate (dy - (position.x - grid.drag.downPosition.x));
            commitEdit (pattern, tr (TextKey::undoGate));
            break;
        case StepGridEditor::Drag::tempo:
        {
            const auto& range = parameterInfo (bpmParameter);
            // The limits are in beats per minute, but the host is given a value from 0 to 1, so
            // the conversion comes last, after limiting and rounding to a whole tempo.
            const auto bpm = juce::jlimit (range.minimum, range.maximum, grid.draggedTempo (dy, shift));
            if (auto* parameter = tempoParameter (processor()))
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (std::roundf (bpm)));
            break;
        }
        case StepGridEditor::Drag::midiClip:
            // Cleared before the call, so that further mouse moves during or after it find no drag
            // to carry on.
            grid.drag.kind = StepGridEditor::Drag::none; // one clip per press
            dragClipOut();
            break;
        case StepGridEditor::Drag::none:
            break;
    }
}

void PanelCommands::release()
{
    auto& drag = panel.grid.drag;
    if (! drag.moved)
    {
        if (drag.kind == StepGridEditor::Drag::gate)
        {
            // a click on a gate steps it, inside the transaction its press began
            auto pattern = selectedPattern();
            auto& step = pattern.steps[(std::size_t)juce::jlimit (0, maxSteps - 1, drag.step)];
            step.gate = (clampGate (step.gate) + 1) % 4;
            // The limited index above may point at a step that is not the pressed one or is no
            // longer in the pattern; the change is then dropped with the local copy.
            if (drag.step < pattern.length)
                commitEdit (pattern, tr (TextKey::undoGate));
        }
        else if (drag.kind == StepGridEditor::Drag::note)
        {
            openToneWheel (drag.step);
        }
    }
    // Has to come before the kind is reset, because endTempoGesture recognises an open gesture by
    // it.
    endTempoGesture();
    drag.kind = StepGridEditor::Drag::none;
}

void PanelCommands::endTempoGesture()
{
    auto& drag = panel.grid.drag;
    if (drag.kind != StepGridEditor::Drag::tempo)
        return;
    // Reset before the host is told, so that a second call returns early and the end is sent only
    // once.
    drag.kind = StepGridEditor::Drag::none;
    if (auto* bpm = tempoParameter (processor()))
        bpm->endChangeGesture();
}

// ---- the tone wheel ----

void PanelCommands::openToneWheel (int step)
{
    const auto pattern = selectedPattern();
    if (step < 0 || step >= pattern.length)
        return;
    // This is the step that applyToneWheelChoice will edit for as long as the wheel is open.
    panel.toneWheelStep = step;

    using namespace PanelGeometry;
    auto& wheel = panel.toneWheel;
    const auto columnCentre = stepColumnCentres[(std::size_t) (step % gridColumns)];
    // Starts 170 units left of the column's centre and keeps a margin of 8 to the panel's sides: a
    // centre at 100 would give -70 and is moved to 8.
    const auto x = juce::jlimit (8, (int)designWidth - toneWheelWidth - 8, juce::roundToInt (columnCentre - 170.0f));
    const auto y = juce::jlimit (8, (int)designHeight - toneWheelHeight - 8, 470 - toneWheelHeight / 2);
    wheel.setTopLeftPosition (x, y);

    const auto& s = pattern.steps[(std::size_t)step];
    wheel.title = tr (TextKey::wheelTitle, {juce::String (step + 1)});
    wheel.note = s.note;
    wheel.rest = s.rest;

    // Called before the wheel takes the keyboard focus, and matched by returnKeys in
    // closeToneWheel. The wheel must be visible before it can grab the focus.
    panel.rememberKeys();
    wheel.setVisible (true);
    wheel.toFront (true);
    wheel.grabKeyboardFocus();
    wheel.repaint();
    panel.repaint();
}

void PanelCommands::closeToneWheel()
{
    panel.toneWheel.setVisible (false);
    // With -1 here a late choice from the wheel finds no step and changes nothing.
    panel.toneWheelStep = -1;
    panel.returnKeys();
    panel.repaint();
}

void PanelCommands::applyToneWheelChoice (int note, bool flipRest)
{
    auto pattern = selectedPattern();
    const auto s = panel.toneWheelStep;
    // Checked again on each choice, since the pattern may have become shorter while the wheel was
    // open.
    if (s < 0 || s >= pattern.length)
        return;

    auto& step = pattern.steps[(std::size_t)s];
    if (flipRest)
    {
        blorva::toggleRest (step);
    }
    else
    {
        step.note = clampStepNote (note);
        step.rest = false;
    }

    applyEdit (pattern, TextKey::undoNote);

    // The wheel stays open after a choice, so it is given the stored result, which can differ from
    // the requested note after clamping.
    panel.toneWheel.note = step.note;
    panel.toneWheel.rest = step.rest;
    panel.toneWheel.repaint();
    if (auto* handler = panel.toneWheel.getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);

    // A rest has nothing to sound, and during a preview the note is not auditioned on top of it.
    if (! step.rest && ! processor().isPreviewPlaying())
        processor().requestAudition (step.note, step.accent);
}
} // namespace blorva
