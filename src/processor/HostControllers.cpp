/*
 * Carries controller moves from the host's parameters into a block's MIDI. A mapping object tells
 * the host which parameter stands for which controller, and the host then moves that parameter
 * through setValue. Each parameter holds its latest value and a flag until addMovesTo takes it,
 * has messageFor build the message and places it ahead of the block's own events. The shared
 * anyMove flag spares a block without moves the walk through all the parameters.
 */
#include "processor/HostControllers.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wnon-virtual-dtor", "-Wzero-as-null-pointer-constant",
                                     "-Wold-style-cast", "-Wextra-semi", "-Wsign-conversion", "-Wconversion",
                                     "-Wpedantic")
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <cmath>

namespace blorva
{
namespace
{
// Both the parameter's own ID and the hash in parameterIdOf come from this text. If the two
// differed, the mapping would name a parameter the host does not know.
juce::String parameterIdText (int number)
{
    if (number == HostControllers::channelPressure)
        return "midiChannelPressure";
    if (number == HostControllers::pitchBend)
        return "midiPitchBend";
    return "midiCC" + juce::String (number);
}

juce::String parameterName (int number)
{
    if (number == HostControllers::channelPressure)
        return "MIDI Channel Pressure";
    if (number == HostControllers::pitchBend)
        return "MIDI Pitch Bend";
    return "MIDI CC " + juce::String (number);
}

// Pitch bend has 14 bits, the other controllers 7.
int highestMidiValue (int number) { return number == HostControllers::pitchBend ? 16383 : 127; }

// Each controller number maps to its parameter on every channel. Made afresh for each question, so that
// it outlives nothing it depends on.
class Mapping final : public Steinberg::Vst::IMidiMapping
{
public:
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** object) override
    {
        using Steinberg::FUnknownPrivate::iidEqual;
        if (iidEqual (interfaceId, Steinberg::FUnknown_iid) || iidEqual (interfaceId, Steinberg::Vst::IMidiMapping_iid))
        {
            // The caller receives a reference of its own and has to release it.
            addRef();
            *object = this;
            return Steinberg::kResultOk;
        }
        *object = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    // The count starts at 1 for whoever created the object, so the last release deletes it and no
    // member may be touched afterwards, hence the local copy.
    Steinberg::uint32 PLUGIN_API release() override
    {
        const auto left = --references;
        if (left == 0)
            delete this;
        return left;
    }

    Steinberg::tresult PLUGIN_API getMidiControllerAssignment (Steinberg::int32 bus, Steinberg::int16 channel,
                                                               Steinberg::Vst::CtrlNumber number,
                                                               Steinberg::Vst::ParamID& id) override
    {
        // The channel is only checked for range and never enters the ID. On a refusal id is left
        // untouched.
        if (bus != 0 || channel < 0 || channel >= 16 || number < 0 || number >= HostControllers::count)
            return Steinberg::kResultFalse;
        id = HostControllers::parameterIdOf (number);
        return Steinberg::kResultTrue;
    }

private:
    std::atomic<Steinberg::uint32> references{1};
};
} // namespace

// Controller numbers from the host are used unconverted as indices and in the ID text, so the
// build stops if the SDK numbers them differently.
static_assert (HostControllers::count == Steinberg::Vst::kCountCtrlNumber);
static_assert (HostControllers::channelPressure == Steinberg::Vst::kAfterTouch);
static_assert (HostControllers::pitchBend == Steinberg::Vst::kPitchBend);

namespace
{
// Never a value a host sends for a 7- or 14-bit number (k/127, k/16383), and still in 0..1.
float shownOnceTaken (float value) { return std::nextafter (value, value < 0.5f ? 1.0f : 0.0f); }
} // namespace

// A mailbox for one controller, written by setValue and emptied by take. It holds a single value,
// so of several moves between two blocks only the last arrives.
class HostControllers::Parameter final : public juce::AudioProcessorParameterWithID
{
public:
    // The starting value is already a float step off the default, so that a first move to exactly
    // the default is not dropped as unchanged. The moved flag starts false, so nothing is sent
    // before the host moves something.
    Parameter (int controllerNumber, std::atomic<bool>& anyMoveFlag) :
        juce::AudioProcessorParameterWithID ({parameterIdText (controllerNumber), 1}, parameterName (controllerNumber)),
        number (controllerNumber), anyMove (anyMoveFlag), value (shownOnceTaken (getDefaultValue()))
    {
    }

    float getValue() const override { return value.load(); }
    void setValue (float newValue) override
    {
        // The value goes in before the flags, and the reader clears the flags before it loads the
        // value. A move that lands in between therefore leaves its flags set for the next block
        // instead of being lost.
        value.store (newValue);
        moved.store (true);
        anyMove.store (true);
    }
    // Pitch bend rests in the middle: 0.5 of 16383 rounds to 8192, the MIDI centre.
    float getDefaultValue() const override { return number == pitchBend ? 0.5f : 0.0f; }
    int getNumSteps() const override { return highestMidiValue (number) + 1; }
    bool isDiscrete() const override { return true; }
    bool isAutomatable() const override { return false; }
    juce::String getText (float normalised, int) const override
    {
        // The clamp does not stop a NaN, which must not reach the rounding.
        const float shown = std::isfinite (normalised) ? juce::jlimit (0.0f, 1.0f, normalised) : 0.0f;
        return juce::String (juce::roundToInt (shown * (float)highestMidiValue (number)));
    }
    float getValueForText (const juce::String& text) const override
    {
        // Text without a leading number reads as 0, and numbers beyond the controller's range end
        // at 0 or 1.
        return juce::jlimit (0.0f, 1.0f, (float)text.getIntValue() / (float)highestMidiValue (number));
    }

    // The value of a move not yet taken. What the parameter then shows moves by the least step a float
    // has: the wrapper drops a value equal to the one shown, and a controller sent twice at one value
    // must still arrive twice (all notes off, or a knob turned back by hand in between).
    std::optional<float> take() noexcept
    {
        if (! moved.exchange (false))
            return std::nullopt;
        float taken = value.load();
        // Replaces the value only if it is still the one just loaded, so a newer move is not
        // overwritten. In that case the exchange puts the newer value into taken, and its own flag
        // delivers it once more later. The small shift does not change the MIDI value: 64/127 less
        // one float step still rounds to 64.
        if (std::isfinite (taken))
            value.compare_exchange_strong (taken, shownOnceTaken (taken));
        return taken;
    }

    const int number;

private:
    std::atomic<bool>& anyMove;
    std::atomic<float> value;
    std::atomic<bool> moved{false};
};

// The processor takes ownership of each parameter, and owned keeps plain pointers indexed by
// controller number. The parameters refer to anyMove, so this object must exist for as long as
// they can be moved.
HostControllers::HostControllers (juce::AudioProcessor& processor)
{
    for (int number = 0; number < count; ++number)
    {
        auto parameter = std::make_unique<Parameter> (number, anyMove);
        owned[(size_t)number] = parameter.get();
        processor.addParameter (parameter.release());
    }
    prepare();
}

void HostControllers::prepare()
{
    // the host's own buffer holds 2,048 bytes; each move takes 7 or 8
    merged.ensureSize (4096);
}

void HostControllers::addMovesTo (juce::MidiBuffer& midi) noexcept
{
    // Cleared before the parameters are read, so that a move arriving during the loop raises it
    // again for the next block.
    if (! anyMove.exchange (false))
        return;
    merged.clear();
    for (auto* parameter : owned)
        if (const auto value = parameter->take())
            if (const auto message = messageFor (parameter->number, *value))
                merged.addEvent (*message, 0);
    // The flag can be up with nothing to send, as when the previous block already took the move or
    // its value was not finite. The host's events then stay as they are.
    if (merged.isEmpty())
        return;
    // A length of -1 takes every event to the end. Events at the same sample keep the order they
    // were added in, so the moves stay in front of the host's events at sample 0.
    merged.addEvents (midi, 0, -1, 0);
    // Swapping hands the result over without copying; merged keeps the host's former storage until
    // it is cleared for the next moves.
    midi.swapWith (merged);
}

// The new object's first reference passes to the caller, who frees it through release.
int32_t HostControllers::queryMapping (const char* interfaceId, void** object)
{
    if (! Steinberg::FUnknownPrivate::iidEqual (interfaceId, Steinberg::Vst::IMidiMapping_iid))
    {
        *object = nullptr;
        return Steinberg::kNoInterface;
    }
    *object = static_cast<Steinberg::Vst::IMidiMapping*> (new Mapping());
    return Steinberg::kResultOk;
}

juce::uint32 HostControllers::parameterIdOf (int number)
{
    // as the wrapper derives a VST3 ID from a parameter's ID, kept positive for hosts that need it so
    return (juce::uint32)parameterIdText (number).hashCode() & 0x7fffffffu;
}

std::optional<juce::MidiMessage> HostControllers::messageFor (int number, float value) noexcept
{
    if (! std::isfinite (value) || number < 0 || number >= count)
        return std::nullopt;
    // Half way gives 64 for a 7-bit controller and 8192 for pitch bend.
    const int midiValue = juce::roundToInt (juce::jlimit (0.0f, 1.0f, value) * (float)highestMidiValue (number));
    if (number == pitchBend)
        return juce::MidiMessage::pitchWheel (1, midiValue);
    if (number == channelPressure)
        return juce::MidiMessage::channelPressureChange (1, midiValue);
    return juce::MidiMessage::controllerEvent (1, number, midiValue);
}
} // namespace blorva
