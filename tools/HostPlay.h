#pragma once

#include "MidiFileEvents.h"
#include "ToolOptions.h"

using namespace blorva;

struct ArgumentReader;

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <utility>
#include <vector>

// Reads the options of a HostPlay while a command's options are read; finish() checks that they go with
// --host-play.
class HostPlayReader final
{
public:
    explicit HostPlayReader (HostPlay& hostToFill) : host (hostToFill) {}

    bool read (const juce::String& option, ArgumentReader& reader);
    void finish() const;

private:
    HostPlay& host;
    juce::String optionWithoutPlay;
};

// The host's transport through a render: a play head that reports, for each block, where the host is,
// at its tempo, looping where it loops; and the program changes and a clip's messages it sends on the way,
// each where its position comes (in every pass of a loop).
class ToolPlayHead final : public juce::AudioPlayHead
{
public:
    ToolPlayHead (const HostPlay& host, double bpm, double sampleRate, int blockSize,
                  std::vector<BeatMidiEvent> clip = {});

    // Moves to the block that starts at the sample; the messages inside it go into the MIDI buffer.
    // The host stays stopped at its start for its first blocks, as a DAW runs a plug-in before it rolls.
    void startBlock (int64_t sample, int length, juce::MidiBuffer& midi);

    juce::Optional<PositionInfo> getPosition() const override;

private:
    double positionAt (int64_t sample) const noexcept;
    int64_t firstReaching (double beat, int64_t from) const noexcept;

    const HostPlay& host;
    std::vector<BeatMidiEvent> sent; // the program changes, then the clip, in position order
    const double beatsPerSample;
    const double sampleRate;
    double anchorPpq;          // the host counts its position from here,
    int64_t anchorSample = 0;  // at this sample (a loop moves both)
    const int64_t startSample; // where the host starts playing
    int64_t blockStart = 0;
    double blockPpq = 0.0;
};
