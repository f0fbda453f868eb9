#include "processor/PluginProcessor.h"

#include "editor/PluginEditor.h"

#include "patterns/FactoryBank.h"
#include "processor/TableParameters.h"
#include "voice/VoiceControl.h"

BLORVA1AudioProcessor::BLORVA1AudioProcessor() :
    juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
    parameters (*this, nullptr, "BLORVA1", createParameterLayout()), bank (makeFactoryBank())
{
    for (std::size_t slot = 0; slot < pendingControllerValues.size(); ++slot)
    {
        pendingControllerValues[slot].store (0.0f);
        pendingControllerFlags[slot].store (false);
    }

    engine.sampleRate = 44100.0;
    engine.voice.sampleRate = 44100.0;
    resetVoiceForPlayback();
    engine.noteStackCount = 0;
    engine.lastStepKey = -1;
    engine.snapSmoothing = true;

    startTimer (refreshPeriodMs);
}

BLORVA1AudioProcessor::~BLORVA1AudioProcessor() { stopTimer(); }

const juce::String BLORVA1AudioProcessor::getName() const { return "BLORVA-1"; }

const juce::String BLORVA1AudioProcessor::getProgramName (int) { return "BLORVA-1"; }

juce::AudioProcessorEditor* BLORVA1AudioProcessor::createEditor() { return new BLORVA1AudioProcessorEditor (*this); }

void BLORVA1AudioProcessor::prepareToPlay (double newSampleRate, int)
{
    engine.sampleRate = newSampleRate;
    engine.voice.sampleRate = newSampleRate;
    resetVoiceForPlayback();
    engine.noteStackCount = 0;
    engine.lastStepKey = -1;
    engine.snapSmoothing = true;
    workingPatternIndex = -1;
}

void BLORVA1AudioProcessor::resetVoiceForPlayback() noexcept { ::resetVoiceForPlayback (engine.voice); }

bool BLORVA1AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet().isDisabled();
}

void BLORVA1AudioProcessor::timerCallback() { applyPendingControllers(); }

void BLORVA1AudioProcessor::applyPendingControllers()
{
    for (std::size_t slot = 0; slot < pendingControllerFlags.size(); ++slot)
    {
        if (! pendingControllerFlags[slot].exchange (false))
            continue;
        if (auto* parameter = parameters.getParameter (knobSlotParameter ((int)slot).id))
            parameter->setValueNotifyingHost (pendingControllerValues[slot].load());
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

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new BLORVA1AudioProcessor(); }
