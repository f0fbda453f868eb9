#pragma once

#include "engine/ParameterTable.h"
#include "patterns/Pattern.h"
#include "sequencer/PreviewSequencer.h"
#include "voice/VoiceSleep.h"
#include "voice/VoiceState.h"

#include <array>

inline constexpr int kNoteStackSize = 16;

// Slots of the smoothed knob values: the table's knob slots.
enum SmoothedSlot
{
    smoothedCutoff = parameterInfo (cutoffParameter).knobSlot,
    smoothedResonance = parameterInfo (resonanceParameter).knobSlot,
    smoothedEnvMod = parameterInfo (envmodParameter).knobSlot,
    smoothedDecay = parameterInfo (decayParameter).knobSlot,
    smoothedAccent = parameterInfo (accentParameter).knobSlot,
    smoothedDrive = parameterInfo (driveParameter).knobSlot,
    smoothedVolume = parameterInfo (volumeParameter).knobSlot
};

// The keys held on the MIDI input, oldest first; the same note may appear more than once.
struct MidiKeyState
{
    std::array<int, kNoteStackSize> noteStack{};
    int noteStackCount = 0;
    bool keyHeld = false;    // the voice is played from keys
    bool lastAccent = false; // accent of the last note-on; a fall back to an earlier key plays with it
};

// A silent voice the render loop does not run: it stays as it was when it fell asleep, and is brought to the
// present (wakeVoice) before anything plays on it or its inputs change.
struct VoiceSleepState
{
    bool allowed = true;
    bool asleep = false;
    int64_t slept = 0;  // samples since it fell asleep
    int64_t warmUp = 0; // samples its wake-up renders
    VoiceSleepInputs inputs;
    SleepingFilterPosition filterPosition; // for the panel
    int64_t published = 0;                 // samples asleep when filterPosition was last advanced
    float shownFilterPosition = 0.0f;
};

// Everything the engine keeps from block to block. Only the engine writes it; tests and tools read it.
struct EngineState
{
    double sampleRate = 44100.0;
    VoiceState voice; // while sleep.asleep, as it was when it fell asleep
    VoiceSleepState sleep;

    // the audio thread's copy of the slot it plays, and which slot and bank version it came from
    Pattern workingPattern = makeEmptyPattern();
    int workingPatternIndex = -1;
    int workingPatternVersion = 0;

    // the preview's run flags and tempo
    bool previewArmed = false;   // started by the user; the host playing disarms it
    bool previewPlaying = false; // the sequencer runs
    bool hostPlaying = false;
    double savedBeat = 0.0;
    double tempo = 120.0;
    SequencerState sequencer;

    float pitchBend = 0.0f; // semitones
    MidiKeyState keys;
    int auditionCountdown = 0; // samples until an auditioned step's gate closes

    std::array<float, kNumKnobSlots> smoothedValues{};
    std::array<float, kNumKnobSlots> targetValues{};
    bool snapSmoothing = true; // the next block starts the smoothing at its targets
};
