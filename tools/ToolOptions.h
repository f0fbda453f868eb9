#pragma once

#include "engine/Settings.h"
#include "engine/SoundPreset.h"
#include "patterns/Pattern.h"
#include "patterns/PatternChain.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace blorva;

// Command-line options of blorva1. Every parse error is a ToolError whose text names the problem.

struct ToolError final : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// --random STYLE --seed N: the generator applied to the selected pattern, as the panel's RANDOM does.
struct RandomRequest
{
    int style = 1;     // 0 SUBTLE, 1 CLASSIC, 2 WILD, 3 MUTATE
    uint32_t seed = 1; // the generator state; 0 is taken as 1, like the panel's seeding
};

// --state, --pattern, --notation, --length, --timing, --random, --seed, --chain and --follow: the patterns a
// command starts from.
struct PatternChoice
{
    std::optional<juce::File> stateFile;  // --state: a saved state block to start from
    std::optional<int> slot;              // --pattern; unset: the "pattern" parameter decides
    std::optional<juce::String> notation; // --notation: stored in the selected slot first
    std::optional<int> length;            // --length 1..32: the selected pattern's, after the notation
    std::optional<PatternTiming> timing;  // --timing straight|triplet: likewise
    std::optional<RandomRequest> random;
    std::optional<PatternChain> chain;                    // --chain "A01 A02": the slots' order; "" none
    std::optional<bool> followHost;                       // --follow on|off: the setting "followHost"
    std::vector<std::pair<SettingId, int>> settingValues; // --setting KEY=VALUE, by state attribute, in order
};

// --host-tempo-map: from each point on, the song's tempo, or a ramp to the next point's, linear in quarter notes.
struct HostTempoPoint
{
    double beat = 0.0;
    double bpm = 120.0;
    bool ramps = false;
};

// --host-position: what the host tells of its position each block.
enum class HostPositionForm
{
    quarterNotes, // exact
    ticks,        // quarter notes rounded to 1920 ticks a beat, as Ardour hands the VST3
    bars          // the bar, the time and the tempo only, as JUCE's LV2 wrapper hands on Ardour's
};

// --host-play and its options: a host that plays its transport into the render, as a DAW would with the
// song running, so that the patterns follow it.
struct HostPlay
{
    bool play = false;                             // --host-play
    double ppq = 0.0;                              // --host-ppq P: where the host starts, in quarter notes
    std::optional<double> bpm;                     // --host-bpm B; unset: the "bpm" parameter
    std::optional<std::pair<double, double>> loop; // --host-loop A:B
    std::vector<std::pair<double, int>> programs;  // --program AT_PPQ:SLOT, in the order given
    int stoppedBlocks = 0;                         // --host-wait N: blocks it runs stopped before it plays
    std::vector<HostTempoPoint> tempoMap;          // --host-tempo-map; empty: one tempo
    HostPositionForm positionForm = HostPositionForm::quarterNotes; // --host-position

    // With a tempo map: where the song is after the seconds, and how long it takes to the beat.
    double beatAfter (double seconds) const noexcept;
    double secondsTo (double beat) const noexcept;
    // The tempo the host names at the beat: the point's, through a ramp its first, as Ardour names it.
    double namedTempoAt (double beat) const noexcept;
};

// What to play and how to write it.
struct RenderOptions : PatternChoice
{
    juce::File output;
    std::optional<juce::File> midiFile;                   // --midi: played as a host would, no preview
    std::optional<SoundPreset> preset;                    // --preset NAME|FILE, before the --set values
    std::vector<std::pair<juce::String, float>> settings; // --set ID=VALUE, in order
    std::optional<double> seconds;
    std::optional<double> bars;      // of 4 beats at the preview's tempo, or the host's
    std::optional<bool> highQuality; // --quality normal|high: the setting "renderQuality"
    int sampleRate = 48000;
    int blockSize = 512;
    int channels = 2;
    int bits = 32; // 16, 24 or 32 (float)
    HostPlay host;
};

using ShowOptions = PatternChoice;

// save-state: the block getStateInformation writes, after the same changes render would make.
struct SaveStateOptions : PatternChoice
{
    juce::File output;
    std::optional<SoundPreset> preset;
    std::vector<std::pair<juce::String, float>> settings;
};

struct DemoOptions
{
    juce::File folder;
    double bars = 4.0;
    int sampleRate = 48000;
};

RenderOptions parseRenderOptions (const juce::StringArray& args);
ShowOptions parseShowOptions (const juce::StringArray& args);
DemoOptions parseDemoOptions (const juce::StringArray& args);
SaveStateOptions parseSaveStateOptions (const juce::StringArray& args);

// "SUBTLE", "CLASSIC", "WILD", "MUTATE" (any case) or 0..3.
int parseRandomStyle (const juce::String& text);

// "A01" .. "D16" (either case) or an index 0..63.
int parseSlot (const juce::String& text);

// Slot labels separated by spaces or commas, at most 16; empty text is no chain.
PatternChain parseChain (const juce::String& text);

// A finite decimal number and nothing else.
double parseNumber (const juce::String& text, const juce::String& what);
double parsePositive (const juce::String& text, const juce::String& what); // a number above 0
