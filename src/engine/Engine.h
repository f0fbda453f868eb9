#pragma once

#include "engine/EngineCommands.h"
#include "engine/EngineState.h"
#include "engine/MidiKeys.h"
#include "engine/MidiLearn.h"
#include "engine/ParameterTable.h"
#include "engine/PublishedState.h"
#include "engine/Settings.h"
#include "engine/StepRecording.h"
#include "patterns/Pattern.h"
#include "patterns/PatternChain.h"
#include "sequencer/PatternRun.h"
#include "voice/OversampledVoice.h"
#include "voice/VoiceCoefficients.h"

#include <algorithm>
#include <cstdint>

namespace blorva
{
// The instrument's audio side in plain C++: the voice, the preview sequencer, the MIDI keys and the
// knob smoothing, owned by one object that renders a block from its inputs and publishes what the
// panel reads. The plug-in's processor gathers the inputs from the host; tests, tools and benchmarks
// drive it directly. Audio thread only, apart from the published values and the controller moves.

// The host's transport as one block sees it.
struct Transport
{
    bool playing = false;
    bool tempoValid = false;
    double bpm = 120.0; // when tempoValid
    bool hasPpq = false;
    double ppq = 0.0;     // the host's position in quarter notes, when hasPpq
    bool looping = false; // the host loops between loopStart and loopEnd (quarter notes)
    double loopStart = 0.0;
    double loopEnd = 0.0;
    double barBeats = 0.0; // quarter notes in the host's bar (its time signature), 0 when it gives none
};

// The inputs of one block besides its MIDI events.
struct EngineBlock
{
    RawParameterValues parameters = defaultParameterValues();
    Settings settings;
    Transport transport;
    PreviewCommand preview = PreviewCommand::none;
    AuditionRequest audition;
    MidiLearnMap learned{};     // controllers learned for parameters
    bool learning = false;      // a learn waits for the next controller
    bool nonRealtime = false;   // the host renders faster than real time ("renderQuality" applies)
    bool recordingKeys = false; // a take waits for keys: while the sequencer stands still they go to recordedKeys
};

// Where a block goes: channel 0, channel 1 (null for a mono bus) and the block length.
struct AudioOutput
{
    float* first = nullptr;
    float* second = nullptr;
    int numSamples = 0;
};

// One MIDI message of a block; the framework's MIDI buffer yields messages with the same three fields.
struct MidiEvent
{
    const uint8_t* data = nullptr;
    int numBytes = 0;
    int samplePosition = 0;
};

class Engine final
{
public:
    Engine() noexcept; // at 44.1 kHz, silent, with the first block's knobs taken without a glide

    // A new sample rate or a fresh start of playback: the voice silenced, the keys forgotten, the preview's
    // step begun again, the knobs taken at once and the pattern copied afresh at the next block.
    void prepare (double sampleRate) noexcept;

    // The engine's copy of the bank and the chain, which every slot it plays comes from: whether it needs a
    // fresh one at this bank version; and the copy, made by tryCopy (PatternBank&, PatternChain&) straight
    // into the engine's own, which returns false (and copies nothing) rather than wait. Lengths are normalised.
    bool wantsBank (int bankVersion) const noexcept { return bankVersion != current.bankVersion; }
    template <typename TryCopy>
    void refreshBank (int bankVersion, TryCopy&& tryCopy) noexcept;
    void takeBank (int bankVersion, const PatternBank& bank, const PatternChain& chain = {}) noexcept;

    // Renders one block: applies the block's inputs, then the MIDI events in order, each at its sample
    // (an event before an earlier one's position counts from there; one beyond the block after its last
    // sample). The same signal goes to both channels. With no channel 0 the inputs apply and nothing renders.
    template <typename MidiEvents>
    void renderBlock (const EngineBlock& block, const MidiEvents& midi, const AudioOutput& output) noexcept;
    void renderBlock (const EngineBlock& block, const AudioOutput& output) noexcept;

    // Whether a silent voice may sleep (on by default); off, it is rendered on every sample. For measuring
    // the sleep against the voice that never sleeps.
    void allowSleep (bool allowed) noexcept;

    const EngineState& state() const noexcept { return current; }
    const PublishedState& published() const noexcept { return publishedState; }
    ControllerMoves& controllerMoves() noexcept { return moves; }
    LearnHeard& learnHeard() noexcept { return heardByLearn; }
    RecordedKeys& recordedKeys() noexcept { return recorded; }

private:
    void tookBank (int bankVersion) noexcept;
    void beginBlock (const EngineBlock& block, int numSamples) noexcept;
    const RawParameterValues& takeFiniteParameters (const RawParameterValues& raw) noexcept;
    void takeSelection (const RawParameterValues& raw) noexcept;
    void selectAndPost (int slot) noexcept;
    bool isEcho (int slot) noexcept;
    void applyPreviewCommand (PreviewCommand command) noexcept;
    void applyTransport (const Transport& transport) noexcept;
    void applyPreviewTransition() noexcept;
    void applyHostFollowing (const EngineBlock& block, int numSamples) noexcept;
    void updatePlayingSlots() noexcept;
    void buildRun() noexcept;
    void jumpTo (int sample) noexcept;
    void armResume() noexcept;
    bool followHostAt (int sample) noexcept;
    void publishBegunStep (int step) noexcept;
    void publishSequencerStopped() noexcept;
    void setSmoothingTargets (const RawParameterValues& raw) noexcept;
    void applyAudition (const AuditionRequest& request) noexcept;
    int renderUpTo (const AudioOutput& output, int start, int end) noexcept;
    void renderSamples (float* channel0, float* channel1, int firstSample, int numSamples) noexcept;
    int tickSequencer() noexcept;
    int followedRunLength (int sample, int limit, double quietUntil) const noexcept;
    void wakeVoice() noexcept;
    void fallAsleepIfSilent (const VoiceKnobs& knobs) noexcept;
    float sleepingFilterPosition() noexcept;
    void applyMidi (const uint8_t* data, int numBytes) noexcept;
    bool applySelectKey (const uint8_t* data, int numBytes) noexcept;
    bool applyLearnedController (const uint8_t* data, int numBytes) noexcept;
    void selectFromKeys (int slot) noexcept;
    void restForKeys() noexcept;
    bool launchHeld (double position) noexcept;
    void launchInPreview() noexcept;
    void takeOver (double origin, double floor) noexcept;
    double switchLineLimit() const noexcept;
    void applyQuality (bool high) noexcept;
    void renderVoice (VoiceState& voice, OversampledVoiceState& oversampled, bool high, const VoiceKnobs* knobs,
                      int knobStride, float* out, int numSamples) noexcept;
    void mixQualityFade (const VoiceKnobs* knobs, int knobStride, float* out, int numSamples) noexcept;

    EngineState current;
    PatternRun run;                                 // the playing slots as patterns of the engine's bank copy
    VoiceCoefficients voiceCoefficients;            // of the voice's sample rate
    VoiceCoefficients oversampledVoiceCoefficients; // of the high quality's audio path
    float smoothingStep = 0.0f;                     // the knob smoothing's 12 ms one-pole step at the sample rate
    BlockParameters blockParameters;
    MidiKeySettings keySettings;
    PublishedState publishedState;
    ControllerMoves moves;
    LearnHeard heardByLearn;
    MidiLearnMap learnMap{};
    bool learning = false;
    RecordedKeys recorded;
    bool recordingKeys = false;
    bool sustainDown = false; // the pedal, followed whether a take waits or not
};

template <typename TryCopy>
void Engine::refreshBank (int bankVersion, TryCopy&& tryCopy) noexcept
{
    if (wantsBank (bankVersion) && tryCopy (current.bank, current.chain))
        tookBank (bankVersion);
}

template <typename MidiEvents>
void Engine::renderBlock (const EngineBlock& block, const MidiEvents& midi, const AudioOutput& output) noexcept
{
    beginBlock (block, output.numSamples);
    if (output.first == nullptr)
        return;
    int position = 0;
    for (const auto event : midi)
    {
        position = renderUpTo (output, position, std::min (event.samplePosition, output.numSamples));
        applyMidi (event.data, event.numBytes);
    }
    renderUpTo (output, position, output.numSamples);
}
} // namespace blorva
