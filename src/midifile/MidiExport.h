#pragma once

#include "patterns/Pattern.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <optional>

namespace blorva
{
// Writing a pattern, or a range of its steps, as a Standard MIDI File: format 1, one track,
// 960 ticks per quarter note, notes on channel 1. Steps are timed as the preview plays them (StepTiming.h).

constexpr double midiFileTicksPerQuarter = 960.0;

struct MidiExportSettings
{
    int accentVel = 127; // note-on velocity of accented steps, clamped to 1..127 in the file
    int normalVel = 90;  // note-on velocity of the other steps, clamped likewise
    bool legato = true;  // slides between different notes overlap the next note by 0.12 steps
};

// The step range actually exported: first clamped to 0..length - 1, then last to first..length - 1.
struct MidiExportRange
{
    int first = 0;
    int last = 0;

    static MidiExportRange clampedTo (const Pattern& pattern, int firstStep, int lastStep) noexcept;
    bool coversWholePattern (const Pattern& pattern) const noexcept;
};

// What a clip says of its steps where the notes cannot: the number of steps exported and their timing,
// written only for a triplet pattern or one of a length other than 8, 12, 16 or 32, so that the clips of
// every other pattern keep the bytes they always had. A sequencer-specific
// meta event (FF 7F) of the non-commercial ID 7D, "BLV1", then the number of steps and the timing.
struct ClipSteps
{
    int count = 16; // 1..32
    PatternTiming timing = PatternTiming::straight;
};
juce::MidiMessage clipStepsEvent (const ClipSteps& steps);
// The steps the event says, or nothing when it is not one of ours.
std::optional<ClipSteps> readClipStepsEvent (const juce::MidiMessage& message);

// The track as the file holds it: track name, tempo and 4/4 at tick 0 (and the clip's steps where
// needed), the notes from tick 0 at the first exported step, the end of track no earlier than the end of
// the last exported step. Steps are the pattern's own: triplets last two thirds of the step length.
// stepLengthMode: 0 quarter, 1 eighth, other sixteenth steps; swing: the swing amount / 100 (0.5..0.75);
// tempo in BPM, clamped to 20..400. Pass 0 and maxSteps - 1 as the range for the whole pattern.
juce::MidiFile buildPatternMidiFile (const Pattern& pattern, int stepLengthMode, double swing, double tempoBpm,
                                     const MidiExportSettings& settings, int firstStep, int lastStep);

// "A01 Acid Starter.mid", or "A01 Acid Starter steps 5-8.mid" for a part of the pattern, made a legal
// file name.
juce::String midiExportFileName (const Pattern& pattern, int slotIndex, int firstStep, int lastStep);

// The folder "BLORVA-1 MIDI" in the system's temporary folder, created when missing.
juce::File exportFolder();

// Builds the file and writes it to the destination, or to exportFolder() under midiExportFileName when
// the destination is empty (juce::File{}). Returns the file written; an empty file when it could not
// be opened or the write failed (a partly written file is removed), so callers only check existsAsFile().
juce::File writePatternMidiFile (const Pattern& pattern, int slotIndex, int stepLengthMode, double swing,
                                 double tempoBpm, const MidiExportSettings& settings, int firstStep, int lastStep,
                                 const juce::File& destination);
} // namespace blorva
