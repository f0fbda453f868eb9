#include "SongHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace blorva;

// Triplet patterns and patterns of any length, as the song plays them: every step on its own sample, a
// pass that lasts its own length in chains and switches.
namespace
{
struct ExactTiming
{
    int bpm;
    int scale;
    int swingPercent;
    int rate = 48000;
};

// The first sample whose song position reaches step k of a looping pattern (length steps of the given
// timing), computed in whole numbers: the engine reads the song a thousandth of a sample ahead.
int64_t exactStart (const ExactTiming& c, PatternTiming timing, int length, int64_t k)
{
    // a step in 600ths of a beat, so that swing in whole percent and triplets stay whole
    const int64_t straight = c.scale == 0 ? 600 : (c.scale == 1 ? 300 : 150);
    const int64_t stepUnits = timing == PatternTiming::triplet ? straight * 2 / 3 : straight;
    const int64_t pass = k / length, inPass = k % length;
    const int64_t units =
        pass * length * stepUnits + (inPass / 2) * 2 * stepUnits + (inPass % 2) * 2 * c.swingPercent * stepUnits / 100;
    // samples = units / 600 beats * 60 / bpm * rate = units * rate / (10 bpm); first t with t >= that - 0.001
    const int64_t denominator = int64_t{c.bpm} * 10 * 1000;
    const int64_t numerator = units * c.rate * 1000 - int64_t{c.bpm} * 10;
    return (numerator + denominator - 1) / denominator;
}

TEST (PatternTiming, TripletStepsStartOnTheirExactSamples)
{
    const ExactTiming cases[] = {
        {120, 2, 50}, {120, 2, 60}, {133, 2, 50},        {133, 2, 67},        {90, 1, 75},
        {174, 1, 55}, {60, 0, 62},  {120, 2, 50, 44100}, {133, 1, 58, 96000}, {97, 2, 71, 44100},
    };
    for (const auto timing : {PatternTiming::triplet, PatternTiming::straight})
        for (const auto& c : cases)
            for (const int length : {12, 7})
            {
                SCOPED_TRACE (testing::Message() << (timing == PatternTiming::triplet ? "triplet" : "straight") << " "
                                                 << c.bpm << " BPM, scale " << c.scale << ", swing " << c.swingPercent
                                                 << ", " << c.rate << " Hz, " << length << " steps");
                SongHost host (c.rate);
                host.block.parameters[scaleParameter] = (float)c.scale;
                host.block.parameters[swingParameter] = (float)c.swingPercent;
                auto pattern = numberedSteps (length);
                pattern.timing = timing;
                host.store (0, pattern);
                const int steps = 2 * length + 3;
                const auto rendered =
                    host.play ({{(int)exactStart (c, timing, length, steps) + 1, 0.0, (double)c.bpm}}, 512);
                const auto starts = rendered.watcher.starts();
                ASSERT_EQ (starts.size(), (std::size_t)steps + 1);
                for (int k = 0; k <= steps; ++k)
                {
                    EXPECT_EQ (starts[(std::size_t)k].first, exactStart (c, timing, length, k)) << "step " << k;
                    EXPECT_EQ (starts[(std::size_t)k].second, 36 + k % length) << "step " << k;
                }
            }
}

// One pass of each entry: its own length times its own step.
TEST (PatternTiming, AChainOfMixedLengthsAndTimingsPlaysEachPassItsOwnLength)
{
    constexpr int sixteenth = 6000; // 120 BPM at 48 kHz
    constexpr int triplet = 4000;
    SongHost host;
    auto five = numberedSteps (5, 36);
    auto tripletSeven = numberedSteps (7, 60);
    tripletSeven.timing = PatternTiming::triplet;
    auto one = numberedSteps (1, 80);
    host.store (0, five);
    host.store (1, tripletSeven);
    host.store (2, one);
    host.setChain ("A01 A02 A03 A02");
    const int cycle = 5 * sixteenth + 7 * triplet + sixteenth + 7 * triplet;
    const auto starts = host.play ({{2 * cycle + 1, 0.0}}, 333).watcher.starts();

    std::vector<std::pair<int, int>> expected;
    for (int pass = 0, at = 0; pass < 2; ++pass)
    {
        for (int k = 0; k < 5; ++k, at += sixteenth)
            expected.emplace_back (at, 36 + k);
        for (int k = 0; k < 7; ++k, at += triplet)
            expected.emplace_back (at, 60 + k);
        expected.emplace_back (at, 80);
        at += sixteenth;
        for (int k = 0; k < 7; ++k, at += triplet)
            expected.emplace_back (at, 60 + k);
    }
    expected.emplace_back (2 * cycle, 36);
    EXPECT_EQ (starts, expected);
}

// Every length from 1 to 32 in song mode, as two chains of sixteen entries, straight and triplet by
// turns: each entry's pass starts where the one before it ended, on its own sample.
TEST (PatternTiming, EveryLengthPlaysItsPassInAChainFollowingTheHost)
{
    for (const int firstLength : {1, 17})
    {
        SCOPED_TRACE (testing::Message() << "lengths " << firstLength << " to " << firstLength + 15);
        SongHost host;
        std::vector<std::pair<int, int>> expected;
        int at = 0;
        for (int entry = 0; entry < 16; ++entry)
        {
            const int length = firstLength + entry;
            auto pattern = numberedSteps (length);
            pattern.timing = entry % 2 == 0 ? PatternTiming::straight : PatternTiming::triplet;
            host.store (entry, pattern);
            for (int k = 0; k < length; ++k, at += entry % 2 == 0 ? 6000 : 4000)
                expected.emplace_back (at, 36 + k);
        }
        expected.emplace_back (at, 36); // the chain comes round
        host.setChain ("A01 A02 A03 A04 A05 A06 A07 A08 A09 A10 A11 A12 A13 A14 A15 A16");
        EXPECT_EQ (host.play ({{at + 1, 0.0}}, 1024).watcher.starts(), expected);
    }
}

// A switch at the pattern's end waits for the end of a triplet pass or of an odd length, not of a bar.
TEST (PatternTiming, ASwitchWaitsForThePassOfATripletOrAnOddLength)
{
    struct SwitchCase
    {
        int length;
        PatternTiming timing;
        int passSamples;
    };
    const SwitchCase cases[] = {
        {12, PatternTiming::triplet, 12 * 4000},
        {5, PatternTiming::triplet, 5 * 4000},
        {7, PatternTiming::straight, 7 * 6000},
        {1, PatternTiming::straight, 6000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.length << (c.timing == PatternTiming::triplet ? " triplets" : " steps"));
        SongHost host;
        auto playing = numberedSteps (c.length, 36);
        playing.timing = c.timing;
        host.store (0, playing);
        host.store (1, numberedSteps (16, 60));
        const int asked = c.passSamples + c.passSamples / 2; // half way through the second pass
        host.midi.push_back ({asked, juce::MidiMessage::programChange (1, 1)});
        const auto starts = host.play ({{3 * c.passSamples + 1, 0.0}}, 256).watcher.starts();
        int firstOfNew = -1;
        for (const auto& [sample, note] : starts)
            if (note >= 60)
            {
                firstOfNew = sample;
                EXPECT_EQ (note, 60) << "the new slot starts on its step 1";
                break;
            }
        EXPECT_EQ (firstOfNew, 2 * c.passSamples);
    }
}
} // namespace
