#include "processor/PluginProcessor.h"

#include "midifile/PatternNameText.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternText.h"
#include "processor/TableParameters.h"
#include "state/Language.h"
#include "state/MidiLearnFile.h"
#include "state/StateTree.h"

namespace blorva
{
BLORVA1AudioProcessor::BLORVA1AudioProcessor() :
    juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
    parameters (*this, nullptr, StateKeys::root, createParameterLayout()), bank (makeFactoryBank())
{
    if (wrapperType == wrapperType_VST3)
        hostControllers = std::make_unique<HostControllers> (*this);
    if (const auto file = defaultMidiLearnFile(); file.existsAsFile())
        midiLearnStatus = loadDefaultMidiLearn (file);
    startTimer (refreshPeriodMs);
}

juce::String BLORVA1AudioProcessor::saveDefaultMidiLearn (const juce::File& file) const
{
    return writeMidiLearnFile (midiLearn.snapshot(), file) ? juce::String() : tr (TextKey::statusCannotWriteFile);
}

juce::String BLORVA1AudioProcessor::loadDefaultMidiLearn (const juce::File& file)
{
    const auto read = readMidiLearnFile (file);
    if (read.refusal != FileRefusal::none)
        return midiLearnRefusalStatus (read.refusal);
    midiLearn.replace (read.map);
    return {};
}

BLORVA1AudioProcessor::~BLORVA1AudioProcessor() { stopTimer(); }

const juce::String BLORVA1AudioProcessor::getName() const { return "BLORVA-1"; }

const juce::String BLORVA1AudioProcessor::getProgramName (int index)
{
    const int slot = clampPatternIndex (index);
    return juce::String (slotLabel (slot)) + " " + patternNameText (getPattern (slot));
}

void BLORVA1AudioProcessor::prepareToPlay (double newSampleRate, int)
{
    engine.prepare (newSampleRate);
    hostPosition.prepare (newSampleRate);
    if (hostControllers != nullptr)
        hostControllers->prepare();
}

int32_t BLORVA1AudioProcessor::queryIEditController (const Steinberg::TUID interfaceId, void** object)
{
    return queryIAudioProcessor (interfaceId, object);
}

int32_t BLORVA1AudioProcessor::queryIAudioProcessor (const Steinberg::TUID interfaceId, void** object)
{
    if (hostControllers == nullptr)
        return VST3ClientExtensions::queryIAudioProcessor (interfaceId, object);
    return HostControllers::queryMapping (interfaceId, object);
}

bool BLORVA1AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet().isDisabled();
}

void BLORVA1AudioProcessor::timerCallback() { applyPendingControllers(); }

void BLORVA1AudioProcessor::setCurrentProgram (int index)
{
    setSelectedPattern (index);
    programWasSet.store (true);
}

void BLORVA1AudioProcessor::applyPendingControllers()
{
    // The values are set under the lock a restore takes to discard the waiting moves, so a move taken
    // before a restore is set before it; the host hears of them outside it, as what the parameter now
    // holds, which after a restore is the restored value.
    std::array<juce::AudioProcessorParameter*, numKnobSlots + numParameters> moved{};
    std::size_t numMoved = 0;
    juce::AudioProcessorParameter* program = nullptr;
    {
        const juce::ScopedLock moving (movesAndRestore);
        for (int slot = 0; slot < numKnobSlots; ++slot)
            if (const auto value = engine.controllerMoves().take (slot))
                if (auto* parameter = parameters.getParameter (knobSlotParameter (slot).id))
                {
                    parameter->setValue (*value);
                    moved[numMoved++] = parameter;
                }
        // a learned controller's move, as a knob's
        for (int index = 0; index < numParameters; ++index)
            if (const auto value = engine.controllerMoves().takeParameter (index))
                if (auto* parameter = parameters.getParameter (parameterTable[static_cast<std::size_t> (index)].id))
                {
                    parameter->setValue (*value);
                    moved[numMoved++] = parameter;
                }
        if (const auto slot = engine.controllerMoves().takeProgram())
            if (auto* parameter = parameters.getParameter (ParameterIds::pattern))
            {
                parameter->setValue (parameter->convertTo0to1 (static_cast<float> (clampPatternIndex (*slot))));
                program = parameter;
            }
    }
    for (std::size_t i = 0; i < numMoved; ++i)
        moved[i]->sendValueChangedMessageToListeners (moved[i]->getValue());
    if (program != nullptr)
    {
        program->beginChangeGesture();
        program->sendValueChangedMessageToListeners (program->getValue());
        program->endChangeGesture();
    }
    applyLearnedControllers();
    applyRecordedKeys();

    // No program-changed notice when the selection moves otherwise: the VST3 wrapper would answer it with
    // an edit of its "Program" parameter, which a host writing automation records beside "pattern"'s
    // own, and with a re-read of every parameter that races the host's pending edits.

    // A "pattern" move made inside the host's own program change does not reach its view of the
    // parameter (the VST3 wrapper drops it there); told again now, outside that call, it does.
    if (programWasSet.exchange (false))
        if (auto* parameter = parameters.getParameter (ParameterIds::pattern))
            parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

// A learn binds what it heard to its parameter, and takes the controller from any other that had it.
void BLORVA1AudioProcessor::applyLearnedControllers()
{
    if (const auto heard = engine.learnHeard().take())
    {
        if (const int target = midiLearn.learningParameter(); target >= 0)
        {
            const MidiBinding binding{heard->controller, midiLearn.learnsAnyChannel() ? 0 : heard->channel};
            auto map = midiLearn.snapshot();
            for (auto& other : map)
                if (other.controller == binding.controller &&
                    (other.channel == 0 || binding.channel == 0 || other.channel == binding.channel))
                    other = {};
            map[static_cast<std::size_t> (target)] = binding;
            midiLearn.replace (map);
            midiLearn.cancelLearn();
            lastLearned = target;
            ++learnCount;
        }
    }
}

int BLORVA1AudioProcessor::getSelectedPattern() const
{
    if (auto* value = parameters.getRawParameterValue (ParameterIds::pattern))
        return clampPatternIndex (static_cast<int> (value->load()));
    return 0;
}

void BLORVA1AudioProcessor::setSelectedPattern (int index)
{
    if (auto* parameter = parameters.getParameter (ParameterIds::pattern))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (clampPatternIndex (index))));
        parameter->endChangeGesture();
    }
}

float BLORVA1AudioProcessor::getParameterValue (const juce::String& parameterId) const
{
    if (auto* value = parameters.getRawParameterValue (parameterId))
        return value->load();
    return 0.0f;
}

void BLORVA1AudioProcessor::setParameterValue (const juce::String& parameterId, float rawValue)
{
    if (auto* parameter = parameters.getParameter (parameterId))
    {
        const auto& range = parameter->getNormalisableRange();
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (rawValue)));
        parameter->endChangeGesture();
    }
}

} // namespace blorva

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new blorva::BLORVA1AudioProcessor(); }
