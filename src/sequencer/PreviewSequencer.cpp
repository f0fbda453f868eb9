/*
 * Plays a run of patterns on the voice from the beat held in the sequencer state, which the caller
 * advances. A tick locates the beat, starts, glides or releases a note once when the step changes,
 * and closes the gate when the step's gate time is over. holdGate and slideFromPrevious carry a
 * slide into the following step. sequencerQuietUntil reads the state a tick left behind, so it
 * belongs after the tick at the same beat.
 */
#include "sequencer/PreviewSequencer.h"

#include "patterns/StepTiming.h"
#include "voice/VoiceControl.h"

#include <algorithm>
#include <cmath>

namespace blorva
{
// Forgets the last step so that the next tick begins its step afresh. Beat, transpose and voice
// stay untouched, so an open gate stays open.
void restartSequencer (SequencerState& sequencer) noexcept
{
    sequencer.lastStepKey = -1;
    sequencer.holdGate = false;
    sequencer.slideFromPrevious = false;
}

int sequencerTick (SequencerState& sequencer, VoiceState& voice, const PatternRun& run,
                   const BlockParameters& block) noexcept
{
    const auto located = locateInRun (run, sequencer.beat, block.scale, block.swing);
    const auto& position = located.position;
    const Step& step =
        run.entries[static_cast<std::size_t> (located.entry)]->steps[static_cast<std::size_t> (position.step)];

    // Stays -1 unless this tick begins a step; sequencer.entry tells which pattern the returned
    // step belongs to.
    int begun = -1;
    const auto key = stepKey (position);
    if (key != sequencer.lastStepKey)
    {
        sequencer.lastStepKey = key;
        sequencer.entry = located.entry;
        begun = position.step;

        if (step.rest)
        {
            releaseNote (voice);
            sequencer.holdGate = false;
            sequencer.slideFromPrevious = false;
        }
        else
        {
            const int note = std::clamp (step.note + sequencer.transpose, 0, 127);
            // A slide needs a gate that is still open; if the voice was released meanwhile, the
            // note starts normally.
            if (sequencer.slideFromPrevious && voice.gate)
                glideToNote (voice, note, step.accent);
            else
                startNote (voice, note, step.accent);

            // A slide into a rest has no note to reach, so that step closes at its own gate time.
            sequencer.holdGate = step.slide && ! stepAfter (run, located).rest;
            sequencer.slideFromPrevious = sequencer.holdGate;
        }
    }

    if (voice.gate && ! sequencer.holdGate && position.positionInStep >= gateFraction (step.gate) * position.stepLength)
        releaseNote (voice);
    return begun;
}

int sequencerTick (SequencerState& sequencer, VoiceState& voice, const Pattern& pattern,
                   const BlockParameters& block) noexcept
{
    return sequencerTick (sequencer, voice, PatternRun::of (pattern), block);
}

// Gives the beat before which further ticks have nothing to do: the gate's closing if that is
// still ahead, else the step's end. For a 0.25 beat step begun at beat 1 with a gate of half, that
// is 1.125, then 1.25.
double sequencerQuietUntil (const SequencerState& sequencer, const VoiceState& voice, const PatternRun& run,
                            const BlockParameters& block) noexcept
{
    const auto located = locateInRun (run, sequencer.beat, block.scale, block.swing);
    const auto& position = located.position;
    const Step& step =
        run.entries[static_cast<std::size_t> (located.entry)]->steps[static_cast<std::size_t> (position.step)];

    const double stepStart = sequencer.beat - position.positionInStep;
    const double gateCloses = gateFraction (step.gate) * position.stepLength;
    const bool gateMayClose = voice.gate && ! sequencer.holdGate && position.positionInStep < gateCloses;
    const double until = stepStart + (gateMayClose ? gateCloses : position.stepLength);
    // Ends slightly early so that rounding cannot carry the caller past the event; close to it,
    // the result can lie before the current beat.
    const double margin = 1e-9 + 1e-12 * std::abs (sequencer.beat);
    return until - margin;
}

double sequencerQuietUntil (const SequencerState& sequencer, const VoiceState& voice, const Pattern& pattern,
                            const BlockParameters& block) noexcept
{
    return sequencerQuietUntil (sequencer, voice, PatternRun::of (pattern), block);
}
} // namespace blorva
