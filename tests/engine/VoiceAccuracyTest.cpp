/*
 * Renders a factory line twice, once through the engine in blocks and once through a plainly
 * computed reference voice one sample at a time, and bounds the difference between the two
 * outputs. compare drives both sides in lockstep and gathers the largest error, the signal level
 * and, when asked, the largest error in successive time windows. Both sides must get the same
 * parameter values and slot, and both must start from a fresh state, because samples are matched
 * purely by position. The tests vary the voicing and dirt, then the knobs, then the playing time.
 */
#include "ReferenceVoice.h"
#include "engine/Engine.h"
#include "engine/ParameterTable.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternText.h"
#include "sequencer/PreviewSequencer.h"
#include "voice/VolumeLaw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace blorva;

// The voice's own tanh, tan and exp2, and the values it keeps from sample to sample, against the formulas
// computed plainly (ReferenceVoice): the output may differ by at most 1e-5 (-100 dBFS), in every factory line,
// voicing and dirt setting, at the knobs' extremes and over ten minutes of playing. Volume is held at 1, so the
// output is 0.9 times the voice; the errors are given at the voice.
namespace
{
constexpr double rate = 48000.0;
constexpr double budget = 1e-5;

// The default knobs, the internal tempo, and volume at 1.
RawParameterValues defaultKnobs()
{
    auto raw = defaultParameterValues();
    raw[syncParameter] = 0.0f;
    raw[volumeParameter] = 1.0f;
    return raw;
}

// The product: the engine playing the preview of a factory line.
struct ProductPreview
{
    Engine engine;
    EngineBlock block;

    // The whole parameter set is copied before the slot is written into it, since the copy would
    // otherwise overwrite the chosen pattern. The start command waits in the block until the first
    // render.
    ProductPreview (const RawParameterValues& parameters, int slot)
    {
        engine.prepare (rate);
        engine.takeBank (1, makeFactoryBank());
        block.parameters = parameters;
        block.parameters[patternParameter] = static_cast<float> (slot);
        block.preview = PreviewCommand::start;
    }

    void render (float* out, int length)
    {
        engine.renderBlock (block, AudioOutput{out, nullptr, length});
        // Start is a one-shot command. It is withdrawn after the first block so that later blocks
        // carry the playback on instead of asking for a new start.
        block.preview = PreviewCommand::none;
    }
};

// The reference: the render loop's steps around the reference voice, sample by sample.
struct ReferencePreview
{
    // Members are initialised in the order they are declared, and tempo is read from block.bpm, so
    // block has to stay above tempo.
    BlockParameters block;
    Pattern pattern;
    SequencerState sequencer;
    VoiceState voice;
    std::array<float, numKnobSlots> smoothed;
    double tempo;

    // The bank is a temporary that dies with the initialiser, so the pattern is held by value. The
    // slot indexes the bank unchecked.
    ReferencePreview (const RawParameterValues& parameters, int slot) :
        block (blockParametersFrom (parameters)), pattern (makeFactoryBank()[static_cast<std::size_t> (slot)]),
        smoothed (knobSlotValuesFrom (parameters)), tempo (block.bpm)
    {
        voice.sampleRate = rate;
    }

    float sample()
    {
        // The sequencer gets the voice before the voice is rendered, so a note event due at this
        // sample is already heard in it.
        sequencerTick (sequencer, voice, pattern, block);
        // the knobs rest at their targets, so the smoothing leaves them there
        const float s = referenceVoiceSample (voice, block, 0.0f, smoothed[smoothedCutoff], smoothed[smoothedResonance],
                                              smoothed[smoothedEnvMod], smoothed[smoothedDecay],
                                              smoothed[smoothedAccent], smoothed[smoothedDrive]);
        // The beat moves on after the sample, so the first sample plays at the starting beat. At
        // 120 BPM the step is 120 / 60 / 48000, or 1/24000 of a beat.
        sequencer.beat = sequencer.beat + tempo / 60.0 / rate;
        return applyVolumeAndClip (s, smoothed[smoothedVolume]);
    }
};

struct Comparison
{
    double largest = 0.0, signal = 0.0, count = 0.0;
    // Stays empty unless compare is given a window length.
    std::vector<double> largestPerWindow;

    // signal is a sum of squares, so this is its root mean square. The floor of 1 on the count
    // makes an empty comparison give 0 instead of dividing by zero.
    double rms() const { return std::sqrt (signal / std::max (count, 1.0)); }
};

// Plays the preview of a factory line on the product's render loop (in blocks of changing sizes) and on the
// reference, and compares the voices' outputs.
Comparison compare (const RawParameterValues& parameters, int slot, double seconds, double windowSeconds = 0.0)
{
    ProductPreview product (parameters, slot);
    ReferencePreview reference (parameters, slot);
    // The sizes add up to 1997 samples, so block boundaries fall at shifting places in the
    // pattern's steps. The largest, 999, must fit the 1024-sample buffer below.
    static constexpr int sizes[] = {512, 1, 37, 256, 999, 64, 128};
    std::vector<float> out (1024);
    Comparison comparison;
    const auto total = static_cast<long long> (seconds * rate);
    const auto window = static_cast<long long> (windowSeconds * rate);
    long long done = 0;
    for (int n = 0; done < total; ++n)
    {
        // The last block is cut to what remains, so exactly total samples are compared: 4 seconds
        // give 192000.
        const int length = static_cast<int> (std::min<long long> (sizes[n % 7], total - done));
        product.render (out.data(), length);
        for (int i = 0; i < length; ++i, ++done)
        {
            const double expected = reference.sample() / 0.9;
            const double error = std::abs (out[static_cast<std::size_t> (i)] / 0.9 - expected);
            comparison.largest = std::max (comparison.largest, error);
            comparison.signal += expected * expected;
            comparison.count += 1.0;
            if (window > 0)
            {
                const auto index = static_cast<std::size_t> (done / window);
                // done rises by one per sample, so the index grows by at most one at a time and a
                // single push is enough. With 60-second windows, sample 2880000 is the first to
                // open window 1.
                if (comparison.largestPerWindow.size() <= index)
                    comparison.largestPerWindow.push_back (0.0);
                comparison.largestPerWindow[index] = std::max (comparison.largestPerWindow[index], error);
            }
        }
    }
    return comparison;
}

void report (const std::string& name, const Comparison& c)
{
    std::printf ("%-40s largest %.3g  rms %.3g  largest/rms %.3g\n", name.c_str(), c.largest, c.rms(),
                 c.rms() > 0.0 ? c.largest / c.rms() : 0.0);
}

// Indexed by the filter mode parameter, 0 to 3, so the order must follow the voicing numbers.
const char* const voicings[] = {"classic", "smooth", "dirty", "modern"};

// Runs 8 slots by 4 voicings by 2 dirt settings, 64 comparisons of 4 seconds.
TEST (VoiceAccuracy, EveryFactoryLineInEveryVoicingAtTheDefaultKnobs)
{
    const auto defaults = defaultKnobs();
    double worst = 0.0;
    for (int slot = 0; slot < 8; ++slot)
        for (int mode = 0; mode < 4; ++mode)
            for (bool dirt : {false, true})
            {
                auto parameters = defaults;
                parameters[filtermodeParameter] = (float)mode;
                parameters[dirtParameter] = dirt ? 1.0f : 0.0f;
                const auto c = compare (parameters, slot, 4.0);
                const auto name = slotLabel (slot) + " " + voicings[mode] + (dirt ? " dirt" : "");
                report (name, c);
                EXPECT_LE (c.largest, budget) << name;
                // Two silent outputs would agree perfectly, so the line must also be heard for the
                // error bound to mean anything.
                EXPECT_GT (c.rms(), 0.01) << name << " plays";
                worst = std::max (worst, c.largest);
            }
    std::printf ("largest error over the factory lines: %.3g\n", worst);
}

TEST (VoiceAccuracy, KnobsAtTheirExtremes)
{
    const auto defaults = defaultKnobs();
    using Knobs = std::vector<std::pair<ParameterIndex, float>>;
    // Volume is left out of these sets on purpose of the arithmetic: compare divides by 0.9, which
    // holds while volume stays at 1.
    const Knobs allKnobsAt1{{cutoffParameter, 1.0f}, {resonanceParameter, 1.0f}, {envmodParameter, 1.0f},
                            {decayParameter, 1.0f},  {accentParameter, 1.0f},    {driveParameter, 1.0f}};
    const Knobs allKnobsAt0{{cutoffParameter, 0.0f}, {resonanceParameter, 0.0f}, {envmodParameter, 0.0f},
                            {decayParameter, 0.0f},  {accentParameter, 0.0f},    {driveParameter, 0.0f}};
    const struct
    {
        const char* name;
        Knobs set;
    } knobSets[] = {
        {"all at 1", allKnobsAt1},
        {"all at 0", allKnobsAt0},
        {"cutoff 0 resonance 1", {{cutoffParameter, 0.0f}, {resonanceParameter, 1.0f}}},
        {"bright square",
         {{waveParameter, 1.0f},
          {cutoffParameter, 1.0f},
          {envmodParameter, 1.0f},
          {accentParameter, 1.0f},
          {resonanceParameter, 0.9f},
          {tuneParameter, 12.0f}}},
        {"drive 1 with dirt", {{driveParameter, 1.0f}, {dirtParameter, 1.0f}}},
    };
    for (const auto& knobs : knobSets)
        for (int mode = 0; mode < 4; ++mode)
            for (bool dirt : {false, true})
            {
                auto parameters = defaults;
                parameters[filtermodeParameter] = (float)mode;
                parameters[dirtParameter] = dirt ? 1.0f : 0.0f;
                // The set is applied last, so it can override the dirt chosen by the loop.
                for (const auto& [index, value] : knobs.set)
                    parameters[index] = value;
                // A set that fixes dirt at 1 gives dirtOn true in both passes. The pass with dirt
                // false is then skipped, which keeps the same settings from being run and reported
                // twice.
                const bool dirtOn = parameters[dirtParameter] >= 0.5f;
                if (dirtOn != dirt)
                    continue; // the set chooses the dirt itself
                const auto c = compare (parameters, 0, 4.0);
                const std::string name = std::string (knobs.name) + " " + voicings[mode] + (dirtOn ? " dirt" : "");
                report (name, c);
                EXPECT_LE (c.largest, budget) << name;
            }
}

TEST (VoiceAccuracy, TenMinutesOfPlayingDoNotAddUpAnError)
{
    const auto c = compare (defaultKnobs(), 0, 600.0, 60.0);
    report ("A01 classic, ten minutes", c);
    for (std::size_t minute = 0; minute < c.largestPerWindow.size(); ++minute)
        std::printf ("  minute %zu: largest %.3g\n", minute + 1, c.largestPerWindow[minute]);
    // The iterators below step five windows in, so the count has to be certain before they are
    // formed.
    ASSERT_EQ (c.largestPerWindow.size(), 10u);
    EXPECT_LE (c.largest, budget);
    const double firstHalf = *std::max_element (c.largestPerWindow.begin(), c.largestPerWindow.begin() + 5);
    const double secondHalf = *std::max_element (c.largestPerWindow.begin() + 5, c.largestPerWindow.end());
    // This catches a slow drift that still fits the budget: 2e-6 in the first half and 5e-6 in the
    // second would pass the bound above but fail here, since 5e-6 is over 4e-6.
    EXPECT_LE (secondHalf, 2.0 * firstHalf) << "the error grows with time";
}
} // namespace
