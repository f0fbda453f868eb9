#include "editor/Blorva1Panel.h"

#include "editor/PanelPatternEdits.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
constexpr float dragThreshold = 4.0f;
constexpr float unitsPerSemitone = 7.0f;
constexpr float unitsPerGateStep = 14.0f;
constexpr float unitsPerBpm = 3.0f;
constexpr float unitsPerBpmFine = 12.0f;

// Displays, page keys, the step rows and the MIDI box are not keys: a press does not flash them.
bool pressFlashes (PanelRegion region) noexcept
{
    return region != PanelRegion::patternDisplay && region != PanelRegion::pageButtons && ! isStepRow (region) &&
           region != PanelRegion::tempoDisplay && region != PanelRegion::midiClip;
}

bool tempoIsOwn (const BLORVA1AudioProcessor& processor)
{
    return processor.getParameterValue (ParameterIds::sync) < 0.5f;
}

// The tempo the panel sets: the "bpm" parameter's range.
float panelTempo (float bpm)
{
    const auto& spec = parameterSpec (bpmParameter);
    return juce::jlimit (spec.minimum, spec.maximum, bpm);
}

juce::Rectangle<int> randomKeyArea() { return PanelGeometry::randomButton.toFloat().getSmallestIntegerContainer(); }
juce::Rectangle<int> midiClipArea() { return PanelGeometry::midiClip.toFloat().getSmallestIntegerContainer(); }
} // namespace

void Blorva1Panel::mouseDown (const juce::MouseEvent& e)
{
    if (toneWheel.isVisible())
    {
        closeToneWheel();
        return;
    }
    grabKeyboardFocus();

    const auto hit = regionAt (e.position);
    dragMode = 0;
    dragMoved = false;
    mouseDownPosition = e.position;

    if (e.mods.isRightButtonDown())
    {
        if (hit.region == PanelRegion::stepNote)
        {
            selectStep (hit.index, false);
            openToneWheel (hit.index);
        }
        return;
    }

    auto pattern = selectedPattern();
    if (hit.region == PanelRegion::none)
        return;

    if (pressFlashes (hit.region))
    {
        keyFlashArea = regionBounds (hit);
        keyFlashCount = 4;
        repaint (keyFlashArea.expanded (2.0f).toNearestInt());
    }

    const auto index = selectedPatternIndex();
    const auto shift = e.mods.isShiftDown();
    const auto stepInPattern = hit.index >= 0 && hit.index < pattern.length;
    auto* step = stepInPattern ? &pattern.steps[(std::size_t)hit.index] : nullptr;

    switch (hit.region)
    {
        case PanelRegion::prevButton:
            processor.setSelectedPattern ((index + kNumPatterns - 1) % kNumPatterns);
            break;
        case PanelRegion::nextButton:
            processor.setSelectedPattern ((index + 1) % kNumPatterns);
            break;
        case PanelRegion::duplicateButton:
            duplicatePattern();
            break;
        case PanelRegion::lengthButtons:
            changeLength (hit.index);
            break;
        case PanelRegion::scaleButtons:
            processor.setParameterValue (ParameterIds::scale, (float)hit.index);
            break;
        case PanelRegion::styleButtons:
            processor.setSetting (SettingId::randomStyle, hit.index);
            showStatus ("STYLE " + randomStyleName (hit.index));
            repaint();
            break;
        case PanelRegion::syncButtons:
            processor.setParameterValue (ParameterIds::sync, (float)hit.index);
            break;
        case PanelRegion::randomButton:
            generateRandomPattern();
            repaint();
            showStatus ("RANDOM " + randomStyleName (processor.getSetting (SettingId::randomStyle)));
            randomFlash = 5;
            repaint (randomKeyArea());
            break;
        case PanelRegion::undoButton:
            undoStep();
            break;
        case PanelRegion::menuButton:
            showSettingsMenu();
            break;
        case PanelRegion::pageButtons:
            gridPage = hit.index;
            repaint();
            break;
        case PanelRegion::clearButton:
            clearPattern();
            break;
        case PanelRegion::copyButton:
            copyPattern();
            break;
        case PanelRegion::pasteButton:
            pastePattern();
            break;
        case PanelRegion::stepLed:
            selectStep (hit.index, shift);
            break;
        case PanelRegion::stepNote:
            if (step == nullptr)
                break;
            selectStep (hit.index, shift);
            if (shift)
                break;
            dragMode = 1;
            dragStep = hit.index;
            dragStartValue = step->note;
            dragStartRest = step->rest;
            beginEdit ("Note");
            break;
        case PanelRegion::stepAccent:
            if (step == nullptr)
                break;
            selectStep (hit.index, false);
            if (step->rest)
            {
                showStatus ("REST: NO ACCENT");
                break;
            }
            beginEdit ("Accent");
            step->accent = ! step->accent;
            commitEdit (pattern, "Accent");
            break;
        case PanelRegion::stepSlide:
            if (step == nullptr)
                break;
            selectStep (hit.index, false);
            if (! slideMayToggle (pattern, hit.index))
            {
                showStatus ("SLIDE NEEDS 2 NOTES");
                break;
            }
            beginEdit ("Slide");
            step->slide = ! step->slide;
            commitEdit (pattern, "Slide");
            break;
        case PanelRegion::stepGate:
            if (step == nullptr)
                break;
            selectStep (hit.index, false);
            dragMode = 2;
            dragStep = hit.index;
            dragStartValue = step->gate;
            beginEdit ("Gate");
            break;
        case PanelRegion::playButton:
            if (processor.engine.published.hostPlaying.load())
                showStatus ("DAW IS PLAYING");
            else
                processor.startPreview();
            break;
        case PanelRegion::stopButton:
            processor.stopPreview();
            break;
        case PanelRegion::tempoDisplay:
            if (! tempoIsOwn (processor))
            {
                showStatus ("TEMPO FOLLOWS DAW");
                break;
            }
            dragMode = 3;
            dragStartValue = juce::roundToInt (processor.getParameterValue (ParameterIds::bpm));
            if (auto* bpm = processor.parameters.getParameter (ParameterIds::bpm))
                bpm->beginChangeGesture();
            break;
        case PanelRegion::midiClip:
            dragMode = 4;
            break;
        case PanelRegion::dirtButtons:
            processor.setParameterValue (ParameterIds::dirt, (float)hit.index);
            break;
        case PanelRegion::patternDisplay:
        case PanelRegion::none:
            break;
    }
}

void Blorva1Panel::changeLength (int buttonIndex)
{
    static constexpr int lengths[] = {8, 12, 16, 32};
    const auto newLength = lengths[juce::jlimit (0, 3, buttonIndex)];
    const auto changed = withLength (selectedPattern(), newLength);
    beginEdit ("Pattern length");
    commitEdit (changed, "Pattern length");
    cursorStep = juce::jmin (cursorStep, newLength - 1);
    if (newLength <= 16)
        gridPage = 0;
}

void Blorva1Panel::mouseDrag (const juce::MouseEvent& e)
{
    if (e.position.getDistanceFrom (mouseDownPosition) > dragThreshold)
        dragMoved = true;
    if (! dragMoved)
        return;

    auto pattern = selectedPattern();
    const auto dy = e.position.y - mouseDownPosition.y;
    auto& step = pattern.steps[(std::size_t)juce::jlimit (0, kMaxSteps - 1, dragStep)];
    // the pattern may have been shortened or switched under the held mouse: a hidden step is left alone
    const auto stepGone = dragStep >= pattern.length;

    switch (dragMode)
    {
        case 1:
        {
            if (stepGone)
                break;
            const auto semitones = (int)std::roundf (-dy / unitsPerSemitone);
            step.note = clampStepNote (dragStartValue + semitones);
            if (dragStartRest && semitones != 0)
                step.rest = false;
            commitEdit (pattern, "Note");
            break;
        }
        case 2:
            if (stepGone)
                break;
            step.gate = clampGate (dragStartValue + (int)std::roundf (-dy / unitsPerGateStep));
            commitEdit (pattern, "Gate");
            break;
        case 3:
        {
            const auto perBpm = e.mods.isShiftDown() ? unitsPerBpmFine : unitsPerBpm;
            const auto bpm = panelTempo ((float)dragStartValue - dy / perBpm);
            if (auto* parameter = processor.parameters.getParameter (ParameterIds::bpm))
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (std::roundf (bpm)));
            break;
        }
        case 4:
        {
            dragMode = 0;
            const auto file = exportPattern ({});
            if (file.existsAsFile())
                juce::DragAndDropContainer::performExternalDragDropOfFiles ({file.getFullPathName()}, false, this);
            else
                showStatus ("EXPORT FAILED");
            break;
        }
        default:
            break;
    }
}

void Blorva1Panel::mouseUp (const juce::MouseEvent&)
{
    if (! dragMoved)
    {
        if (dragMode == 2)
        {
            auto pattern = selectedPattern();
            auto& step = pattern.steps[(std::size_t)juce::jlimit (0, kMaxSteps - 1, dragStep)];
            step.gate = (clampGate (step.gate) + 1) % 4;
            if (dragStep < pattern.length)
                commitEdit (pattern, "Gate");
        }
        else if (dragMode == 1)
        {
            openToneWheel (dragStep);
        }
    }
    if (dragMode == 3)
        if (auto* bpm = processor.parameters.getParameter (ParameterIds::bpm))
            bpm->endChangeGesture();
    dragMode = 0;
}

void Blorva1Panel::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto hit = regionAt (e.position);
    if (hit.region == PanelRegion::patternDisplay)
        startInlineEdit (1);
    else if (hit.region == PanelRegion::tempoDisplay && tempoIsOwn (processor))
        startInlineEdit (2);
}

void Blorva1Panel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f)
        return;
    const auto d = wheel.deltaY > 0.0f ? 1 : -1;
    const auto hit = regionAt (e.position);
    auto pattern = selectedPattern();
    const auto stepInPattern = hit.index >= 0 && hit.index < pattern.length;

    const auto region = hit.region;
    if (region == PanelRegion::stepNote && stepInPattern)
    {
        auto& step = pattern.steps[(std::size_t)hit.index];
        beginEdit ("Note");
        step.note = clampStepNote (step.note + d);
        step.rest = false;
        commitEdit (pattern, "Note");
    }
    else if (region == PanelRegion::stepGate && stepInPattern)
    {
        auto& step = pattern.steps[(std::size_t)hit.index];
        beginEdit ("Gate");
        step.gate = clampGate (step.gate + d);
        commitEdit (pattern, "Gate");
    }
    else if (region == PanelRegion::prevButton || region == PanelRegion::patternDisplay ||
             region == PanelRegion::nextButton)
    {
        // wheel up goes to the previous pattern
        processor.setSelectedPattern ((selectedPatternIndex() - d + kNumPatterns) % kNumPatterns);
    }
    else if (region == PanelRegion::tempoDisplay && tempoIsOwn (processor))
    {
        const auto bpm = (int)std::roundf (processor.getParameterValue (ParameterIds::bpm)) + d;
        processor.setParameterValue (ParameterIds::bpm, panelTempo ((float)bpm));
    }
}

void Blorva1Panel::mouseMove (const juce::MouseEvent& e)
{
    const auto region = regionAt (e.position).region;
    auto shape = juce::MouseCursor::PointingHandCursor;
    if (region == PanelRegion::none)
        shape = juce::MouseCursor::NormalCursor;
    else if (region == PanelRegion::stepGate || region == PanelRegion::tempoDisplay)
        shape = juce::MouseCursor::UpDownResizeCursor;
    else if (region == PanelRegion::midiClip)
        shape = juce::MouseCursor::DraggingHandCursor;
    setMouseCursor (shape);

    const auto overRandom = region == PanelRegion::randomButton;
    if (overRandom != randomHover)
    {
        randomHover = overRandom;
        repaint (randomKeyArea());
    }

    // the MIDI box shades itself under the pointer, by the pointer's whole-unit position as its painting does
    const auto overMidiClip = PanelGeometry::midiClip.contains (std::floor (e.position.x), std::floor (e.position.y));
    if (overMidiClip != midiClipHover)
    {
        midiClipHover = overMidiClip;
        repaint (midiClipArea());
    }
}

void Blorva1Panel::mouseExit (const juce::MouseEvent&)
{
    if (midiClipHover)
    {
        midiClipHover = false;
        repaint (midiClipArea());
    }
    if (! randomHover)
        return;
    randomHover = false;
    repaint (randomKeyArea());
}
