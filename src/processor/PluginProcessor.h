#pragma once

#include "engine/Engine.h"
#include "engine/EngineCommands.h"
#include "engine/ParameterTable.h"
#include "engine/PublishedState.h"
#include "engine/Settings.h"
#include "engine/SoundPreset.h"
#include "patterns/Pattern.h"
#include "processor/HostControllers.h"
#include "processor/HostPosition.h"
#include "processor/ParameterSnapshot.h"
#include "processor/SharedMidiLearn.h"
#include "processor/SharedPatternBank.h"
#include "processor/SharedSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

namespace blorva
{
// The object the host creates: a shell around the Engine. It owns the parameters, the settings, the
// pattern bank and its undo history; once per block it gathers the engine's inputs (parameter snapshot,
// settings, transport, the panel's commands, the pattern copy, the MIDI events) and lets the engine render.
// Block processing, state persistence and pattern edits live in their own files.
class BLORVA1AudioProcessor final : public juce::AudioProcessor, public juce::VST3ClientExtensions, private juce::Timer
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
    // The 64 slots are the programs, so that hosts can switch patterns by program change; a program
    // selects its slot as the panel does (while the sequencer follows the host, at the next pattern start).
    int getNumPrograms() override { return numPatterns; }
    int getCurrentProgram() override { return getSelectedPattern(); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override; // "A01 Acid Starter"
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
    // The VST3's MIDI mapping, asked of the controller or of the component, whichever the host asks. Ours
    // replaces the wrapper's (which maps nothing without its own controller parameters); a debug build's
    // wrapper asserts on that each time the controller is asked.
    int32_t queryIEditController (const Steinberg::TUID interfaceId, void** object) override;
    int32_t queryIAudioProcessor (const Steinberg::TUID interfaceId, void** object) override;

    // The period of the timer that hands controller moves to the parameters, and of the panel's refresh.
    static constexpr int refreshPeriodMs = 33;

    // The panel's commands (message thread), each taken by the next block.
    void startPreview() noexcept { previewCommand.store (encodePreviewCommand (PreviewCommand::start)); }
    void stopPreview() noexcept { previewCommand.store (encodePreviewCommand (PreviewCommand::stop)); }
    // Sounds a step for 220 ms, unless the preview, the host or a key plays.
    void requestAudition (int note, bool accent) noexcept
    {
        auditionRequest.store (encodeAudition ({true, note, accent}));
    }
    // Takes the command waiting for the next block, as the block does; nothing is left for it.
    PreviewCommand takePreviewCommand() noexcept { return decodePreviewCommand (previewCommand.exchange (0)); }
    AuditionRequest takeAudition() noexcept { return decodeAudition (auditionRequest.exchange (0)); }

    // True once after a restore of a state written by a later version, so that one panel tells the user.
    bool takeNewerStateNotice() noexcept { return newerStateRestored.exchange (false); }

    // False in the Standalone app: no host gives it a transport or a tempo to follow.
    bool hasHost() const noexcept { return wrapperType != wrapperType_Standalone; }
    // The audio thread rendered a block within the last half second. A Standalone without a working audio
    // device renders none, so its preview cannot start.
    bool isRenderingAudio() const noexcept;

    // Parameters (message thread). Values are raw (unnormalised); an ID not in the table reads 0 and is ignored.
    int getSelectedPattern() const; // the "pattern" value, clamped to 0..63
    void setSelectedPattern (int index);
    float getParameterValue (const juce::String& parameterId) const;
    void setParameterValue (const juce::String& parameterId, float rawValue); // one gesture, snapped
    // The parameter tree, for the panel's attachments and the parameters' own gestures.
    juce::AudioProcessorValueTreeState& getParameterTree() noexcept { return parameters; }

    // The settings menu's values (message thread); the audio thread reads them once per block.
    int getSetting (SettingId id) const noexcept { return settings.get (id); }
    void setSetting (SettingId id, int value) noexcept { settings.set (id, value); }
    Settings getSettings() const noexcept { return settings.snapshot(); }

    // MIDI learn (message thread): the controllers learned for the parameters, by the parameter table's
    // index. A learn binds the next controller the input brings (its channel, or any channel); a learned
    // controller moves its parameter as the host's own change, smoothed as a knob, instead of the fixed map.
    MidiLearnMap getMidiLearn() const noexcept { return midiLearn.snapshot(); }
    void setMidiLearn (const MidiLearnMap& map) noexcept { midiLearn.replace (map); }
    void startMidiLearn (int parameterIndex, bool anyChannel) noexcept { midiLearn.learn (parameterIndex, anyChannel); }
    void cancelMidiLearn() noexcept { midiLearn.cancelLearn(); }
    int getMidiLearnParameter() const noexcept { return midiLearn.learningParameter(); }
    void forgetMidi (int parameterIndex) noexcept { midiLearn.bind (parameterIndex, {}); }
    // The default file new instances start with: written from the bindings now, or read into them (a
    // refused file changes nothing). The status message, empty when it went well.
    juce::String saveDefaultMidiLearn (const juce::File& file) const;
    juce::String loadDefaultMidiLearn (const juce::File& file);
    // What the construction's read of the default file said, for the panel to show once; empty when fine.
    juce::String takeMidiLearnStatus() { return std::exchange (midiLearnStatus, {}); }
    // Counts the learns completed, so that the panel can tell of the last one (its parameter).
    int getMidiLearnCount() const noexcept { return learnCount; }
    int getLastLearnedParameter() const noexcept { return lastLearned; }

    // What the audio thread publishes for the panel: all of it, for the panel's frame and refresh, and the
    // few facts its commands ask for.
    const PublishedState& getPublishedState() const noexcept { return engine.published(); }
    bool isPreviewPlaying() const noexcept { return engine.published().previewPlaying.load(); }
    bool isHostPlaying() const noexcept { return engine.published().hostPlaying.load(); }
    // The tempo the host reported in the last block, if it reported one.
    std::optional<double> hostTempo() const noexcept
    {
        const auto& published = engine.published();
        return published.hostBpmValid.load() ? std::optional<double> (published.hostBpm.load()) : std::nullopt;
    }

    // The engine's own state, for tests and tools that look inside between blocks (never while one runs).
    const EngineState& getEngineState() const noexcept { return engine.state(); }

    // Hands the controller values and the program change waiting from the audio thread to their parameters,
    // and tells the host when the selected slot (its current program) moved (the timer's work; an offline
    // renderer calls it on its own clock).
    void applyPendingControllers();

    // The bank (message thread; indices clamped to 0..63).
    Pattern getPattern (int index) const { return bank.get (index); }
    void setPattern (int index, const Pattern& pattern) { bank.set (index, pattern); } // no undo record
    int findEmptySlot (int index) const { return bank.findEmptySlot (index); }
    PatternBank copyBank() const { return bank.copyAll(); }
    // The chain the slots play in (empty: the selected slot alone); no undo record.
    PatternChain getChain() const { return bank.chain(); }
    void setChain (const PatternChain& chain) { bank.setChain (chain); }
    const SharedPatternBank& getBank() const noexcept { return bank; }

    // The whole bank at once, as a restore swaps it in (message thread; no undo record). The chain stays:
    // it names slots, whatever they hold.
    void replaceBank (const PatternBank& patterns) { bank.replaceAll (patterns, bank.chain()); }

    // The sound: the values of the parameters a sound preset holds (message thread).
    SoundValues getSoundValues() const;
    // Each value made legal and set as one move of the knobs: the gestures of the parameters that change all
    // begin before the first value moves and end after the last. No undo record.
    void setSoundValues (const SoundValues& values);

    // The undoable changes (message thread, UndoableChanges.cpp), the only records on the history.
    // A slot: recorded unless the pattern equals the slot; the current step is named when the name is not
    // empty, and successive edits of one slot in one step merge.
    void editPattern (int index, const Pattern& newPattern, const juce::String& transactionName);
    // The chain, choosing a sound and loading a whole bank: each one named step; nothing is recorded (and
    // false returned) when nothing would change. A bank load leaves the sound and the selection alone.
    static constexpr const char* chainTransactionName = "Chain";
    static constexpr const char* soundTransactionName = "Preset";
    static constexpr const char* bankTransactionName = "Load bank";
    bool editChain (const PatternChain& chain);
    bool loadSound (const SoundValues& values);
    bool loadBank (const PatternBank& patterns);

    // Step recording (StepTake.cpp): while on and the sequencer stands still, each note of the MIDI input
    // fills the next step of the slot selected when it began (StepRecorder), the whole take one undo step.
    // It ends at the pattern's end, when switched off, when the sequencer starts (the preview, or the song
    // along the host), when another slot is selected and at a restore. Switching it on stops the preview.
    static constexpr const char* recordTransactionName = "Record";
    void startStepRecording();
    void stopStepRecording(); // after the keys still waiting
    bool isStepRecording() const noexcept { return take.on; }
    int stepRecordingStep() const noexcept { return take.on ? take.recorder.step : -1; } // the step a note fills
    void recordRest(); // the panel's rest and tie, as the pedal's
    void recordTie();

    // The history: a new named step begins, the steps undo and redo would take, and their names.
    void beginUndoStep (const juce::String& name);
    bool canUndo() const;
    bool canRedo() const;
    juce::String undoName() const;
    juce::String redoName() const;
    bool undo();
    bool redo();
    void clearUndoHistory();
    // The history itself, to look at (tests; the panel's run of wheel notches).
    const juce::UndoManager& getUndoManager() const noexcept { return undoManager; }

private:
    void timerCallback() override;
    void applyLearnedControllers();
    void refreshEngineBank() noexcept;
    void applyRecordedKeys();
    template <typename Entry>
    void recordEntry (Entry&& entry);
    void endTake() noexcept;
    bool sequencerStandsStill() const noexcept;

    juce::AudioProcessorValueTreeState parameters;
    juce::UndoManager undoManager{300000, 60};
    ParameterSnapshot parameterSnapshot{parameters}; // what processBlock reads, looked up once
    SharedSettings settings;                         // plain values the host cannot automate
    SharedPatternBank bank;
    SharedMidiLearn midiLearn;
    juce::String midiLearnStatus;
    int learnCount = 0, lastLearned = -1; // message thread
    Engine engine;
    HostPositionReader hostPosition;                  // audio thread only
    std::unique_ptr<HostControllers> hostControllers; // the VST3's alone

    // A host may restore a state on its thread while the timer runs on the framework's: a move taken before
    // the restore must not be applied after it. Never taken on the audio thread.
    juce::CriticalSection movesAndRestore;
    std::atomic<bool> programWasSet{false}; // by the host: it may not have heard of the "pattern" move

    std::atomic<int> previewCommand{0};         // PreviewCommand
    std::atomic<int> auditionRequest{0};        // AuditionRequest
    std::atomic<juce::uint32> lastBlockTime{0}; // millisecond counter at the start of the last block
    std::atomic<bool> anyBlockRendered{false};
    std::atomic<bool> newerStateRestored{false}; // until a panel has said so

    // the step recording's take (message thread), and what the audio thread and a restore see of it
    struct Take
    {
        bool on = false;
        int slot = 0;
        StepRecorder recorder;
        bool sequencerStopped = false; // the take waits for a playing sequencer to stop, and ends when it starts
        bool stepOpen = false;         // its undo step exists and takes the next write ...
        std::size_t storedUnits = 0;   // ... while the history's size stays what that write left
    } take;
    std::atomic<bool> recordingKeys{false};
    std::atomic<bool> takeOverwritten{false}; // a restore replaced the bank

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BLORVA1AudioProcessor)
};
} // namespace blorva
