#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

using namespace blorva;

using namespace StateTestSupport;

// A careless host: one thread plays blocks of changing sizes while another restores and saves states, sets
// parameters to values that are not numbers, infinities and denormals, and prepares the processor at
// other rates (between blocks, holding the lock a host holds while it stops its audio). Bounded by counts,
// not by time. Every sample stays a number, and once the host behaves the line plays again. Also run in
// the ThreadSanitizer build.
TEST (StateConcurrency, AStressHostNeverGetsANumberThatIsNotOne)
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor, source;
    source.setParameterValue ("volume", 0.95f);
    const auto state = saveState (source);
    processor.prepareToPlay (48000.0, 1024);
    processor.startPreview();

    std::mutex suspended; // held by the audio thread around a block, by the host to prepare
    std::atomic<bool> stop{false};
    std::atomic<int> badSamples{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 1024);
            const int sizes[] = {1, 37, 512, 64, 1024, 200};
            for (int b = 0; b < 4000 && ! stop.load(); ++b)
            {
                juce::MidiBuffer midi;
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 7 + (b % 2) * 67, b % 128), 0);
                if (b % 7 == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 36 + b % 24, (juce::uint8)100), 0);
                buffer.setSize (2, sizes[b % 6], false, false, true);
                const std::lock_guard<std::mutex> block (suspended);
                processor.processBlock (buffer, midi);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        if (! std::isfinite (buffer.getSample (ch, i)))
                            badSamples.fetch_add (1);
            }
        });

    const float hostile[] = {std::numeric_limits<float>::quiet_NaN(),   std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),   std::numeric_limits<float>::denorm_min(),
                             -std::numeric_limits<float>::denorm_min(), 0.5f};
    const double rates[] = {44100.0, 96000.0, 8000.0, 48000.0, 192000.0};
    auto& parameters = processor.getParameters();
    for (int round = 0; round < 300; ++round)
    {
        for (int p = 0; p < parameters.size(); ++p)
            parameters[p]->setValueNotifyingHost (hostile[(round + p) % 6]);
        if (round % 3 == 0)
            restoreState (processor, state);
        if (round % 5 == 0)
            saveState (processor);
        processor.applyPendingControllers();
        if (round % 10 == 0)
        {
            const std::lock_guard<std::mutex> preparing (suspended);
            processor.prepareToPlay (rates[(round / 10) % 5], 64 << (round % 5));
        }
    }
    stop.store (true);
    audio.join();
    EXPECT_EQ (badSamples.load(), 0);

    restoreState (processor, state);
    processor.applyPendingControllers();
    processor.prepareToPlay (48000.0, 512);
    processor.startPreview();
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    float peak = 0.0f;
    for (int b = 0; b < 100; ++b)
    {
        processor.processBlock (buffer, midi);
        peak = std::max (peak, buffer.getMagnitude (0, 0, 512));
    }
    EXPECT_GT (peak, 0.1f) << "the line plays again";
    EXPECT_FLOAT_EQ (processor.getParameterValue ("volume"), 0.95f);
}
