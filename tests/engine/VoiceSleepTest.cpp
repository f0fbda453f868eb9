/*
 * Makes two comparisons between a shortcut and the long way round. The first counts the starts and
 * increments for which advancePhase differs at all from stepping the phase in a loop. The second
 * feeds one scripted session to two engines, one of them barred from sleeping, and keeps the
 * largest difference between their samples and the share of blocks that ended asleep. A voice that
 * wakes late or in the wrong state shows up in the difference, and one that hardly sleeps shows up
 * in the share. The table at the end repeats the session over knob sets, voicings, dirt and
 * quality.
 */
#include "voice/VoiceSleep.h"
#include "engine/Engine.h"
#include "engine/ParameterTable.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"
#include "voice/Oscillator.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace blorva;

// The sleeping voice: its phase skip is exactly the oscillator's steps, and an engine whose voice sleeps
// through silences plays within 1e-5 of one whose voice never sleeps, whatever wakes it.
namespace
{
// The reference goes step by step because every float addition rounds; start + steps * dt would
// round once and land elsewhere. One subtraction is enough to wrap, as phase and dt are both below
// 1.
float phaseAfterSteps (float phase, float dt, int64_t steps)
{
    for (int64_t i = 0; i < steps; ++i)
    {
        phase = phase + dt;
        if (phase >= 1.0f)
            phase = phase - 1.0f;
    }
    return phase;
}

TEST (VoiceSleep, PhaseSkipIsExactlyTheOscillatorsSteps)
{
    std::mt19937 random (14);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    int differing = 0, cases = 0;
    for (double rate : {8000.0, 44100.0, 48000.0, 96000.0, 192000.0})
        for (int note = 0; note < 128; note += 3)
            for (float offset : {0.0f, 0.37f, -11.5f, 12.0f})
            {
                const float dt = phaseIncrement ((float)note, offset, 0.0f, (float)rate);
                for (int64_t steps :
                     {int64_t{1}, int64_t{2}, int64_t{63}, int64_t{1000}, int64_t{48000}, int64_t{250001}})
                {
                    // Every fifth case starts at exactly 0. The factor keeps the others below 1,
                    // even if the distribution rounds up to its end point.
                    const float start = cases % 5 == 0 ? 0.0f : unit (random) * 0.999999f;
                    differing += advancePhase (start, dt, steps) != phaseAfterSteps (start, dt, steps);
                    ++cases;
                }
            }
    // increments that are not pitches: tiny ones, ones halfway between two spacings of a binade
    for (float dt : {1e-7f, 3e-8f, 0.45f, 0.25f + 0x1p-26f, 0.125f + 0x1p-27f, 0x1p-10f + 0x1p-35f})
        for (float start : {0.0f, 0.5f, 0.9999999f, 0x1p-20f, 0.3f})
        {
            // Rounding dominates here. From 0.5, where floats lie 2^-24 apart, adding 1e-7 really
            // moves the phase by two spacings, about 1.19e-7, so 100000 steps cover about 0.0119
            // and not 0.01.
            differing += advancePhase (start, dt, 100000) != phaseAfterSteps (start, dt, 100000);
            ++cases;
        }
    EXPECT_EQ (differing, 0) << "of " << cases;
}

constexpr double rate = 48000.0;

struct Event
{
    // Counted from the start of the session. Entries must be in ascending order, because
    // playSession stops at the first one that lies beyond the current block.
    double seconds;
    enum Kind
    {
        noteOn,
        noteOff,
        bend,
        knob,
        tune,
        mode,
        audition,
        previewStart,
        previewStop
    } kind;
    // For noteOn the last two digits are the note, and 100 or more selects velocity 90 instead of
    // 127: 143 is note 43 at 90. A bend holds the raw wheel value, with 8192 as centre. Knob,
    // tune, mode and preview events ignore it.
    int value;
};

// A session with long silences, and every kind of thing that ends one: notes (accented, legato),
// a bend, a knob, "tune" and the voicing moved while silent, an audition, the preview's steps after rests.
const Event session[] = {
    {0.0, Event::noteOn, 36},      {0.2, Event::noteOff, 36},   {2.0, Event::noteOn, 48},
    {2.3, Event::noteOn, 143},     {2.5, Event::noteOff, 43},   {2.6, Event::noteOff, 48},
    {5.0, Event::bend, 9000},      {6.0, Event::knob, 0},       {8.0, Event::noteOn, 40},
    {8.1, Event::noteOff, 40},     {10.0, Event::tune, 0},      {11.0, Event::noteOn, 52},
    {11.4, Event::noteOff, 52},    {13.0, Event::audition, 45}, {15.5, Event::mode, 0},
    {16.0, Event::noteOn, 38},     {16.05, Event::noteOff, 38}, {18.0, Event::previewStart, 0},
    {27.0, Event::previewStop, 0}, {30.0, Event::noteOn, 160},  {30.3, Event::noteOff, 60},
};
// Leaves 2.7 s after the last note off, so the final silence is compared too.
constexpr double sessionSeconds = 33.0;

struct Result
{
    double largest = 0.0;
    double asleep = 0.0; // share of blocks that ended asleep
};

Result playSession (const RawParameterValues& parameters, double sampleRate, bool highQuality = false)
{
    Engine sleeping, awake;
    // The only difference between the engines; everything set up or sent below must reach both, or
    // the samples would differ for another reason.
    awake.allowSleep (false);
    EngineBlock block;
    block.parameters = parameters;
    block.settings[SettingId::quality] = highQuality ? 1 : 0;
    block.parameters[syncParameter] = 0.0f;
    block.parameters[bpmParameter] = 60.0f;
    block.parameters[scaleParameter] = 0.0f; // steps of a second
    auto bank = makeFactoryBank();
    bank[0] = parsePatternNotation ("Sparse", "C2a.2 - - D2.1 - - - -");
    for (Engine* engine : {&sleeping, &awake})
    {
        engine->prepare (sampleRate);
        engine->takeBank (1, bank);
    }

    // Uneven lengths let events and the onset of sleep fall at varied places within a block. The
    // buffers below must hold the longest, 4096.
    static constexpr int sizes[] = {512, 64, 1000, 37, 256, 4096};
    std::vector<float> a (4096), b (4096);
    Result result;
    std::size_t next = 0;
    int blocks = 0, asleepBlocks = 0;
    const auto total = static_cast<long long> (sessionSeconds * sampleRate);
    for (long long done = 0; done < total; ++blocks)
    {
        const int length = (int)std::min<long long> (sizes[blocks % 6], total - done);
        juce::MidiBuffer midi;
        // The index next lives outside the block loop, so an event is taken once, in the block
        // that contains its sample.
        for (; next < std::size (session) && (long long)(session[next].seconds * sampleRate) < done + length; ++next)
        {
            const auto& e = session[next];
            // At 48 kHz the note off at 0.2 s is sample 9600; the twelfth block starts at 7834, so
            // its offset there is 1766.
            const int at = (int)((long long)(e.seconds * sampleRate) - done);
            const int note = e.value % 100;
            switch (e.kind)
            {
                case Event::noteOn:
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) (e.value >= 100 ? 90 : 127)), at);
                    break;
                case Event::noteOff:
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), at);
                    break;
                case Event::bend:
                    midi.addEvent (juce::MidiMessage::pitchWheel (1, e.value), at);
                    break;
                // From here on the events, unlike the MIDI ones above, change the block itself, so
                // they apply to the whole block and their offset is not used. Parameter changes
                // last for the rest of the session.
                case Event::knob:
                    block.parameters[cutoffParameter] = std::min (1.0f, block.parameters[cutoffParameter] + 0.2f);
                    break;
                case Event::tune:
                    block.parameters[tuneParameter] = 0.5f;
                    break;
                case Event::mode:
                    // Steps to the next of four voicings, 3 going back to 0, so the mode a run is
                    // named after is the one it starts with.
                    block.parameters[filtermodeParameter] =
                        (float)(((int)block.parameters[filtermodeParameter] + 1) % 4);
                    break;
                case Event::audition:
                    block.audition = {true, e.value, true};
                    break;
                case Event::previewStart:
                    block.preview = PreviewCommand::start;
                    break;
                case Event::previewStop:
                    block.preview = PreviewCommand::stop;
                    break;
            }
        }
        sleeping.renderBlock (block, midi, AudioOutput{a.data(), nullptr, length});
        awake.renderBlock (block, midi, AudioOutput{b.data(), nullptr, length});
        // Audition and preview commands are cleared once both engines have had them; otherwise
        // they would be sent again with every following block.
        block.audition = {};
        block.preview = PreviewCommand::none;
        for (int i = 0; i < length; ++i)
            result.largest = std::max (result.largest, (double)std::abs (a[(std::size_t)i] - b[(std::size_t)i]));
        asleepBlocks += sleeping.state().sleep.asleep ? 1 : 0;
        done += length;
    }
    // A share of blocks, not of time: a block of 37 samples counts as much as one of 4096.
    result.asleep = (double)asleepBlocks / blocks;
    return result;
}

TEST (VoiceSleep, ASleepingVoicePlaysAsOneThatNeverSleeps)
{
    using Knobs = std::vector<std::pair<ParameterIndex, float>>;
    const struct
    {
        const char* name;
        Knobs knobs;
        // False only drops the demand for a minimum share asleep; the limit on the sample
        // difference still applies.
        bool sleeps; // at the default voicing
    } knobSets[] = {
        {"default knobs", {}, true},
        {"all at 1",
         {{cutoffParameter, 1.0f},
          {resonanceParameter, 1.0f},
          {envmodParameter, 1.0f},
          {decayParameter, 1.0f},
          {accentParameter, 1.0f},
          {driveParameter, 1.0f}},
         true},
        {"all at 0",
         {{cutoffParameter, 0.0f},
          {resonanceParameter, 0.0f},
          {envmodParameter, 0.0f},
          {decayParameter, 0.0f},
          {accentParameter, 0.0f},
          {driveParameter, 0.0f}},
         true},
        {"cutoff 0 resonance 0.95", {{cutoffParameter, 0.0f}, {resonanceParameter, 0.95f}}, false},
        {"bright square", {{waveParameter, 1.0f}, {cutoffParameter, 0.9f}, {tuneParameter, 12.0f}}, true},
        {"drive 1 with dirt", {{driveParameter, 1.0f}, {dirtParameter, 1.0f}}, true},
    };
    double worst = 0.0;
    // 60 sessions in all: 48 at normal quality, and 12 at high quality from the three sets with no
    // or two knobs, without the dirt flag.
    for (const auto& set : knobSets)
        for (int mode = 0; mode < 4; ++mode)
            for (bool dirt : {false, true})
                for (bool high : {false, true})
                {
                    // the high quality wakes the same way; a few sounds cover it
                    if (high && (dirt || ! (set.knobs.empty() || set.knobs.size() == 2)))
                        continue;
                    auto parameters = defaultParameterValues();
                    // Full volume, so that a difference is not scaled down before it meets the
                    // 1e-5 limit.
                    parameters[volumeParameter] = 1.0f;
                    parameters[filtermodeParameter] = (float)mode;
                    parameters[dirtParameter] = dirt ? 1.0f : 0.0f;
                    // Applied last, so a set overrides the loop's own values: "drive 1 with dirt"
                    // has dirt on even in the runs where the flag is false.
                    for (const auto& [index, value] : set.knobs)
                        parameters[index] = value;
                    // Tying the rate to the voicing covers three sample rates without multiplying
                    // the number of sessions.
                    const auto result = playSession (parameters,
                                                     mode == 1   ? 96000.0
                                                     : mode == 3 ? 44100.0
                                                                 : rate,
                                                     high);
                    const std::string name = std::string (set.name) + ", mode " + std::to_string (mode) +
                                             (dirt ? ", dirt" : "") + (high ? ", high quality" : "");
                    std::printf ("%-40s largest difference %.3g, asleep %.0f %%\n", name.c_str(), result.largest,
                                 100.0 * result.asleep);
                    EXPECT_LE (result.largest, 1e-5) << name;
                    if (set.sleeps && mode == 0 && ! dirt)
                    {
                        EXPECT_GT (result.asleep, 0.3) << name << ": the silences are slept through";
                    }
                    worst = std::max (worst, result.largest);
                }
    // Printed for information; the limit has already been checked for each session.
    std::printf ("largest difference from the voice that never sleeps: %.3g\n", worst);
}
} // namespace
