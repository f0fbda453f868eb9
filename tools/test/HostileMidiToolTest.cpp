#include "../MidiFileEvents.h"
#include "../ToolOptions.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <random>

using namespace blorva;

// MIDI and state files built to cost the tool time or memory out of proportion to their size. These run
// under a CTest time limit of 30 s (tools/CMakeLists.txt): the framework's conversion of ticks to
// seconds and the buffer's insertion of events are quadratic, and took minutes on files below 4 MB.
namespace
{
struct HostileMidi : ToolFolderTest
{
    juce::File write (const char* name, const juce::MidiFile& file) const
    {
        const auto out = folder.getChildFile (name);
        out.deleteFile();
        juce::FileOutputStream stream (out);
        EXPECT_TRUE (file.writeTo (stream));
        return out;
    }
};

// The events as the tool used to read them, through the framework's own conversion.
std::vector<TimedMidiEvent> framedEvents (const juce::File& file, double sampleRate)
{
    juce::FileInputStream stream (file);
    juce::MidiFile midiFile;
    EXPECT_TRUE (midiFile.readFrom (stream, false));
    midiFile.convertTimestampTicksToSeconds();
    std::vector<TimedMidiEvent> events;
    for (int track = 0; track < midiFile.getNumTracks(); ++track)
        for (const auto* holder : *midiFile.getTrack (track))
            if (! holder->message.isMetaEvent())
                events.push_back ({static_cast<int64_t> (std::max (0.0, holder->message.getTimeStamp()) * sampleRate),
                                   holder->message});
    std::stable_sort (events.begin(), events.end(),
                      [] (const TimedMidiEvent& a, const TimedMidiEvent& b) { return a.sample < b.sample; });
    return events;
}

// Tracks whose tempo and time signature changes interleave, some on the same tick as each other and as notes.
juce::MidiFile tempoMaze (short timeFormat, unsigned seed)
{
    std::mt19937 random (seed);
    juce::MidiFile file;
    if (timeFormat > 0)
        file.setTicksPerQuarterNote (timeFormat);
    else
        file.setSmpteTimeFormat (25, 40);
    for (int t = 0; t < 3; ++t)
    {
        juce::MidiMessageSequence track;
        double tick = 0;
        for (int i = 0; i < 600; ++i)
        {
            tick += std::uniform_int_distribution<int> (0, 3) (random) * 37;
            switch (random() % 4)
            {
                case 0:
                    track.addEvent (juce::MidiMessage::tempoMetaEvent (200000 + (int)(random() % 1300000)), tick);
                    break;
                case 1:
                    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (3, 8), tick);
                    break;
                default:
                    track.addEvent (juce::MidiMessage::noteOn (1, 30 + (int)(random() % 40), (juce::uint8)90), tick);
                    track.addEvent (juce::MidiMessage::noteOff (1, 30 + (int)(random() % 40)), tick + 11);
            }
        }
        track.updateMatchedPairs();
        file.addTrack (track);
    }
    return file;
}

TEST_F (HostileMidi, EventsLandOnTheSamplesTheFrameworksConversionGives)
{
    for (const auto& [timeFormat, seed] : {std::pair<short, unsigned>{96, 1}, {480, 2}, {1, 3}, {-1, 4}})
    {
        const auto file = write ("maze.mid", tempoMaze (timeFormat, seed));
        const auto expected = framedEvents (file, 44100.0);
        const auto events = readMidiFileEvents (file, 44100.0);
        ASSERT_EQ (events.size(), expected.size()) << timeFormat;
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            ASSERT_EQ (events[i].sample, expected[i].sample) << timeFormat << " event " << i;
            ASSERT_TRUE (events[i].message.getDescription() == expected[i].message.getDescription()) << i;
        }
    }
}

TEST_F (HostileMidi, AFileFullOfTempoChangesIsReadInLinearTime)
{
    // 300,000 changes in two tracks, the second one's before the first one's: the framework gathered
    // them by sorted insertion and walked them all before each event.
    juce::MidiFile file;
    file.setTicksPerQuarterNote (96);
    for (const double offset : {150000.0, 0.0})
    {
        juce::MidiMessageSequence track;
        for (int i = 0; i < 150000; ++i)
            track.addEvent (juce::MidiMessage::tempoMetaEvent (500000 + i % 7), offset + i);
        track.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8)100), offset + 10);
        track.addEvent (juce::MidiMessage::noteOff (1, 36), offset + 20);
        file.addTrack (track);
    }
    const auto midi = write ("tempo.mid", file);
    ASSERT_LT (midi.getSize(), 4 * 1024 * 1024);
    const auto events = readMidiFileEvents (midi, 48000.0);
    ASSERT_EQ (events.size(), 4u);
    // tick 10 at 0.5 s a quarter note of 96 ticks, plus a change every tick of 500000..500006 us
    EXPECT_NEAR ((double)events[0].sample / 48000.0, 10 * 0.5 / 96, 1e-3);
}

TEST_F (HostileMidi, ARenderOfManyEventsOnOneTickFinishes)
{
    // 300,000 events on tick 0: each one added to the block's buffer walked all those before it
    juce::MidiMessageSequence track;
    for (int i = 0; i < 150000; ++i)
    {
        track.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8)100), 0);
        track.addEvent (juce::MidiMessage::noteOff (1, 48), 0);
    }
    juce::MidiFile file;
    file.setTicksPerQuarterNote (96);
    file.addTrack (track);
    const auto midi = write ("one-tick.mid", file);

    const auto result =
        run ({"render", "-o", path ("out.wav"), "--midi", midi.getFullPathName(), "--seconds", "2", "--rate", "48000"});
    ASSERT_EQ (result.exitCode, 0) << result.output;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (juce::File (path ("out.wav"))));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, 96000);
}

TEST_F (HostileMidi, DevicesAndOversizedFilesAreReadOnlyUpToTheLimit)
{
    const juce::File endless ("/dev/zero");
    if (! endless.exists())
        GTEST_SKIP() << "no /dev/zero";
    const std::pair<juce::StringArray, const char*> cases[] = {
        {{"render", "-o", path ("z.wav"), "--midi", "/dev/zero"}, "not a readable MIDI file: /dev/zero"},
        {{"show", "--state", "/dev/zero"}, "not a BLORVA-1 state: /dev/zero"},
        {{"import", "/dev/zero"}, "NOT A MIDI FILE"},
        {{"render", "-o", path ("z.wav"), "--preset", "/dev/zero"}, "NOT A PRESET FILE"},
        {{"bank", "load", "/dev/zero", "--save-state", path ("z.state")}, "NOT A BANK FILE"},
    };
    for (const auto& [args, message] : cases)
    {
        const auto result = run (args);
        EXPECT_NE (result.exitCode, 0) << args.joinIntoString (" ");
        EXPECT_TRUE (result.output.contains (message)) << args.joinIntoString (" ") << "\n" << result.output;
    }
    EXPECT_FALSE (juce::File (path ("z.wav")).exists());
}
} // namespace
