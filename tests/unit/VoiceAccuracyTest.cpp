/*
 * Prepares two engines alike, runs one through renderSamples in blocks and the other through
 * referenceSample one sample at a time, and measures the gap between them. The comparison gathers
 * the largest error, the signal's energy and, on request, the largest error per time window. The
 * tests vary the knobs, the voicing and the playing time and hold the largest error to the budget.
 * The two engines share no state, so they agree only if they start from the same block and slot
 * and advance by the same number of samples.
 */
#include "ReferenceVoice.h"
#include "engine/ParameterTable.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternText.h"
#include "voice/EngineState.h"
#include "voice/VolumeLaw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The voice's own tanh, tan and exp2, and the values it keeps from sample to sample, against the formulas
// computed plainly (ReferenceVoice): the output may differ by at most 1e-5 (-100 dBFS), in every factory line,
// voicing and dirt setting, at the knobs' extremes and over ten minutes of playing. Volume is held at 1, so the
// output is 0.9 times the voice; the errors are given at the voice.
namespace
{
constexpr double rate = 48000.0;
constexpr double budget = 1e-5;

BlockParameters defaultBlock()
{
    auto block = blockParametersFrom (defaultParameterValues());
    block.sync = false;
    block.volume = 1.0f;
    return block;
}

// Called once for each side of a comparison with the same arguments. The sample rate is set on the
// engine and on its voice, since both hold one. The slot indexes the factory bank and is not
// range-checked here; the tests pass 0 to 7.
std::unique_ptr<EngineState> previewEngine (const BlockParameters& block, int slot)
{
    auto engine = std::make_unique<EngineState>();
    engine->sampleRate = engine->voice.sampleRate = rate;
    engine->tempo = block.bpm;
    engine->workingPattern = makeFactoryBank()[static_cast<std::size_t> (slot)];
    engine->workingPattern.length = normaliseLength (engine->workingPattern.length);
    engine->published.previewPlaying = true;
    engine->setSmoothingTargets (block);
    return engine;
}

// The render loop's steps around the reference voice, sample by sample.
float referenceSample (EngineState& engine, const BlockParameters& block)
{
    // The sequencer goes first, so it sees the beat at which this sample starts; the beat moves on
    // only after the voice has run.
    engine.sequencerTick (block);
    // One-pole smoothing with a time constant of 12 ms. At 48000 Hz that is 576 samples, so the
    // factor is 1 - exp(-1/576), about 0.00173, and a value covers some 63% of the way to its
    // target in 576 samples.
    const float smoothing = 1.0f - std::exp (-1.0f / (0.012f * static_cast<float> (engine.sampleRate)));
    auto& smoothed = engine.smoothedValues;
    for (std::size_t k = 0; k < smoothed.size(); ++k)
        smoothed[k] = smoothed[k] + (engine.targetValues[k] - smoothed[k]) * smoothing;
    const float s = referenceVoiceSample (engine.voice, block, engine.pitchBend, smoothed[smoothedCutoff],
                                          smoothed[smoothedResonance], smoothed[smoothedEnvMod],
                                          smoothed[smoothedDecay], smoothed[smoothedAccent], smoothed[smoothedDrive]);
    // Beats per sample: at 120 bpm, 120 / 60 / 48000, so a beat lasts 24000 samples.
    engine.beat = engine.beat + engine.tempo / 60.0 / engine.sampleRate;
    return applyVolumeAndClip (s, smoothed[smoothedVolume]);
}

struct Comparison
{
    double largest = 0.0, signal = 0.0, count = 0.0;
    std::vector<double> largestPerWindow;

    // The floor of 1 gives an empty comparison an rms of 0 instead of a division by zero.
    double rms() const { return std::sqrt (signal / std::max (count, 1.0)); }
};

// Plays the preview of a factory line on the product's render loop (in blocks of changing sizes) and on the
// reference, and compares the voices' outputs.
Comparison compare (const BlockParameters& block, int slot, double seconds, double windowSeconds = 0.0)
{
    auto product = previewEngine (block, slot);
    auto reference = previewEngine (block, slot);
    // Sizes from a single sample up to 999, so that state carried across block borders is tested
    // too. The largest must fit the output buffer of 1024.
    static constexpr int sizes[] = {512, 1, 37, 256, 999, 64, 128};
    std::vector<float> out (1024);
    Comparison comparison;
    const auto total = static_cast<long long> (seconds * rate);
    // Becomes 0 when no window is asked for, which turns the per-window record off.
    const auto window = static_cast<long long> (windowSeconds * rate);
    long long done = 0;
    for (int n = 0; done < total; ++n)
    {
        // The last block is cut to what remains, so both engines stop at exactly the same sample.
        const int length = static_cast<int> (std::min<long long> (sizes[n % 7], total - done));
        product->renderSamples (out.data(), nullptr, length, block);
        for (int i = 0; i < length; ++i, ++done)
        {
            // Both sides are divided by 0.9 to get back to the voice's level: a gap of 9e-6 at the
            // output counts as 1e-5 against the budget.
            const double expected = referenceSample (*reference, block) / 0.9;
            const double error = std::abs (out[static_cast<std::size_t> (i)] / 0.9 - expected);
            comparison.largest = std::max (comparison.largest, error);
            comparison.signal += expected * expected;
            comparison.count += 1.0;
            if (window > 0)
            {
                // With windows of 60 s, or 2880000 samples, sample 2879999 still belongs to window
                // 0 and the next one opens window 1.
                const auto index = static_cast<std::size_t> (done / window);
                // The sample count rises by one at a time, so the index is never more than one
                // past the end and a single push is enough.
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

// Indexed by filterMode, so the order must follow its values 0 to 3.
const char* const voicings[] = {"classic", "smooth", "dirty", "modern"};

TEST (VoiceAccuracy, EveryFactoryLineInEveryVoicingAtTheDefaultKnobs)
{
    const auto defaults = defaultBlock();
    double worst = 0.0;
    for (int slot = 0; slot < 8; ++slot)
        for (int mode = 0; mode < 4; ++mode)
            for (bool dirt : {false, true})
            {
                auto block = defaults;
                block.filterMode = mode;
                block.dirt = dirt;
                const auto c = compare (block, slot, 4.0);
                const auto name = slotLabel (slot) + " " + voicings[mode] + (dirt ? " dirt" : "");
                report (name, c);
                EXPECT_LE (c.largest, budget) << name;
                // Two silent outputs would match perfectly, so the line must also be heard for the
                // comparison to mean something.
                EXPECT_GT (c.rms(), 0.01) << name << " plays";
                worst = std::max (worst, c.largest);
            }
    std::printf ("largest error over the factory lines: %.3g\n", worst);
}

TEST (VoiceAccuracy, KnobsAtTheirExtremes)
{
    const auto defaults = defaultBlock();
    const struct
    {
        const char* name;
        std::function<void (BlockParameters&)> set;
    } knobSets[] = {
        {"all at 1",
         [] (BlockParameters& b) { b.cutoff = b.resonance = b.envMod = b.decay = b.accent = b.drive = 1.0f; }},
        {"all at 0",
         [] (BlockParameters& b) { b.cutoff = b.resonance = b.envMod = b.decay = b.accent = b.drive = 0.0f; }},
        {"cutoff 0 resonance 1",
         [] (BlockParameters& b)
         {
             b.cutoff = 0.0f;
             b.resonance = 1.0f;
         }},
        {"bright square",
         [] (BlockParameters& b)
         {
             b.wave = 1;
             b.cutoff = b.envMod = b.accent = 1.0f;
             b.resonance = 0.9f;
             b.tune = 12.0f;
         }},
        {"drive 1 with dirt",
         [] (BlockParameters& b)
         {
             b.drive = 1.0f;
             b.dirt = true;
         }},
    };
    for (const auto& knobs : knobSets)
        for (int mode = 0; mode < 4; ++mode)
            for (bool dirt : {false, true})
            {
                auto block = defaults;
                block.filterMode = mode;
                block.dirt = dirt;
                // Applied after the loop's own mode and dirt, so that a set can override them.
                knobs.set (block);
                // "drive 1 with dirt" turns the dirt on in both passes; skipping the pass where it
                // should be off keeps the same case from running twice.
                if (block.dirt != dirt)
                    continue; // the set chooses the dirt itself
                const auto c = compare (block, 0, 4.0);
                const std::string name = std::string (knobs.name) + " " + voicings[mode] + (block.dirt ? " dirt" : "");
                report (name, c);
                EXPECT_LE (c.largest, budget) << name;
            }
}

TEST (VoiceAccuracy, TenMinutesOfPlayingDoNotAddUpAnError)
{
    auto block = defaultBlock();
    const auto c = compare (block, 0, 600.0, 60.0);
    report ("A01 classic, ten minutes", c);
    for (std::size_t minute = 0; minute < c.largestPerWindow.size(); ++minute)
        std::printf ("  minute %zu: largest %.3g\n", minute + 1, c.largestPerWindow[minute]);
    // Must stop the test on failure: the halves below take iterators five windows in, which needs
    // the full ten (600 s / 60 s).
    ASSERT_EQ (c.largestPerWindow.size(), 10u);
    EXPECT_LE (c.largest, budget);
    const double firstHalf = *std::max_element (c.largestPerWindow.begin(), c.largestPerWindow.begin() + 5);
    const double secondHalf = *std::max_element (c.largestPerWindow.begin() + 5, c.largestPerWindow.end());
    // Compares minutes 6 to 10 with minutes 1 to 5. The factor 2 leaves room for chance peaks: if
    // the first half peaks at 2e-6, the second may reach 4e-6, while a steadily growing error
    // would exceed it.
    EXPECT_LE (secondHalf, 2.0 * firstHalf) << "the error grows with time";
}
} // namespace
