#include "sequencer/PreviewSequencer.h"

#include "patterns/StepTiming.h"
#include "voice/VoiceControl.h"

#include <algorithm>

void restartSequencer (SequencerState& sequencer) noexcept
{
    sequencer.lastStepKey = -1;
    sequencer.holdGate = false;
    sequencer.slideFromPrevious = false;
}

int sequencerTick (SequencerState& sequencer, VoiceState& voice, const PatternRun& run,
                   const BlockParameters& block) noexcept
{
    const auto located = locateInRun (run, sequencer.beat, stepLengthInBeats (block.scale), block.swing);
    const auto& position = located.position;
    const Step& step =
        run.entries[static_cast<std::size_t> (located.entry)]->steps[static_cast<std::size_t> (position.step)];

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
            if (sequencer.slideFromPrevious && voice.gate)
                glideToNote (voice, note, step.accent);
            else
                startNote (voice, note, step.accent);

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
