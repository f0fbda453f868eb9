#pragma once

namespace blorva
{
// The painted areas of the panel that the hit test can find. The values are stable: tooltips, cursors
// and tests refer to them.
enum class PanelRegion
{
    none = 0,
    prevButton = 1,
    patternDisplay = 2,
    nextButton = 3,
    duplicateButton = 4,
    lengthButtons = 5, // index 0..3 = 8, 12, 16, 32 steps
    scaleButtons = 6,  // index 0..2 = 1/4, 1/8, 1/16
    styleButtons = 7,  // index 0..3 = SUBTLE, CLASSIC, WILD, MUTATE
    syncButtons = 8,   // index 0 = INT, 1 = DAW
    randomButton = 9,
    undoButton = 10,
    menuButton = 11,
    pageButtons = 12, // index 0 = steps 1-16, 1 = steps 17-32
    clearButton = 13,
    copyButton = 14,
    pasteButton = 15,
    stepLed = 16, // the five step rows: index = step 0..31 (column + 16 x page)
    stepNote = 17,
    stepAccent = 18,
    stepSlide = 19,
    stepGate = 20,
    playButton = 21,
    stopButton = 22,
    tempoDisplay = 23,
    midiClip = 24,
    dirtButtons = 25, // index 0 = off, 1 = on
    recordButton = 26,
    lengthStepButtons = 27, // index 0 = one step shorter, 1 = one step longer
    lengthReadOut = 28,
    tripletButton = 29
};

// What a point on the panel hits: a region and, for groups and step rows, an index (otherwise -1).
struct PanelHit
{
    PanelRegion region = PanelRegion::none;
    int index = -1;

    bool operator== (const PanelHit& other) const noexcept { return region == other.region && index == other.index; }
    bool operator!= (const PanelHit& other) const noexcept { return ! (*this == other); }
};
} // namespace blorva
