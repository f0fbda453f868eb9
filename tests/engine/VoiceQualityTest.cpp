#include "AliasingMeasure.h"

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "voice/OutputStage.h"
#include "voice/OversampledVoice.h"
#include "voice/VoiceControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

using namespace blorva;

// The high quality: what it removes of the aliasing measured against the ideal (the voice at eight times
// the rate), that it is the same instrument below 5 kHz, that switching while playing does not click,
// and that a poisoned voice is caught at it as at the normal one.
namespace
{
using aliasing::HeldNote;
using aliasing::Rendering;

TEST (VoiceQuality, HighQualityComesWithinReachOfTheIdeal)
{
    struct Measured
    {
        HeldNote note;
        double normal, high, ideal;
    };
    std::vector<Measured> rows;
    for (int mode = 0; mode < 4; ++mode)
        for (bool dirt : {false, true})
            for (float drive : {0.0f, 1.0f})
                for (float resonance : {0.0f, 0.9f})
                    for (int note : {36, 84})
                        rows.push_back ({{note, mode, drive, dirt, resonance, 48000.0}, 0, 0, 0});
    // at 44.1 kHz twice the rate leaves the hard drive the least room above the band, and the bright
    // voicings the most to fold back from the top notes
    for (int mode = 0; mode < 4; ++mode)
        for (bool dirt : {false, true})
            for (int note : {72, 84, 96})
                rows.push_back ({{note, mode, 1.0f, dirt, 0.0f, 44100.0}, 0, 0, 0});
    for (bool dirt : {false, true})
        rows.push_back ({{84, 0, 1.0f, dirt, 0.0f, 96000.0}, 0, 0, 0});

    for (auto& row : rows)
    {
        row.normal = aliasing::measure (row.note, Rendering::normal);
        row.high = aliasing::measure (row.note, Rendering::high);
        row.ideal = aliasing::measure (row.note, Rendering::ideal);
        std::printf ("%-58s normal %6.1f  high %6.1f  ideal %6.1f dB\n", row.note.describe().c_str(), row.normal,
                     row.high, row.ideal);
        SCOPED_TRACE (row.note.describe());
        EXPECT_LE (row.high, row.ideal + 3.0);
        EXPECT_LE (row.high, row.normal - (row.note.note == 84 ? 10.0 : 5.0));
        if (row.note.note == 84 && row.note.drive == 1.0f && row.note.dirt && row.note.resonance == 0.0f &&
            row.note.sampleRate == 48000.0)
        {
            EXPECT_LE (row.high, -40.0) << "C6, drive 1 and dirt: -23 dB at the normal";
        }
    }
}

// The factory sound (the knobs' defaults) and a bright, resonant, driven one, held at the notes bass lines
// live on: each harmonic below 5 kHz within 60 dB of the loudest keeps its level, to 0.5 dB for the factory
// sound. The bright one's input saturator, antialiased, averages over half a fast sample inside the
// feedback loop, which moves its resonance a little: up to 1.25 dB near 4 kHz, 37 dB below the loudest.
TEST (VoiceQuality, HarmonicsBelowFiveKilohertzKeepTheirLevels)
{
    for (int mode = 0; mode < 4; ++mode)
        for (bool factory : {true, false})
            for (bool dirt : {false, true})
                for (int note : {24, 36, 48})
                {
                    HeldNote held{note, mode, factory ? 0.0f : 0.5f, dirt, 0.8f, 48000.0, factory};
                    SCOPED_TRACE (held.describe() + (factory ? " (factory sound)" : ""));
                    const double f0 = aliasing::fundamentalOf (note);
                    const auto normal = aliasing::harmonicLevels (aliasing::renderHeldNote (held, Rendering::normal),
                                                                  48000.0, f0, 5000.0);
                    const auto high = aliasing::harmonicLevels (aliasing::renderHeldNote (held, Rendering::high),
                                                                48000.0, f0, 5000.0);
                    ASSERT_EQ (normal.size(), high.size());
                    const double loudest = *std::max_element (normal.begin(), normal.end());
                    double largest = 0.0;
                    for (std::size_t k = 0; k < normal.size(); ++k)
                        if (normal[k] > loudest - 60.0)
                            largest = std::max (largest, std::abs (high[k] - normal[k]));
                    EXPECT_LE (largest, factory ? 0.5 : 1.5);
                }
}

constexpr double rate = 48000.0;

// A held note whose quality flips every so often at a block boundary; the largest step between two
// samples around the flips against the largest elsewhere.
struct SwitchSteps
{
    float atSwitches = 0.0f, elsewhere = 0.0f;
};

SwitchSteps switchWhilePlaying (const RawParameterValues& parameters, int note)
{
    Engine engine;
    engine.prepare (rate);
    EngineBlock block;
    block.parameters = parameters;
    constexpr int blockSize = 300;
    constexpr int blocksPerFlip = 23;
    std::vector<float> out (static_cast<std::size_t> (blockSize * blocksPerFlip * 12));
    const std::array<uint8_t, 3> on{0x90, static_cast<uint8_t> (note), 100};
    const std::array<MidiEvent, 1> start{{{on.data(), 3, 0}}};
    for (int b = 0; b * blockSize < static_cast<int> (out.size()); ++b)
    {
        block.settings[SettingId::quality] = (b / blocksPerFlip) % 2;
        const AudioOutput output{out.data() + b * blockSize, nullptr, blockSize};
        if (b == 0)
            engine.renderBlock (block, start, output);
        else
            engine.renderBlock (block, output);
    }
    SwitchSteps steps;
    const int settled = blockSize * blocksPerFlip / 2; // past the note's attack
    for (int i = settled; i < static_cast<int> (out.size()); ++i)
    {
        const float step = std::abs (out[(std::size_t)i] - out[(std::size_t)i - 1]);
        const int fromFlip = i % (blockSize * blocksPerFlip);
        auto& largest = fromFlip < 64 && i >= blockSize * blocksPerFlip ? steps.atSwitches : steps.elsewhere;
        largest = std::max (largest, step);
    }
    return steps;
}

TEST (VoiceQuality, SwitchingWhilePlayingDoesNotClick)
{
    for (int mode = 0; mode < 4; ++mode)
        for (int wave : {0, 1})
            for (bool dirt : {false, true})
                for (int note : {36, 60})
                {
                    auto parameters = defaultParameterValues();
                    parameters[filtermodeParameter] = static_cast<float> (mode);
                    parameters[waveParameter] = static_cast<float> (wave);
                    parameters[dirtParameter] = dirt ? 1.0f : 0.0f;
                    parameters[cutoffParameter] = 0.3f; // a dark sound, whose own steps are small
                    parameters[envmodParameter] = 0.0f;
                    SCOPED_TRACE (testing::Message()
                                  << "mode " << mode << ", wave " << wave << ", dirt " << dirt << ", note " << note);
                    const auto steps = switchWhilePlaying (parameters, note);
                    EXPECT_GT (steps.elsewhere, 0.0f);
                    EXPECT_LE (steps.atSwitches, steps.elsewhere);
                }
}

TEST (VoiceQuality, SafetyResetSilencesAPoisonedVoiceAndClearsTheDecimator)
{
    const auto coefficients = makeVoiceCoefficients (rate);
    const auto fast = makeOversampledVoiceCoefficients (rate, oversampling::factor);
    const VoiceKnobs knobs{0.5f, 0.7f, 0.5f, 0.4f, 0.6f, 0.3f};
    for (bool dirt : {false, true})
        for (float poison : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        {
            SCOPED_TRACE (testing::Message() << "dirt " << dirt << " poison " << poison);
            BlockParameters block;
            block.filterMode = dirt ? 2 : 0;
            block.dirt = dirt;
            VoiceState voice;
            voice.sampleRate = rate;
            OversampledVoiceState oversampled;
            startNote (voice, 45, true);
            std::array<float, 500> out{};
            renderOversampledVoiceRun (voice, oversampled, coefficients, fast, block, 0.0f, &knobs, 0, out.data(),
                                       (int)out.size());
            voice.stage3 = poison;

            renderOversampledVoiceRun (voice, oversampled, coefficients, fast, block, 0.0f, &knobs, 0, out.data(),
                                       (int)out.size());
            EXPECT_FALSE (voice.gate);
            EXPECT_EQ (out[0], 0.0f);
            for (float sample : out)
                ASSERT_TRUE (std::isfinite (sample));
            for (float held : oversampled.decimator.y)
                EXPECT_LT (std::abs (held), 1e-3f) << "what came before the reset does not ring on";

            startNote (voice, 45, false);
            renderOversampledVoiceRun (voice, oversampled, coefficients, fast, block, 0.0f, &knobs, 0, out.data(),
                                       (int)out.size());
            const float peak = *std::max_element (out.begin(), out.end(),
                                                  [] (float a, float b) { return std::abs (a) < std::abs (b); });
            EXPECT_GT (std::abs (peak), 0.05f) << "the next note plays";
        }
}

TEST (VoiceQuality, OfflineRenderingFollowsOrOverridesThePlayingQuality)
{
    const struct
    {
        int quality, renderQuality;
        bool realtime, offline; // high quality
    } cases[] = {
        {0, 0, false, false}, {1, 0, true, true}, {0, 2, false, true}, {1, 1, true, false},
        {0, 1, false, false}, {1, 2, true, true}, {7, -3, true, true}, // clamped: high, follows
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "quality " << c.quality << ", renderQuality " << c.renderQuality);
        Settings settings;
        settings[SettingId::quality] = c.quality;
        settings[SettingId::renderQuality] = c.renderQuality;
        EXPECT_EQ (highQualityVoice (settings, false), c.realtime);
        EXPECT_EQ (highQualityVoice (settings, true), c.offline);
    }
}
} // namespace
