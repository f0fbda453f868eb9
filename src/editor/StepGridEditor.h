#pragma once

#include "editor/PanelGeometry.h"

namespace blorva
{
// The step grid's editing state: the edit cursor, the range marked for MIDI export, the page the grid
// shows, and the gesture that the last press on the panel started. Plain state and rules; the panel
// repaints after changing it and writes steps through its commands.
struct StepGridEditor
{
    // What a held mouse button is doing since its press.
    enum class Drag
    {
        none,
        note,    // a note key: up and down in semitones, or a click that opens the tone wheel
        gate,    // a gate cell: up and down in gate steps, or a click that steps the gate
        tempo,   // the tempo display: up and down in BPM, inside one host gesture
        midiClip // the MIDI box: the first move starts the drag of a clip to the host
    };

    struct Gesture
    {
        Drag kind = Drag::none;
        bool moved = false; // the pointer went further than the threshold since the press
        int step = 0;
        int startValue = 0; // the note, gate or tempo at the press
        bool startRest = false;
        juce::Point<float> downPosition;
    };

    static constexpr float dragThreshold = 4.0f;
    static constexpr float unitsPerSemitone = 7.0f;
    static constexpr float unitsPerGateStep = 14.0f;
    static constexpr float unitsPerBpm = 3.0f;
    static constexpr float unitsPerBpmFine = 12.0f;

    int cursorStep = 0;
    int selectionStart = -1, selectionEnd = -1; // inclusive; start -1: nothing marked
    int page = 0;                               // 0 steps 1-16, 1 steps 17-32
    Gesture drag;

    bool hasSelection() const noexcept { return selectionStart >= 0; }
    bool isMarked (int step) const noexcept;
    int stepInColumn (int column) const noexcept { return page * PanelGeometry::gridColumns + column; }

    // Moves the cursor; with extend the marked range runs from its anchor to the step (a single step is no
    // range), without it the mark goes. A long pattern turns to the step's page.
    void select (int step, bool extend, int patternLength) noexcept;
    void clearSelection() noexcept { selectionStart = -1; }

    // The page for the refresh: a playing long pattern shows its playing step, a short one page 0.
    // True when the page changed.
    bool followPlayingStep (int playingStep, int patternLength) noexcept;
    bool keepPageWithin (int patternLength) noexcept;

    // A press starts a gesture; the pointer's way from there decides whether it is a click or a drag.
    void press (juce::Point<float> position) noexcept;
    // True once the pointer went beyond the threshold, for the rest of the press.
    bool movedTo (juce::Point<float> position) noexcept;
    // What a drag to the vertical offset dy (positive downwards) makes of the value at the press.
    int semitonesDragged (float dy) const noexcept;
    int draggedGate (float dy) const noexcept;
    float draggedTempo (float dy, bool fine) const noexcept;
};
} // namespace blorva
