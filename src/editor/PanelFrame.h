#pragma once

#include "patterns/Pattern.h"

#include <juce_core/juce_core.h>

namespace blorva
{
class BLORVA1AudioProcessor;

// What the panel shows of the processor, read once per paint and once per refresh tick: the selected
// pattern, the values the audio thread publishes, the parameters and settings that are painted. The
// fields come from different atomics and may mix two audio blocks, which the painting tolerates.
struct PanelFrame
{
    int patternIndex = 0;  // the slot shown: the chain's entry playing while a chain plays, else the selected one
    Pattern pattern;       // a copy of that slot
    int selectedIndex = 0; // the "pattern" parameter, clamped to 0..63

    bool previewPlaying = false;
    bool hostPlaying = false;
    // the sequencer plays steps: the preview, or the song while the patterns follow the host
    bool sequencerPlaying = false;
    int currentStep = -1; // the sequencer's step; meaningful while sequencerPlaying
    int currentNote = -1; // sounding note, -1 for none
    double beatPosition = 0.0;
    int queuedSlot = -1; // following the host: the slot waiting for the next pattern start, -1 for none
    int chainEntry = -1; // the chain's entry playing, -1 when no chain plays
    int chainLength = 0; // entries in the chain set now

    float scale = 0.0f, swing = 0.0f, dirt = 0.0f, sync = 0.0f, bpm = 0.0f;
    double hostBpm = 120.0;
    bool hostBpmValid = false;
    bool tempoFollowsHost = false; // "sync" on, in a host: the Standalone's tempo is always its own

    bool songMode = false; // "followHost": the patterns play along the host's transport
    int randomStyle = 0;
    bool canUndo = false;
    int recordStep = -1; // the step a recorded note fills next, -1 while the record key is off
};

PanelFrame readPanelFrame (const BLORVA1AudioProcessor& processor);

// The slot the panel shows and edits: while a chain plays, the entry that sounds (its steps are the ones
// the LEDs follow); else the selected slot.
int shownSlot (const BLORVA1AudioProcessor& processor);

// Which of the chain's entries plays, "CHAIN 2/4"; just the entry while a shorter chain waits to take over.
juce::String chainPositionText (const PanelFrame& frame);

// The step the step LEDs light: the one playing, or the one a take fills next; -1 for none.
int litStep (const PanelFrame& frame) noexcept;
// "REC STEP 5" while the record key is on, else empty.
juce::String recordingText (const PanelFrame& frame);

// The tempo source line of the tempo display.
const char* tempoSourceText (const PanelFrame& frame) noexcept;
// The tempo the display shows: the host's while following one that reports a tempo, else "bpm".
double shownTempo (const PanelFrame& frame) noexcept;
} // namespace blorva
