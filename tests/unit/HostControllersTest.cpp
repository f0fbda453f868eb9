/*
 * Checks the path of a host's controller move: a parameter value from 0 to 1 becomes a MIDI
 * message, which the next processed block hands to the engine. The first tests call the conversion
 * directly, for values within the range, beyond it and not finite. The later ones build a
 * processor as a VST3, which adds the controller parameters after the knobs, and move them before
 * or during playing.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using namespace blorva;

// The MIDI a VST3 host's move of a controller parameter stands for, and the parameters themselves.
namespace
{
TEST (HostControllerMessages, EveryValueAHostSendsComesBackAsItsNumber)
{
    for (const int number : {0, 1, 74, 120, 123, 127, HostControllers::channelPressure})
        for (int k = 0; k <= 127; ++k)
        {
            // The division is rounded to a float, so the product with 127 can land just under k.
            // The conversion has to round to the nearest number, as cutting off would then lose a
            // step.
            const auto message = HostControllers::messageFor (number, (float)(k / 127.0));
            // Must stop the test here, since the lines below dereference the message.
            ASSERT_TRUE (message.has_value());
            EXPECT_EQ (message->getChannel(), 1);
            if (number == HostControllers::channelPressure)
            {
                ASSERT_TRUE (message->isChannelPressure());
                EXPECT_EQ (message->getChannelPressureValue(), k);
            }
            else
            {
                ASSERT_TRUE (message->isController());
                EXPECT_EQ (message->getControllerNumber(), number);
                EXPECT_EQ (message->getControllerValue(), k) << "controller " << number;
            }
        }
    // Pitch bend has 14 bits, so all 16384 positions are tried. ASSERT ends the test at the first
    // wrong one instead of reporting thousands.
    for (int k = 0; k <= 16383; ++k)
    {
        const auto message = HostControllers::messageFor (HostControllers::pitchBend, (float)(k / 16383.0));
        ASSERT_TRUE (message.has_value() && message->isPitchWheel());
        ASSERT_EQ (message->getPitchWheelValue(), k);
    }
}

TEST (HostControllerMessages, ValuesOutsideTheRangeClampAndNonNumbersGiveNothing)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Infinities are refused like NaN, not clamped, whereas a finite 1.5 clamps to 127.
    for (const float value : {nan, inf, -inf})
        for (const int number : {74, HostControllers::channelPressure, HostControllers::pitchBend})
            EXPECT_FALSE (HostControllers::messageFor (number, value).has_value()) << number << " at " << value;
    EXPECT_EQ (HostControllers::messageFor (74, 1.5f)->getControllerValue(), 127);
    EXPECT_EQ (HostControllers::messageFor (74, -0.5f)->getControllerValue(), 0);
    EXPECT_EQ (HostControllers::messageFor (HostControllers::pitchBend, 2.0f)->getPitchWheelValue(), 16383);
    // The count is one past the last valid number, so it gives no message even with a good value.
    EXPECT_FALSE (HostControllers::messageFor (HostControllers::count, 0.5f).has_value());
}

// JUCE's processor constructor reads this setting, so the object has to be alive while the
// processor is built. Its destructor puts the type back, or processors built later would count as
// VST3s too.
struct AsVst3
{
    AsVst3() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3); }
    ~AsVst3() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }
};

// Returns null when no parameter has the id; parameters without an id are skipped.
juce::AudioProcessorParameter* parameterWithId (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
            withId && withId->paramID == id)
            return parameter;
    return nullptr;
}

// Only the VST3 has them, after the knobs; moving them changes no saved state, and a move reaches the
// engine as the MIDI it stands for in the next block.
TEST (HostControllerParameters, TheVst3sFollowTheKnobsStayOutOfTheStateAndReachTheEngine)
{
    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<BLORVA1AudioProcessor> vst3;
    {
        AsVst3 type;
        vst3 = std::make_unique<BLORVA1AudioProcessor>();
    }
    // Built after the scope above has closed, so it has the knobs alone and serves as the
    // reference.
    BLORVA1AudioProcessor plain;
    ASSERT_EQ (plain.getParameters().size(), numParameters);
    ASSERT_EQ (vst3->getParameters().size(), numParameters + HostControllers::count);
    for (int i = numParameters; i < vst3->getParameters().size(); ++i)
        EXPECT_FALSE (vst3->getParameters()[i]->isAutomatable()) << i;

    auto* bend = parameterWithId (*vst3, "midiPitchBend");
    auto* cc74 = parameterWithId (*vst3, "midiCC74");
    ASSERT_NE (bend, nullptr);
    ASSERT_NE (cc74, nullptr);
    bend->setValue (1.0f);
    cc74->setValue (0.25f);
    juce::MemoryBlock vst3State, plainState;
    vst3->getStateInformation (vst3State);
    plain.getStateInformation (plainState);
    // Equal although bend and controller 74 were moved in one of them, so neither their values nor
    // their presence gets into the state.
    EXPECT_EQ (vst3State, plainState);

    vst3->prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    vst3->processBlock (buffer, midi);
    // A value of 1 is wheel position 16383, which is 8191 steps above the centre at 8192. Full
    // bend up therefore ends just short of 2, at about 1.99976.
    EXPECT_NEAR (vst3->getEngineState().pitchBend, 2.0f * 8191.0f / 8192.0f, 1e-5f);
}

// A host moves the controller parameters on its own thread while blocks play (values that are not
// numbers among them): every sample stays a number, and the last bend reaches the engine. Also run in the
// ThreadSanitizer build.
TEST (StateConcurrency, Vst3ControllerMovesFromAnotherThreadWhileBlocksPlay)
{
    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<BLORVA1AudioProcessor> processor;
    {
        AsVst3 type;
        processor = std::make_unique<BLORVA1AudioProcessor>();
    }
    processor->prepareToPlay (48000.0, 256);
    std::atomic<bool> done{false};
    std::atomic<int> badSamples{0};
    // The blocks run on this second thread while the test's own thread plays the host.
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            for (int b = 0; b < 2000; ++b)
            {
                juce::MidiBuffer midi;
                // A note every fifth block keeps sound going; the numbers run from 36 to 59.
                if (b % 5 == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 36 + b % 24, (juce::uint8)100), 0);
                processor->processBlock (buffer, midi);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        if (! std::isfinite (buffer.getSample (ch, i)))
                            badSamples.fetch_add (1);
            }
            done.store (true);
        });
    const float values[] = {
        0.0f,          1.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f, std::numeric_limits<float>::infinity(),
        64.0f / 127.0f};
    const auto& parameters = processor->getParameters();
    for (int round = 0; ! done.load(); ++round)
        for (int p = numParameters; p < parameters.size(); ++p)
            parameters[p]->setValueNotifyingHost (values[(round + p) % 6]);
    // From here on a single thread uses the processor, so the final block below cannot overlap
    // another.
    audio.join();
    EXPECT_EQ (badSamples.load(), 0);

    parameterWithId (*processor, "midiPitchBend")->setValueNotifyingHost (0.0f);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);
    // A value of 0 is wheel position 0, a full 8192 steps below the centre, so the bend down
    // reaches -2 exactly.
    EXPECT_NEAR (processor->getEngineState().pitchBend, -2.0f, 1e-5f);
}
} // namespace
