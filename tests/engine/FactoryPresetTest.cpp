#include "Fft.h"

#include "engine/Engine.h"
#include "engine/FactoryPresets.h"
#include "patterns/FactoryBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace blorva;

// The factory sounds as a producer meets them: each plays the first factory line cleanly at a sensible level,
// and no two of them are the same sound under two names. BLORVA_PRINT_PRESETS=1 prints each one's figures.
namespace
{
constexpr int frameLength = 2048;   // about 43 ms at 48 kHz
constexpr int numBands = 30;        // third octaves from 31.5 Hz to 16 kHz
constexpr double bandFloorDb = -50; // below the frame's own level; quieter cells count as silence

struct Measured
{
    float peak = 0.0f;
    double rmsDb = 0.0;
    double centroidHz = 0.0;                          // magnitude-weighted, over the whole render
    std::vector<std::array<double, numBands>> frames; // band levels in dB relative to the render's mean power
};

Measured measure (const std::vector<float>& samples, double rate)
{
    Measured m;
    double sumOfSquares = 0.0;
    for (const auto s : samples)
    {
        m.peak = std::max (m.peak, std::abs (s));
        sumOfSquares += (double)s * s;
    }
    const auto meanPower = sumOfSquares / (double)samples.size();
    m.rmsDb = 10.0 * std::log10 (meanPower);

    std::vector<double> magnitudes (frameLength / 2, 0.0);
    for (std::size_t start = 0; start + frameLength <= samples.size(); start += frameLength)
    {
        std::vector<std::complex<double>> bins (frameLength);
        for (int i = 0; i < frameLength; ++i)
            bins[(std::size_t)i] =
                samples[start + (std::size_t)i] * (0.5 - 0.5 * std::cos (2.0 * M_PI * i / frameLength));
        fft (bins);

        std::array<double, numBands> bands{};
        for (std::size_t k = 1; k < frameLength / 2; ++k)
        {
            const auto power = std::norm (bins[k]);
            magnitudes[k] += std::sqrt (power);
            const auto hz = (double)k * rate / frameLength;
            const auto band = (int)std::floor (3.0 * std::log2 (hz / 31.5) + 0.5);
            if (band >= 0 && band < numBands)
                bands[(std::size_t)band] += power;
        }
        for (auto& band : bands)
            band = std::max (bandFloorDb, 10.0 * std::log10 (band / (meanPower * frameLength * frameLength) + 1e-30));
        m.frames.push_back (bands);
    }

    double weighted = 0.0, total = 0.0;
    for (std::size_t k = 1; k < magnitudes.size(); ++k)
    {
        weighted += magnitudes[k] * (double)k * rate / frameLength;
        total += magnitudes[k];
    }
    m.centroidHz = weighted / total;
    return m;
}

// How far apart two renders of the same line sound: the mean difference of their band levels, frame by
// frame, over the cells where either is above silence. Levels are relative to each render's own loudness, so
// a copy at another volume is as near as a copy.
double distanceDb (const Measured& a, const Measured& b)
{
    double sum = 0.0;
    int cells = 0;
    for (std::size_t f = 0; f < std::min (a.frames.size(), b.frames.size()); ++f)
        for (std::size_t band = 0; band < (std::size_t)numBands; ++band)
        {
            const auto x = a.frames[f][band], y = b.frames[f][band];
            if (x > bandFloorDb || y > bandFloorDb)
            {
                sum += std::abs (x - y);
                ++cells;
            }
        }
    return cells > 0 ? sum / cells : 0.0;
}

// The first factory line, four bars at the default tempo, as `blorva1 render --pattern A01` plays it: the
// preview of a fresh instance at 48 kHz, with the sound's values and every other parameter at its default.
constexpr double rate = 48000.0;

std::vector<float> renderFirstLine (const SoundValues& values)
{
    static const auto bank = makeFactoryBank();
    Engine engine;
    engine.prepare (rate);
    EngineBlock block;
    applySoundValues (block.parameters, values);
    block.preview = PreviewCommand::start;

    const auto bpm = (double)parameterInfo (bpmParameter).defaultValue;
    const auto total = (std::size_t)std::llround (16.0 * 60.0 / bpm * rate);
    std::vector<float> out (total);
    for (std::size_t done = 0; done < total; done += 512)
    {
        if (engine.wantsBank (1))
            engine.takeBank (1, bank);
        const auto length = (int)std::min<std::size_t> (512, total - done);
        engine.renderBlock (block, AudioOutput{out.data() + done, nullptr, length});
        block.preview = PreviewCommand::none;
    }
    return out;
}

TEST (FactoryPresets, AreNamedOnceWithLegalValues)
{
    EXPECT_GE (numFactoryPresets, 16);
    std::set<std::string> names;
    for (const auto& preset : factoryPresets())
    {
        EXPECT_TRUE (names.insert (toSoundPreset (preset).name).second) << preset.name;
        EXPECT_EQ (findFactoryPreset (preset.name), &preset);
        EXPECT_NE (std::string (preset.category), "");
        EXPECT_NE (std::string (preset.description), "");
        EXPECT_EQ (legalSoundValues (preset.values), preset.values) << preset.name;
    }
}

TEST (FactoryPresets, EachPlaysTheFirstLineUnclippedAndNoTwoSoundAlike)
{
    std::vector<Measured> measured;
    for (const auto& preset : factoryPresets())
    {
        measured.push_back (measure (renderFirstLine (preset.values), rate));
        const auto& m = measured.back();
        const auto peakDb = 20.0 * std::log10 (m.peak);
        EXPECT_LT (m.peak, 1.0f) << preset.name;
        EXPECT_GE (peakDb, -18.0) << preset.name;
        EXPECT_LE (peakDb, -3.0) << preset.name;
        if (std::getenv ("BLORVA_PRINT_PRESETS") != nullptr)
            std::printf ("%-16s | %-5s | peak %6.1f dBFS | rms %6.1f dBFS | centroid %5.0f Hz\n", preset.name,
                         preset.category, peakDb, m.rmsDb, m.centroidHz);
    }

    const auto& presets = factoryPresets();
    double nearest = 1e9;
    std::string nearestPair;
    for (std::size_t a = 0; a < measured.size(); ++a)
        for (std::size_t b = a + 1; b < measured.size(); ++b)
        {
            const auto distance = distanceDb (measured[a], measured[b]);
            EXPECT_GE (distance, 3.0) << presets[a].name << " and " << presets[b].name << " sound alike";
            if (std::getenv ("BLORVA_PRINT_PRESETS") != nullptr && distance < 4.0)
                std::printf ("  %s and %s: %.2f dB apart\n", presets[a].name, presets[b].name, distance);
            if (distance < nearest)
            {
                nearest = distance;
                nearestPair = std::string (presets[a].name) + " and " + presets[b].name;
            }
        }
    if (std::getenv ("BLORVA_PRINT_PRESETS") != nullptr)
        std::printf ("nearest pair: %s, %.2f dB apart\n", nearestPair.c_str(), nearest);
}

TEST (FactoryPresets, TheDistanceSeesAVolumeCopyAsTheSameSoundAndAnotherWaveAsAnother)
{
    auto values = factoryPresets()[0].values;
    const auto original = measure (renderFirstLine (values), rate);
    values[(std::size_t)soundParameterPosition (ParameterIds::volume)] *= 0.7f;
    const auto quieter = measure (renderFirstLine (values), rate);
    values[(std::size_t)soundParameterPosition (ParameterIds::wave)] = 1.0f;
    const auto square = measure (renderFirstLine (values), rate);
    EXPECT_LT (distanceDb (original, quieter), 0.5);
    EXPECT_GT (distanceDb (original, square), 3.0);
}
} // namespace
