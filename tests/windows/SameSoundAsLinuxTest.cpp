#include "CrossRender.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

// The Windows build plays the same input as the Linux build, which the Windows.LinuxReferenceRendering
// test has rendered just before; both come from the same sources, so their samples must be the same.
namespace
{
juce::File linuxReferenceFolder()
{
    if (auto* overridePath = std::getenv ("BLORVA_LINUX_REFERENCE_DIR"))
        return juce::File (overridePath);
    return juce::File (BLORVA_LINUX_REFERENCE_DIR);
}

struct Difference
{
    float largest = 0.0f;
    double signalRms = 0.0;
    double differenceRms = 0.0;
    int differingSamples = 0;
};

Difference compare (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    Difference d;
    double signal = 0.0, difference = 0.0;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
        {
            const float x = a.getSample (channel, i), y = b.getSample (channel, i);
            const float delta = std::abs (x - y);
            d.largest = juce::jmax (d.largest, delta);
            d.differingSamples += x != y ? 1 : 0;
            signal += (double)x * x;
            difference += (double)delta * delta;
        }
    const double count = juce::jmax (1, a.getNumChannels() * a.getNumSamples());
    d.signalRms = std::sqrt (signal / count);
    d.differenceRms = std::sqrt (difference / count);
    return d;
}

class SameSoundAsLinux : public testing::TestWithParam<size_t>
{
};

TEST_P (SameSoundAsLinux, RendersTheSameInputAlike)
{
    const auto& scenario = CrossRender::scenarios()[GetParam()];
    const auto referenceFile = linuxReferenceFolder().getChildFile (juce::String (scenario.name) + ".wav");
    const auto linuxOutput = CrossRender::readWav (referenceFile);
    ASSERT_EQ (linuxOutput.getNumChannels(), 2) << "no Linux rendering at " << referenceFile.getFullPathName();

    auto hosted = HostedPlugin::load (CrossRender::sampleRate, CrossRender::maximumBlockSize);
    ASSERT_NE (hosted.instance, nullptr);
    const auto windowsOutput = CrossRender::render (*hosted.instance, scenario);
    ASSERT_EQ (windowsOutput.getNumSamples(), linuxOutput.getNumSamples());
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < windowsOutput.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (windowsOutput.getSample (channel, i))) << channel << ", " << i;

    const auto d = compare (windowsOutput, linuxOutput);
    const double samples = 2.0 * windowsOutput.getNumSamples();
    const auto relative = d.differenceRms > 0.0
                              ? juce::String (20.0 * std::log10 (d.differenceRms / d.signalRms), 1) + " dB"
                              : juce::String ("nothing");
    std::cout << scenario.name << ": largest difference " << d.largest << ", differing samples " << d.differingSamples
              << " of " << samples << ", difference against the signal " << relative << "\n";
    // The voice's tanh, tan and cutoff exp2 are its own plain float arithmetic, so both builds compute the
    // same bits. The C runtimes' exp (the per-rate coefficients) and exp2 (the pitch) still could round
    // differently in the last bit for some inputs; for these performances they agree.
    EXPECT_EQ (d.differingSamples, 0) << "largest difference " << d.largest;

    const float linuxPeak = linuxOutput.getMagnitude (0, linuxOutput.getNumSamples());
    const float windowsPeak = windowsOutput.getMagnitude (0, windowsOutput.getNumSamples());
    if (linuxPeak == 0.0f)
    {
        EXPECT_EQ (windowsPeak, 0.0f);
        GTEST_SKIP() << "the Linux build renders silence too: no sound to check yet";
    }
    EXPECT_GT (windowsPeak, 0.01f) << "notes in, no sound out";
    // Both channels carry the one voice.
    for (int i = 0; i < windowsOutput.getNumSamples(); ++i)
        ASSERT_EQ (windowsOutput.getSample (0, i), windowsOutput.getSample (1, i)) << i;
    // Every note has ended well before the end: the voice falls silent again.
    const int tail = (int)(0.05 * CrossRender::sampleRate);
    EXPECT_LT (windowsOutput.getMagnitude (0, windowsOutput.getNumSamples() - tail, tail), 0.01f * windowsPeak);
}

INSTANTIATE_TEST_SUITE_P (
    Scenarios, SameSoundAsLinux, testing::Range<size_t> (0, CrossRender::scenarios().size()),
    [] (const testing::TestParamInfo<size_t>& paramInfo) {
        return juce::String (CrossRender::scenarios()[paramInfo.param].name).replaceCharacter ('-', '_').toStdString();
    });

TEST (StateFromLinux, RestoresIntoTheWindowsBuildUnchanged)
{
    juce::MemoryBlock linuxState;
    const auto file = linuxReferenceFolder().getChildFile (CrossRender::stateFileName);
    ASSERT_TRUE (file.loadFileAsData (linuxState)) << file.getFullPathName();
    ASSERT_GT (linuxState.getSize(), 0u);

    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    juce::MemoryBlock fresh;
    hosted.instance->getStateInformation (fresh);
    EXPECT_NE (fresh, linuxState) << "the Linux state should differ from a new instance's";

    hosted.instance->setStateInformation (linuxState.getData(), (int)linuxState.getSize());
    juce::MemoryBlock restored;
    hosted.instance->getStateInformation (restored);
    EXPECT_EQ (restored, linuxState);
}
} // namespace
