/*
 * Plays the working pattern from the beat position. On each call sequencerTick has locateStep find
 * the step, starts, glides or releases the note once when the step key changes, and then checks
 * whether the gate is due to close. holdGate and slideFromPrevious carry a slide over from one
 * step to the next.
 */
#include "patterns/PreviewSequencer.h"

#include "voice/EngineState.h"
#include "voice/VoiceControl.h"

#include <algorithm>
#include <cmath>

double stepLengthInBeats (int scaleIndex) noexcept
{
    static constexpr double beatsPerStep[] = {1.0, 0.5, 0.25};
    return beatsPerStep[std::clamp (scaleIndex, 0, 2)];
}

double gateFraction (int gateIndex) noexcept
{
    static constexpr double fractions[] = {0.25, 0.5, 0.75, 1.0};
    return std::min (fractions[std::clamp (gateIndex, 0, 3)], 0.97);
}

StepPosition locateStep (double beat, int length, double stepBeats, double swing) noexcept
{
    const double loopBeats = length * stepBeats;
    double inLoop = std::fmod (beat, loopBeats);
    if (inLoop < 0.0)
        inLoop += loopBeats;

    const double pairBeats = 2.0 * stepBeats;
    const double firstOfPair = swing * pairBeats;
    const auto pair = static_cast<int> (inLoop / pairBeats);
    const double inPair = inLoop - pair * pairBeats;

    StepPosition position;
    // Floor agrees with the wrapped remainder before beat 0: with 16 steps of 0.25, beat -0.25 is
    // loop -1, step 15.
    position.loop = static_cast<int64_t> (std::floor (beat / loopBeats));
    if (firstOfPair > inPair)
    {
        position.step = 2 * pair;
        position.stepLength = firstOfPair;
        position.positionInStep = inPair;
    }
    else
    {
        position.step = 2 * pair + 1;
        position.stepLength = pairBeats - firstOfPair;
        position.positionInStep = inPair - firstOfPair;
    }
    // Adding loopBeats to a tiny negative remainder can round to loopBeats itself, which would
    // give a step equal to length.
    position.step = std::clamp (position.step, 0, length - 1);
    return position;
}

void EngineState::sequencerTick (const BlockParameters& block) noexcept
{
    // Block processing stores normalised lengths; normalising again keeps every index inside the 32 steps.
    const int length = normaliseLength (workingPattern.length);
    const auto position = locateStep (beat, length, stepLengthInBeats (block.scale), block.swing);
    const Step& step = workingPattern.steps[static_cast<std::size_t> (position.step)];

    const auto key = stepKey (position);
    if (key != lastStepKey)
    {
        lastStepKey = key;
        published.currentStep.exchange (position.step);

        if (step.rest)
        {
            releaseNote (voice);
            holdGate = false;
            slideFromPrevious = false;
        }
        else
        {
            const int note = std::clamp (step.note + transpose, 0, 127);
            if (slideFromPrevious && voice.gate)
                glideToNote (voice, note, step.accent);
            else
                startNote (voice, note, step.accent);

            const Step& next = workingPattern.steps[static_cast<std::size_t> ((position.step + 1) % length)];
            // The gate is held only into a sounding step; before a rest the slide flag has no
            // effect and the gate closes at its usual time.
            holdGate = step.slide && ! next.rest;
            slideFromPrevious = holdGate;
        }
    }

    // Gate index 1 on a 0.25 beat step releases at 0.125 beats. The step is read afresh here, so a
    // changed gate value acts within the current step.
    if (voice.gate && ! holdGate && position.positionInStep >= gateFraction (step.gate) * position.stepLength)
        releaseNote (voice);
}
