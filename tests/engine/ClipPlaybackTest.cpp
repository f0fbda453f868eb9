#include "SongHost.h"
#include "VoiceEvents.h"

#include "engine/Engine.h"
#include "midifile/MidiExport.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternText.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace blorva;

// A clip written from a pattern and played into the instrument by a host must drive the voice as the
// pattern itself does, in the preview or following the host: the same notes started, glided into and
// released, at the same times.
namespace
{
constexpr double rate = 48000.0;
constexpr double bpm = 120.0;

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
        PatternBank bank{};
        bank[0] = pattern;
        engine.takeBank (1, bank);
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

// Tick positions round to whole ticks of 25 samples at 120 BPM, so times may differ by half a tick.
constexpr int tickTolerance = 14;

void expectSameVoiceEvents (const std::vector<VoiceEvent>& actual, const std::vector<VoiceEvent>& expected)
{
    ASSERT_GT (expected.size(), 8u) << "the pattern played";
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
        EXPECT_LE (std::abs (actual[i].sample - expected[i].sample), tickTolerance)
            << "event " << i << ": " << expected[i] << " played as " << actual[i];
    }
}

const Timing timings[] = {{2, 50.0f}, {2, 66.0f}, {1, 75.0f}};

int passSamples (const Pattern& pattern, int scale)
{
    const double stepBeats = scale == 1 ? 0.5 : 0.25;
    return (int)(clampLength (pattern.length) * stepBeats * 60.0 / bpm * rate);
}

juce::MidiFile clipOf (const Pattern& pattern, const Timing& timing)
{
    return buildPatternMidiFile (pattern, timing.scale, timing.swingPercent / 100.0, bpm, MidiExportSettings{}, 0,
                                 maxSteps - 1);
}

// Every factory line at every timing, each case traced.
template <typename Check>
void forEachFactoryLine (Check&& check)
{
    const auto bank = makeFactoryBank();
    for (const Timing timing : timings)
        for (int slot = 0; slot < 8; ++slot)
        {
            SCOPED_TRACE (testing::Message()
                          << slotLabel (slot) << " scale " << timing.scale << " swing " << timing.swingPercent);
            check (bank[(std::size_t)slot], timing);
        }
}

TEST (ClipPlayback, AnExportedClipPlaysAsThePreviewOfItsPattern)
{
    forEachFactoryLine (
        [] (const Pattern& pattern, const Timing& timing)
        {
            // One pass; the last step's slide into the next pass is outside the clip.
            const int loopSamples = passSamples (pattern, timing.scale);

            Instrument preview (timing.scale, timing.swingPercent);
            preview.startPreview (pattern);
            preview.play (loopSamples);

            Instrument host (timing.scale, timing.swingPercent);
            host.play (loopSamples, hostEvents (clipOf (pattern, timing)));
            expectSameVoiceEvents (host.watcher.events, preview.watcher.events);
        });
}

// The host loops one pass of the pattern: following it, the pattern plays as the host plays its clip
// looped, the notes that would run past the loop's end cut there as hosts do.
TEST (ClipPlayback, APatternFollowingTheHostPlaysAsItsClipInAHostLoopWhateverTheBlocks)
{
    forEachFactoryLine (
        [] (const Pattern& pattern, const Timing& timing)
        {
            const int pass = passSamples (pattern, timing.scale);

            std::vector<std::pair<std::int64_t, juce::MidiMessage>> looped;
            for (int loop = 0; loop < 2; ++loop)
                for (auto [at, message] : hostEvents (clipOf (pattern, timing)))
                {
                    if (at >= pass && message.isNoteOff())
                        at = pass;
                    if (at < pass || message.isNoteOff())
                        looped.emplace_back (at + loop * pass, message);
                }
            Instrument clip (timing.scale, timing.swingPercent);
            clip.play (2 * pass, looped);

            for (int blockSize : {1, 64, 333, 4096})
            {
                SCOPED_TRACE (testing::Message() << "blocks of " << blockSize);
                SongHost host;
                host.store (0, pattern);
                host.block.parameters[scaleParameter] = (float)timing.scale;
                host.block.parameters[swingParameter] = timing.swingPercent;
                const double loopEnd = pass * bpm / 60.0 / rate;
                const auto followed = host.play ({{2 * pass, 0.0, bpm, 0.0, loopEnd}}, blockSize);
                expectSameVoiceEvents (followed.watcher.events, clip.watcher.events);
            }
        });
}
} // namespace
