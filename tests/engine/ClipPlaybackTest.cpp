#include "engine/Engine.h"
#include "midifile/MidiExport.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternText.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

// A clip written from a pattern and played into the instrument by a host must drive the voice as the
// preview of that pattern does: the same notes started, glided into and released, at the same times.
namespace
{
constexpr double rate = 48000.0;
constexpr double bpm = 120.0;

// What the voice did at one sample: 'S' a note started (filter envelope restarted), 'G' a glide to
// another pitch without a restart, 'R' the gate closed.
struct VoiceEvent
{
    int sample = 0;
    char kind = 0;
    int note = 0;
    bool accent = false;
};

std::ostream& operator<< (std::ostream& out, const VoiceEvent& e)
{
    return out << e.kind << (int)e.note << (e.accent ? "a" : "") << "@" << e.sample;
}

struct VoiceWatcher
{
    std::vector<VoiceEvent> events;
    bool gate = false;
    float target = -1.0f;
    float filterEnvelope = 0.0f;

    void look (const VoiceState& voice, int sample)
    {
        const int note = (int)voice.targetPitch;
        if (voice.filterEnvelope > filterEnvelope)
            events.push_back ({sample, 'S', note, voice.accent});
        else if (voice.gate && voice.targetPitch != target)
            events.push_back ({sample, 'G', note, voice.accent});
        else if (gate && ! voice.gate)
            events.push_back ({sample, 'R', note, voice.accent});
        gate = voice.gate;
        target = voice.targetPitch;
        filterEnvelope = voice.filterEnvelope;
    }
};

struct Instrument
{
    Engine engine;
    EngineBlock block;
    VoiceWatcher watcher;

    Instrument (int scale, float swingPercent)
    {
        block.parameters[bpmParameter] = (float)bpm;
        block.parameters[scaleParameter] = (float)scale;
        block.parameters[swingParameter] = swingPercent;
        engine.prepare (rate);
    }

    void startPreview (const Pattern& pattern)
    {
        engine.takePattern (0, 1, pattern);
        block.preview = PreviewCommand::start;
    }

    // Blocks of one sample, so that every change of the voice is seen at its own sample.
    void play (int samples, const std::vector<std::pair<std::int64_t, juce::MidiMessage>>& midi = {})
    {
        std::size_t next = 0;
        for (int i = 0; i < samples; ++i)
        {
            juce::MidiBuffer events;
            for (; next < midi.size() && midi[next].first <= i; ++next)
                events.addEvent (midi[next].second, 0);
            float sample = 0.0f;
            engine.renderBlock (block, events, AudioOutput{&sample, nullptr, 1});
            block.preview = PreviewCommand::none;
            watcher.look (engine.state().voice, i);
        }
    }
};

// The file's notes at the sample positions a host would deliver them, in file order.
std::vector<std::pair<std::int64_t, juce::MidiMessage>> hostEvents (juce::MidiFile file)
{
    file.convertTimestampTicksToSeconds();
    std::vector<std::pair<std::int64_t, juce::MidiMessage>> events;
    const auto& track = *file.getTrack (0);
    for (int i = 0; i < track.getNumEvents(); ++i)
    {
        const auto& message = track.getEventPointer (i)->message;
        if (message.isNoteOnOrOff())
            events.emplace_back ((std::int64_t) (message.getTimeStamp() * rate), message);
    }
    return events;
}

struct Timing
{
    int scale;
    float swingPercent;
};

TEST (ClipPlayback, AnExportedClipPlaysAsThePreviewOfItsPattern)
{
    // Tick positions round to whole ticks of 25 samples at 120 BPM, so times may differ by half a tick.
    constexpr int tolerance = 14;
    const auto bank = makeFactoryBank();
    for (const Timing timing : {Timing{2, 50.0f}, Timing{2, 66.0f}, Timing{1, 75.0f}})
    {
        for (int slot = 0; slot < 8; ++slot)
        {
            const Pattern& pattern = bank[(std::size_t)slot];
            SCOPED_TRACE (testing::Message()
                          << slotLabel (slot) << " scale " << timing.scale << " swing " << timing.swingPercent);
            const double stepBeats = timing.scale == 1 ? 0.5 : 0.25;
            // One loop; the last step's slide into the next loop is outside the clip.
            const int loopSamples = (int)(normaliseLength (pattern.length) * stepBeats * 60.0 / bpm * rate);

            Instrument preview (timing.scale, timing.swingPercent);
            preview.startPreview (pattern);
            preview.play (loopSamples);

            Instrument host (timing.scale, timing.swingPercent);
            host.play (loopSamples,
                       hostEvents (buildPatternMidiFile (pattern, timing.scale, timing.swingPercent / 100.0, bpm,
                                                         MidiExportSettings{}, 0, kMaxSteps - 1)));

            const auto& expected = preview.watcher.events;
            ASSERT_GT (expected.size(), 8u) << "the preview played";
            const auto& actual = host.watcher.events;
            ASSERT_EQ (actual.size(), expected.size()) << testing::PrintToString (actual) << "\n"
                                                       << testing::PrintToString (expected);
            for (std::size_t i = 0; i < expected.size(); ++i)
            {
                EXPECT_EQ (actual[i].kind, expected[i].kind) << "event " << i << ": " << expected[i];
                EXPECT_EQ (actual[i].note, expected[i].note) << "event " << i << ": " << expected[i];
                if (expected[i].kind != 'R')
                {
                    EXPECT_EQ (actual[i].accent, expected[i].accent) << "event " << i << ": " << expected[i];
                }
                EXPECT_LE (std::abs (actual[i].sample - expected[i].sample), tolerance)
                    << "event " << i << ": " << expected[i] << " played as " << actual[i];
            }
        }
    }
}
} // namespace
