#pragma once

#include "engine/ParameterTable.h"
#include "patterns/Pattern.h"
#include "processor/ParameterSnapshot.h"
#include "processor/SharedSettings.h"
#include "voice/EngineState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// The object the host creates: identity, parameters, settings, the pattern bank and the engine.
// Block processing, state persistence and pattern edits live in their own files.
class BLORVA1AudioProcessor final : public juce::AudioProcessor, private juce::Timer
{
public:
    BLORVA1AudioProcessor();
    ~BLORVA1AudioProcessor() override;

    // host-facing
    const juce::String getName() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.5; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    void prepareToPlay (double newSampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // editor-facing (message thread)
    void startPreview() noexcept { previewCommand.store (1); }
    void stopPreview() noexcept { previewCommand.store (2); }
    int getSelectedPattern() const;
    void setSelectedPattern (int index);
    float getParameterValue (const juce::String& parameterId) const;
    void setParameterValue (const juce::String& parameterId, float rawValue);
    // The settings menu's values (message thread); the audio thread reads them once per block.
    int getSetting (SettingId id) const noexcept { return settings.get (id); }
    void setSetting (SettingId id, int value) noexcept { settings.set (id, value); }
    Settings getSettings() const noexcept { return settings.snapshot(); }

    // The period of the timer that hands controller moves to the parameters, and of the panel's refresh.
    static constexpr int refreshPeriodMs = 33;

    // Hands the controller values waiting from the audio thread to their parameters (the timer's work;
    // an offline renderer calls it on its own clock).
    void applyPendingControllers();

    // the bank (message thread; indices clamped to 0..63)
    Pattern getPattern (int index) const;
    void setPattern (int index, const Pattern& pattern);
    int findEmptySlot (int index) const; // next slot after index (cyclic) whose steps are all rests, or -1

    // The undoable way to change a slot: records a PatternEditAction unless the pattern equals the
    // slot, and names the current transaction when the name is not empty.
    void editPattern (int index, const Pattern& newPattern, const juce::String& transactionName);

    // The saved form of the bank: built under bankLock; restored by parsing first, then swapping in.
    juce::ValueTree bankToTree() const;
    void bankFromTree (const juce::ValueTree& patternsTree);

    juce::AudioProcessorValueTreeState parameters;
    juce::UndoManager undoManager{300000, 60};
    ParameterSnapshot parameterSnapshot{parameters}; // what processBlock reads, looked up once

    EngineState engine;

    PatternBank bank;
    mutable juce::SpinLock bankLock;
    std::atomic<int> bankVersion{1};
    int workingPatternIndex = -1;
    int workingPatternVersion = 0;

    std::atomic<int> previewCommand{0}; // 0 none, 1 start, 2 stop
    std::atomic<int> auditionRequest{0};
    std::atomic<double> hostBpm{120.0};
    std::atomic<bool> hostBpmValid{false};
    std::array<std::atomic<float>, kNumSmoothedValues> pendingControllerValues{};
    std::array<std::atomic<bool>, kNumSmoothedValues> pendingControllerFlags{};

private:
    SharedSettings settings; // plain values the host cannot automate

    void timerCallback() override;
    void resetVoiceForPlayback() noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BLORVA1AudioProcessor)
};
