#include "engine/Engine.h"
#include "patterns/FactoryBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace blorva;

namespace
{
constexpr int blockLength = 256;
constexpr int numBlocks = 120; // about 0.6 s at 48 kHz: several steps of the preview

// The preview of the first factory line, block by block; `change` may alter a block's parameters.
template <typename Change>
std::vector<float> renderPreview (Change&& change)
{
    Engine engine;
    engine.prepare (48000.0);
    engine.takeBank (1, makeFactoryBank());
    std::vector<float> out ((std::size_t) (blockLength * numBlocks));
    for (int b = 0; b < numBlocks; ++b)
    {
        EngineBlock block;
        block.preview = b == 0 ? PreviewCommand::start : PreviewCommand::none;
        block.parameters[cutoffParameter] = 0.2f + 0.005f * (float)b; // the smoothing never rests
        change (block.parameters, b);
        engine.renderBlock (block, AudioOutput{out.data() + b * blockLength, nullptr, blockLength});
    }
    return out;
}

bool allFinite (const std::vector<float>& samples)
{
    for (const float sample : samples)
        if (! std::isfinite (sample))
            return false;
    return true;
}

float peakOf (const std::vector<float>& samples, std::size_t from)
{
    float peak = 0.0f;
    for (auto i = from; i < samples.size(); ++i)
        peak = std::max (peak, std::abs (samples[i]));
    return peak;
}
} // namespace

// A host may send any float. A value that is not a number, or infinite, keeps the parameter at the value
// it had: the output is, bit for bit, that of the same blocks without it, for every parameter.
TEST (NonFiniteParameters, KeepTheLastValueOfEveryParameter)
{
    const auto inBadBlocks = [] (int b) { return b >= 20 && b < 40; };
    for (std::size_t index = 0; index < parameterTable.size(); ++index)
    {
        float held = 0.0f;
        const auto expected = renderPreview (
            [&] (RawParameterValues& raw, int b)
            {
                if (inBadBlocks (b))
                    raw[index] = held;
                held = raw[index];
            });
        ASSERT_GT (peakOf (expected, 0), 0.1f);
        for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()})
        {
            SCOPED_TRACE (testing::Message() << parameterTable[index].id << " = " << bad);
            const auto rendered = renderPreview (
                [&] (RawParameterValues& raw, int b)
                {
                    if (inBadBlocks (b))
                        raw[index] = bad;
                });
            EXPECT_EQ (std::memcmp (rendered.data(), expected.data(), rendered.size() * sizeof (float)), 0);
        }
    }
}

// Finite values far out of range would overflow the knob smoothing into infinities and then into values
// that are not numbers, which it never forgets; the line plays on once the knob is back.
TEST (NonFiniteParameters, ValuesFarOutOfRangeLeaveTheLinePlaying)
{
    for (const auto knob : {cutoffParameter, resonanceParameter, envmodParameter, decayParameter, accentParameter,
                            driveParameter, volumeParameter})
    {
        SCOPED_TRACE (parameterTable[knob].id);
        const auto rendered = renderPreview (
            [knob] (RawParameterValues& raw, int b)
            {
                if (b >= 20 && b < 24)
                    raw[knob] = b % 2 == 0 ? 3.0e38f : -3.0e38f;
            });
        EXPECT_TRUE (allFinite (rendered));
        const auto expected = renderPreview ([] (RawParameterValues&, int) {});
        const auto tail = (std::size_t) (60 * blockLength);
        EXPECT_GT (peakOf (rendered, tail), 0.5f * peakOf (expected, tail)) << "the line plays again";
    }
}
