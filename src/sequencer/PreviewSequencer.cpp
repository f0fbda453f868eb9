#include "sequencer/PreviewSequencer.h"

#include "patterns/StepTiming.h"
#include "voice/VoiceControl.h"

#include <algorithm>
#include <cmath>

void restartSequencer (SequencerState& sequencer) noexcept
{
    sequencer.lastStepKey = -1;
    sequencer.holdGate = false;
    sequencer.slideFromPrevious = false;
}

int sequencerTick (SequencerState& sequencer, VoiceState& voice, const Pattern& pattern,
                   const BlockParameters& block) noexcept
{
    // The working copy holds a normalised length; normalising again keeps every index inside the 32 steps.
    const int length = normaliseLength (pattern.length);
    const auto position = locateStep (sequencer.beat, length, stepLengthInBeats (block.scale), block.swing);
    const Step& step = pattern.steps[static_cast<std::size_t> (position.step)];

    int begun = -1;
    const auto key = stepKey (position);
    if (key != sequencer.lastStepKey)
    {
        sequencer.lastStepKey = key;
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

            const Step& next = pattern.steps[static_cast<std::size_t> ((position.step + 1) % length)];
            sequencer.holdGate = step.slide && ! next.rest;
            sequencer.slideFromPrevious = sequencer.holdGate;
        }
    }

    if (voice.gate && ! sequencer.holdGate && position.positionInStep >= gateFraction (step.gate) * position.stepLength)
        releaseNote (voice);
    return begun;
}

double sequencerQuietUntil (const SequencerState& sequencer, const VoiceState& voice, const Pattern& pattern,
                            const BlockParameters& block) noexcept
{
    const int length = normaliseLength (pattern.length);
    const auto position = locateStep (sequencer.beat, length, stepLengthInBeats (block.scale), block.swing);
    const Step& step = pattern.steps[static_cast<std::size_t> (position.step)];

    const double stepStart = sequencer.beat - position.positionInStep;
    const double gateCloses = gateFraction (step.gate) * position.stepLength;
    const bool gateMayClose = voice.gate && ! sequencer.holdGate && position.positionInStep < gateCloses;
    const double until = stepStart + (gateMayClose ? gateCloses : position.stepLength);
    const double margin = 1e-9 + 1e-12 * std::abs (sequencer.beat);
    return until - margin;
}
