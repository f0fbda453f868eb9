/*
 * Numbers the panel's hit areas by position: only the first value is written out, so inserting an
 * entry shifts all those after it.
 */
#pragma once

// Temporary until the panel header lands.
enum class PanelRegion
{
    none = 0,
    prevButton,
    patternDisplay,
    nextButton,
    duplicateButton,
    lengthButtons,
    scaleButtons,
    styleButtons,
    syncButtons,
    randomButton,
    undoButton,
    menuButton,
    pageButtons,
    clearButton,
    copyButton,
    pasteButton,
    stepLed,
    stepNote,
    stepAccent,
    stepSlide,
    stepGate,
    playButton,
    stopButton,
    tempoDisplay,
    midiClip,
    dirtButtons
};
