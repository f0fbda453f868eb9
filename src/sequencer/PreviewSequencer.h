#pragma once

#include "patterns/Pattern.h"
#include "sequencer/PatternRun.h"
#include "voice/BlockParameters.h"
#include "voice/VoiceState.h"

#include <cstdint>

namespace blorva
{
// Plays patterns on the voice as a function of the beat position alone: the sequencer has no clock of
// its own, whoever owns it moves `beat` (the render loop: at the preview tempo, or along the host's
// song position).

// Everything the sequencer keeps between ticks, in one record.
struct SequencerState
{
    double beat = 0.0;        // beats since the run's step 0 first began
    int64_t lastStepKey = -1; // the step last begun, across loops; -1 none
    bool holdGate = false;    // a slide keeps the gate open through the step
    bool slideFromPrevious = false;
    int transpose = 0; // semitones added to every note (MIDI keys while the sequencer plays)
    int entry = 0;     // the run's entry of the step last begun
};

// Forgets the step last begun and any slide, so that the next tick begins its step afresh.
void restartSequencer (SequencerState& sequencer) noexcept;

// One tick before a voice sample, at sequencer.beat: begins the step the beat falls in when it is a new
// one (a rest releases the voice, a note starts or, after a slide, glides), and closes the gate once the
// step's gate length has passed. Uses the block's scale and swing. Returns the step begun, or -1.
int sequencerTick (SequencerState& sequencer, VoiceState& voice, const PatternRun& run,
                   const BlockParameters& block) noexcept;
int sequencerTick (SequencerState& sequencer, VoiceState& voice, const Pattern& pattern,
                   const BlockParameters& block) noexcept;

// The beat before which ticks after this one cannot act, given the step and gate the last tick left: no
// step begins and no gate closes on any beat from sequencer.beat up to it, so the render loop need not
// tick there. It stops short of the boundaries by a margin far above the rounding of the step arithmetic
// and far below one sample, so the tick that acts still runs on its own sample. Not a number when the
// timing is (the loop then ticks every sample).
double sequencerQuietUntil (const SequencerState& sequencer, const VoiceState& voice, const PatternRun& run,
                            const BlockParameters& block) noexcept;
double sequencerQuietUntil (const SequencerState& sequencer, const VoiceState& voice, const Pattern& pattern,
                            const BlockParameters& block) noexcept;
} // namespace blorva
