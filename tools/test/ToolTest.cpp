/*
 * Covers the render, show, demo and help commands by running the program and inspecting its files
 * and text. The fixture writes small MIDI files whose ticks convert to round sample positions, and
 * the tests read the resulting WAV back to check format, length, level and the first sample that
 * sounds. wavChunks looks at the raw bytes of the file where a decoded reading would hide how its
 * header is built. Unless a rate is given, sample positions assume the default of 48000 Hz.
 */
#include "ToolProcess.h"
#include "engine/ParameterTable.h"
#include "engine/Settings.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using namespace blorva;

// Runs the built blorva1 program and checks what it wrote, not just how it exited.
namespace
{
struct BlorvaTool : ToolFolderTest
{
    static RenderedFile read (const juce::String& file) { return readRenderedFile (file); }

    // Writes a file with the tempo in one track and the given events in another. With 960 ticks to
    // a quarter note, tick 960 at 120 BPM is 0.5 s, or sample 24000 at 48 kHz. A FileOutputStream
    // adds to the end of an existing file, so each call in a test needs a name of its own.
    juce::File writeMidiFile (const char* name, const juce::MidiMessageSequence& track, double bpm)
    {
        juce::MidiMessageSequence tempo;
        // MIDI states the tempo in microseconds per quarter note: 60000000 / 120 = 500000. The
        // cast drops any fraction, so other tempos may be very slightly off.
        tempo.addEvent (juce::MidiMessage::tempoMetaEvent (static_cast<int> (60000000.0 / bpm)), 0);
        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (960);
        midi.addTrack (tempo);
        midi.addTrack (track);
        const auto file = folder.getChildFile (name);
        juce::FileOutputStream stream (file);
        midi.writeTo (stream);
        return file;
    }
};

// Only pattern and length are given, so the format checked here is the default one. The expected
// length is 4 * 60 / 124 * 48000 = 92903.2, rounded to 92903 samples.
TEST_F (BlorvaTool, RendersThePreviewOfAFactoryPatternWithTheDefaults)
{
    const auto result = run ({"render", "-o", path ("a01.wav"), "--pattern", "A01", "--bars", "1"});
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("rendered")) << result.output;
    EXPECT_TRUE (result.output.contains ("real time")) << result.output;

    const auto file = read (path ("a01.wav"));
    EXPECT_EQ (file.sampleRate, 48000.0);
    EXPECT_EQ (file.channels, 2);
    EXPECT_EQ (file.bits, 32);
    EXPECT_TRUE (file.floatingPoint);
    // One bar of four beats at the default 124 BPM.
    EXPECT_EQ (file.audio.getNumSamples(), static_cast<int> (std::llround (4 * 60.0 / 124.0 * 48000)));
    EXPECT_GT (file.peak(), 0.05f);
    // A floating-point file can hold samples beyond 1.0, so the limit leaves some headroom above
    // full scale.
    EXPECT_LE (file.peak(), 1.5f);
    EXPECT_LT (file.firstSoundingSample(), 100) << "the preview plays from beat 0 on the first block";
    // Both channels must carry the same signal. Every 97th sample is compared, nearly a thousand
    // in all, and ASSERT stops at the first difference instead of reporting each one.
    for (int i = 0; i < file.audio.getNumSamples(); i += 97)
        ASSERT_EQ (file.audio.getSample (0, i), file.audio.getSample (1, i));
}

// The chunks of a RIFF WAVE file by name, each with its bytes.
std::map<std::string, juce::MemoryBlock> wavChunks (const juce::MemoryBlock& file)
{
    // Stays empty when the file is shorter than the 12-byte RIFF header or is of another kind.
    // Looking up a chunk then gives an empty block, and the size check in the test fails.
    std::map<std::string, juce::MemoryBlock> chunks;
    const auto* bytes = static_cast<const char*> (file.getData());
    if (file.getSize() < 12 || std::string (bytes, 4) != "RIFF" || std::string (bytes + 8, 4) != "WAVE")
        return chunks;
    // A chunk starts with a four-letter name and a four-byte size, so the loop goes on only while
    // those 8 bytes are within the file.
    for (std::size_t at = 12; at + 8 <= file.getSize();)
    {
        const auto size = juce::ByteOrder::littleEndianInt (bytes + at + 4);
        // Keeps at most 64 bytes of each chunk, so the audio data is not copied whole. The size of
        // a stored block is therefore the chunk's real size only up to 64, which covers the format
        // chunks of 16, 18 and 40 bytes.
        chunks[std::string (bytes + at, 4)] = juce::MemoryBlock (bytes + at + 8, std::min<std::size_t> (size, 64));
        // Chunks start at even offsets, and the padding byte is not part of the stored size: a
        // chunk of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return chunks;
}

// Reads two bytes at an offset that the caller has to know is inside the block. The value is
// unsigned before it becomes an int, so the tag 0xfffe compares as 65534 and not as -2.
int littleEndianShort (const juce::MemoryBlock& block, int at)
{
    return juce::ByteOrder::littleEndianShort (static_cast<const char*> (block.getData()) + at);
}

TEST_F (BlorvaTool, FormatOptionsShapeTheFile)
{
    const struct
    {
        const char *rate, *channels, *bits;
        int expectedBits;
        std::size_t formatChunkSize;
        int formatTag;
    } cases[] = {
        {"44100", "1", "16", 16, 16, 1}, {"96000", "2", "24", 24, 40, 0xfffe}, {"22050", "1", "32", 32, 18, 3}};
    for (const auto& c : cases)
    {
        const auto out = path ("format.wav");
        // Blocks of 100 do not divide every length: half a second at 22050 Hz is 11025 samples,
        // 110 full blocks and a last one of 25. The length check below fails if that last block is
        // dropped or written in full.
        const auto result = run ({"render", "-o", out, "--seconds", "0.5", "--rate", c.rate, "--channels", c.channels,
                                  "--bits", c.bits, "--block", "100"});
        ASSERT_EQ (result.exitCode, 0) << result.output;
        const auto file = read (out);
        EXPECT_EQ (file.sampleRate, juce::String (c.rate).getDoubleValue());
        EXPECT_EQ (file.channels, juce::String (c.channels).getIntValue());
        EXPECT_EQ (file.bits, c.expectedBits);
        EXPECT_EQ (file.audio.getNumSamples(), static_cast<int> (file.sampleRate / 2));
        EXPECT_GT (file.peak(), 0.01f) << c.rate;

        // The format chunk readers expect: plain for 16-bit PCM, extensible for 24-bit PCM, and for float
        // the extension size with a fact chunk, as every format but PCM has.
        auto chunks = wavChunks (fileBytes (out));
        const auto& format = chunks["fmt "];
        // ASSERT, because the reads at offsets 16 and 24 below are only inside the chunk when it
        // has the expected size.
        ASSERT_EQ (format.getSize(), c.formatChunkSize) << c.bits;
        EXPECT_EQ (littleEndianShort (format, 0), c.formatTag) << c.bits;
        if (c.formatChunkSize > 16)
        {
            // The extension size is itself two bytes long and follows the 16 basic ones, so it
            // counts what comes after byte 18: 22 for a chunk of 40, and 0 for one of 18.
            EXPECT_EQ (littleEndianShort (format, 16), c.formatChunkSize - 18) << "extension size";
        }
        if (c.formatTag == 0xfffe)
        {
            // In the extensible form the sub-format identifier starts at byte 24, and its first
            // two bytes hold the ordinary format tag, 1 for PCM.
            EXPECT_EQ (littleEndianShort (format, 24), 1) << "PCM sub-format";
        }
        // Has to come before the lookup of "fact" below, because operator[] on a map adds a
        // missing entry and would make the count 1.
        EXPECT_EQ (chunks.count ("fact"), c.formatTag == 3 ? 1u : 0u) << c.bits;
        if (c.formatTag == 3)
        {
            // The fact chunk gives the length in samples per channel, which is also how the audio
            // buffer counts.
            EXPECT_EQ (juce::ByteOrder::littleEndianInt (chunks["fact"].getData()),
                       static_cast<juce::uint32> (file.audio.getNumSamples()));
        }
    }
}

// Rests must give exact silence, not just a low level. In the second render the note is the third
// word, step 2 counted from 0, so it starts at 2 * 0.125 s * 48000 = 12000.
TEST_F (BlorvaTool, NotationIsWhatPlays)
{
    ASSERT_EQ (run ({"render", "-o", path ("rests.wav"), "--notation", "- - - -", "--seconds", "1"}).exitCode, 0);
    EXPECT_EQ (read (path ("rests.wav")).peak(), 0.0f);

    ASSERT_EQ (run ({"render", "-o", path ("one.wav"), "--notation", "- - C2.4 -", "--seconds", "0.5", "--set",
                     "bpm=120", "--set", "sync=0"})
                   .exitCode,
               0);
    // 1/16 steps at 120 BPM last 125 ms: the note starts on step 2.
    EXPECT_NEAR (read (path ("one.wav")).firstSoundingSample(), 12000, 1);
}

TEST_F (BlorvaTool, SettingsReachTheProcessorBeforeItPlays)
{
    ASSERT_EQ (run ({"render", "-o", path ("plain.wav"), "--seconds", "0.5"}).exitCode, 0);
    // Half of the default volume, 0.75. The level follows the square: 0.5625 for the default and
    // 0.140625 here, a ratio of 4.
    ASSERT_EQ (run ({"render", "-o", path ("quiet.wav"), "--seconds", "0.5", "--set", "volume=0.375"}).exitCode, 0);
    const auto plain = read (path ("plain.wav"));
    const auto quiet = read (path ("quiet.wav"));
    // Volume works as v squared: half the volume is a quarter of the level, sample for sample.
    EXPECT_NEAR (quiet.peak(), plain.peak() / 4.0f, 1e-4f);

    ASSERT_EQ (run ({"render", "-o", path ("dirt.wav"), "--seconds", "0.5", "--set", "dirt=1"}).exitCode, 0);
    const auto dirty = read (path ("dirt.wav"));
    // One sample in the sounding part is enough, since the two renders differ only in this
    // setting.
    EXPECT_NE (dirty.audio.getSample (0, 2000), plain.audio.getSample (0, 2000));
}

// --quality sets the voice of the render; without it the render sounds as every render before.
TEST_F (BlorvaTool, QualityChoosesTheVoiceOfTheRender)
{
    // Cutoff, dirt and drive at their maximum, so that the two qualities have something to differ
    // on. All renders use these same settings and length.
    const juce::StringArray bright{"--seconds", "0.5", "--set", "cutoff=1", "--set", "dirt=1", "--set", "drive=1"};
    // The fixed arguments are inserted at the front in reverse order, which gives render, -o, the
    // path, then the extra options and the settings in bright. The run is checked with EXPECT
    // because the lambda returns the file it read.
    const auto render = [this, &bright] (const char* name, juce::StringArray extra)
    {
        extra.insert (0, path (name));
        extra.insert (0, "-o");
        extra.insert (0, "render");
        extra.addArray (bright);
        EXPECT_EQ (run (extra).exitCode, 0) << extra.joinIntoString (" ");
        return read (path (name));
    };
    const auto plain = render ("plain.wav", {});
    const auto normal = render ("normal.wav", {"--quality", "normal"});
    const auto high = render ("high.wav", {"--quality", "high"});
    float largestNormal = 0.0f, largestHigh = 0.0f;
    double plainPower = 0.0, highPower = 0.0;
    // The length of the plain render serves for all three, as each was asked for 0.5 seconds.
    for (int i = 0; i < plain.audio.getNumSamples(); ++i)
    {
        // Sums of squares over the same number of samples, so their ratio is the ratio of the mean
        // powers.
        plainPower += std::pow (plain.audio.getSample (0, i), 2.0);
        highPower += std::pow (high.audio.getSample (0, i), 2.0);
        largestNormal =
            std::max (largestNormal, std::abs (normal.audio.getSample (0, i) - plain.audio.getSample (0, i)));
        largestHigh = std::max (largestHigh, std::abs (high.audio.getSample (0, i) - plain.audio.getSample (0, i)));
    }
    EXPECT_EQ (largestNormal, 0.0f) << "the normal quality is the sound of every render before";
    // The high quality must really change the samples; otherwise the comparison of levels below
    // would hold for an option that does nothing.
    EXPECT_GT (largestHigh, 1e-3f);
    // Half a decibel either way allows a power ratio from about 0.89 to 1.12.
    EXPECT_NEAR (10.0 * std::log10 (highPower / plainPower), 0.0, 0.5) << "the same sound, only cleaner";
}

TEST_F (BlorvaTool, MidiFileNotesLandOnTheirSample)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8)100), 960); // beat 1: 0.5 s at 120 BPM
    track.addEvent (juce::MidiMessage::noteOff (1, 36), 1920);
    const auto midi = writeMidiFile ("line.mid", track, 120.0);

    // With blocks of 333 the note at sample 24000 falls in the block that starts at 72 * 333 =
    // 23976, 24 samples in. A note moved to the start of its block would be heard too early and
    // fail the exact check below.
    const auto result = run ({"render", "-o", path ("midi.wav"), "--midi", midi.getFullPathName(), "--block", "333"});
    ASSERT_EQ (result.exitCode, 0) << result.output;
    const auto file = read (path ("midi.wav"));
    EXPECT_EQ (file.firstSoundingSample(), 24000);
    // To the last event (1.0 s) plus the 0.5 s tail.
    EXPECT_EQ (file.audio.getNumSamples(), 72000);
    // The window runs from 1.25 s to the end at 1.5 s, which gives the note a quarter of a second
    // to fade after its release.
    EXPECT_LT (file.audio.getMagnitude (0, 60000, 12000), 1e-3f) << "released at 1.0 s";
}

TEST_F (BlorvaTool, MidiControllersMoveTheKnobsOnAudioTime)
{
    // The note is held until 1.0 s, while the volume goes to 0 at 0.5 s. The silence measured from
    // 0.75 s to 0.85 s can therefore only come from the controller and not from the end of the
    // note.
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8)100), 0);
    track.addEvent (juce::MidiMessage::controllerEvent (1, 7, 0), 960); // volume to 0 at 0.5 s
    track.addEvent (juce::MidiMessage::noteOff (1, 36), 1920);
    const auto midi = writeMidiFile ("cc.mid", track, 120.0);

    ASSERT_EQ (run ({"render", "-o", path ("cc.wav"), "--midi", midi.getFullPathName()}).exitCode, 0);
    const auto file = read (path ("cc.wav"));
    // From 0.25 s to 0.35 s, before the controller event: the note has to be audible there, or the
    // silence below would prove nothing.
    EXPECT_GT (file.audio.getMagnitude (0, 12000, 4800), 0.01f);
    EXPECT_LT (file.audio.getMagnitude (0, 36000, 4800), 1e-4f) << "volume 0 within a timer period";
}

// Makes a notation line of count equal notes. It is used on both sides of the limit: 32 words are
// accepted by show, and 33 are refused by render.
juce::String words (int count)
{
    juce::StringArray list;
    for (int i = 0; i < count; ++i)
        list.add ("C2");
    return list.joinIntoString (" ");
}

TEST_F (BlorvaTool, BadArgumentsFailWithOneLineAndNoFile)
{
    // The one file in the folder before any command runs. The count at the end of the loop relies
    // on that.
    const auto notMidi = folder.getChildFile ("text.mid");
    notMidi.replaceWithText ("this is not a MIDI file");
    const auto out = path ("bad.wav");
    // Several rows sit just past a limit. Slots count from 0 to 63, so 64 is the first number
    // refused, as A17 and E01 are in letters. The tempo 1e40 is more than a float can hold, and
    // 0.00001 seconds at 48000 Hz is 0.48 of a sample, so nothing would be rendered.
    const struct
    {
        juce::StringArray args;
        juce::String mentions;
    } cases[] = {
        {{"render", "-o", out, "--midi", path ("missing.mid")}, "not found"},
        {{"render", "-o", out, "--midi", notMidi.getFullPathName()}, "not a readable MIDI file"},
        {{"render", "-o", out, "--pattern", "E01"}, "slot out of range"},
        {{"render", "-o", out, "--pattern", "64"}, "slot out of range"},
        {{"render", "-o", out, "--pattern", "A17"}, "slot out of range"},
        {{"render", "-o", out, "--loud"}, "unknown option"},
        {{"render", "-o", out, "--set", "wobble=1"}, "wobble"},
        {{"render", "-o", out, "--set", "cutoff=lots"}, "cannot be read: lots"},
        {{"render", "-o", out, "--set", "bpm=1e40"}, "out of range"},
        {{"render", "-o", out, "--bits", "8"}, "--bits"},
        {{"render", "-o", out, "--quality", "best"}, "--quality must be normal or high, not best"},
        {{"render", "-o", out, "--seconds", "-1"}, "--seconds"},
        {{"render", "-o", out, "--seconds", "99999"}, "longer than"},
        {{"render", "-o", out, "--seconds", "0.00001"}, "holds no sample"},
        {{"render", "--seconds", "1"}, "-o"},
        {{"render", "-o", out, "-o", path ("other.wav")}, "-o is given twice"},
        {{"render", "-o", out, "--seconds", "1", "--bars", "2", "--seconds", "2"}, "--seconds is given twice"},
        {{"render", "-o", out, "--set", "cutoff=0.2", "--set", "cutoff=0.4"}, "cutoff is set twice"},
        // The path the user gave, not the temporary file beside it.
        {{"render", "-o", path ("no/such/folder/x.wav")}, "cannot write " + path ("no/such/folder/x.wav") + "\n"},
        {{"render", "-o", folder.getFullPathName()}, "cannot write " + folder.getFullPathName() + "\n"},
        {{"render", "-o", out, "--notation", "H2 Q3 zz"}, "--notation cannot read H2, Q3, zz"},
        {{"render", "-o", out, "--notation", "C2 Db2 C2.7 -"}, "cannot read Db2, C2.7"},
        {{"render", "-o", out, "--notation", "C2 C9 C-2"}, "out of range: C9, C-2"},
        {{"render", "-o", out, "--notation", words (33)}, "--notation has 33 words"},
        {{"render", "-o", out, "--pattern", "A01", "--notation", "C2"}, "does not go with --pattern"},
        {{"render", "-o", out, "--length", "0"}, "--length must be a whole number from 1 to 32, not 0"},
        {{"render", "-o", out, "--length", "33"}, "from 1 to 32, not 33"},
        {{"render", "-o", out, "--length", "7.5"}, "from 1 to 32, not 7.5"},
        {{"render", "-o", out, "--timing", "swing"}, "--timing must be straight or triplet, not swing"},
        {{"show", "--pattern", "Z9"}, "slot out of range"},
        {{"frobnicate"}, "unknown command"},
    };
    for (const auto& c : cases)
    {
        const auto result = run (c.args);
        EXPECT_NE (result.exitCode, 0) << c.args.joinIntoString (" ");
        EXPECT_TRUE (result.output.contains (c.mentions)) << result.output;
        // A successful render prints this word, as the first test checks, so a refused one must
        // not claim it.
        EXPECT_FALSE (result.output.containsIgnoreCase ("rendered")) << result.output;
        EXPECT_FALSE (juce::File (out).exists()) << c.args.joinIntoString (" ");
        // Searches the subfolders too, so a temporary file left beside any of the output paths is
        // noticed, even when the path in the row is not the one checked above.
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true).size(), 1) << "only text.mid is left";
    }
}

TEST_F (BlorvaTool, EveryCommandHasItsOwnHelpAndTheToolItsVersion)
{
    const auto version = run ({"--version"});
    EXPECT_EQ (version.exitCode, 0);
    // The two strings are joined by the compiler, so the version macro has to be a string literal.
    EXPECT_EQ (version.output.trim(), "blorva1 " JucePlugin_VersionString);

    const auto overview = run ({"help"});
    ASSERT_EQ (overview.exitCode, 0);
    for (const char* command : {"render", "show", "save-state", "export", "import", "demo", "snapshot"})
    {
        SCOPED_TRACE (command);
        EXPECT_TRUE (overview.output.contains (juce::String ("blorva1 ") + command)) << overview.output;
        // Help has three spellings. In the second one -h follows another option, and the command
        // has to print its help instead of trying to carry out the rest.
        for (const auto& args : {juce::StringArray{command, "--help"}, juce::StringArray{command, "-o", "x", "-h"},
                                 juce::StringArray{"help", command}})
        {
            const auto help = run (args);
            EXPECT_EQ (help.exitCode, 0) << args.joinIntoString (" ");
            EXPECT_TRUE (help.output.startsWith (juce::String ("usage:\n  blorva1 ") + command + " ")) << help.output;
            // The help of another command must not list show, which would mean that the whole
            // overview was printed instead of that command's part.
            EXPECT_FALSE (help.output.contains ("blorva1 show") && juce::String (command) != "show") << help.output;
        }
    }
    EXPECT_NE (run ({"help", "frobnicate"}).exitCode, 0);
    for (const auto& args : {juce::StringArray{"help", "--help"}, juce::StringArray{"help", "-h"},
                             juce::StringArray{"--help"}, juce::StringArray{"help", "help"}})
    {
        const auto help = run (args);
        EXPECT_EQ (help.exitCode, 0) << args.joinIntoString (" ");
        EXPECT_EQ (help.output, overview.output) << args.joinIntoString (" ") << ": help on help is the overview";
    }

    // Every parameter with its range in its own texts, and its choices.
    for (const auto& help : {overview, run ({"render", "--help"})})
        for (const auto& parameter : parameterTable)
        {
            // The line break and indent before the ID and the space after it keep the search from
            // matching inside a longer ID or a sentence. If the parameter is not listed, the line
            // is empty and the checks below fail with its ID in the message.
            const auto line =
                help.output.fromFirstOccurrenceOf ("\n  " + juce::String (parameter.id) + " ", false, false)
                    .upToFirstOccurrenceOf ("\n", false, false);
            EXPECT_TRUE (line.contains (parameter.name)) << parameter.id << ": " << line;
            EXPECT_TRUE (line.contains (parameterValueText (parameter, parameter.minimum))) << line;
            EXPECT_TRUE (line.contains (parameterValueText (parameter, parameter.maximum))) << line;
            // A parameter with a choice count of 0 skips this loop and is checked by name and
            // range alone.
            for (int choice = 0; choice < parameter.numChoices; ++choice)
                EXPECT_TRUE (line.contains (parameter.choices[static_cast<std::size_t> (choice)])) << line;
        }
    // and every setting by its state attribute, with its range
    for (const auto& help : {overview, run ({"show", "--help"})})
        for (const auto& setting : settingsTable)
        {
            const auto line =
                help.output.fromFirstOccurrenceOf ("\n  " + juce::String (setting.stateKey) + " ", false, false)
                    .upToFirstOccurrenceOf ("\n", false, false);
            // Settings are listed with their plain numbers, unlike the parameters above, whose
            // limits appear in the parameter's own texts.
            EXPECT_TRUE (line.contains (juce::String (setting.minimum) + " .. " + juce::String (setting.maximum)))
                << setting.stateKey << ": " << line;
        }
    EXPECT_TRUE (overview.output.contains ("nothing is clamped")) << "the one rule for values";
}

TEST_F (BlorvaTool, ShowPrintsTheStepTable)
{
    const auto result = run ({"show", "--pattern", "a03"});
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.startsWith ("A03  Rubber Eight  8 steps")) << result.output;
    EXPECT_TRUE (result.output.contains ("notation: A1 A1 A2a A1 - A1 G2s A2")) << result.output;
    juce::StringArray lines;
    lines.addLines (result.output.trimEnd());
    // Four lines come before the table, then one for each of the 8 steps, then four after it: 16
    // in all. The indexes 4 + n below rest on this layout.
    EXPECT_EQ (lines.size(), 4 + 8 + 4) << "and the chain, following and the settings under the table";
    EXPECT_EQ (lines[lines.size() - 1], "settings: all at their defaults");
    // The table numbers its steps from 1, so index 2 is step 3. It is the third word of the
    // notation above, A2a, whose trailing a shows up in the accent column.
    EXPECT_TRUE (lines[4 + 2].startsWith ("3     A2    A       .      50%")) << lines[6];
    EXPECT_TRUE (lines[4 + 4].startsWith ("5     -")) << lines[8];

    // Three words again fill up to 8 steps. The first one carries a gate digit and both flags: its
    // 3 is shown as 75%, where the step without a digit above shows 50%.
    const auto notation = run ({"show", "--notation", "C2.3as - G#1"});
    EXPECT_TRUE (notation.output.contains ("8 steps")) << notation.output;
    const auto longest = run ({"show", "--notation", words (32)});
    EXPECT_EQ (longest.exitCode, 0) << longest.output;
    EXPECT_TRUE (longest.output.contains ("32 steps")) << longest.output;
    EXPECT_TRUE (notation.output.contains ("1     C2    A       S      75%")) << notation.output;
}

TEST_F (BlorvaTool, DemoRendersEveryFactoryLine)
{
    // A quarter of a bar is one beat, which has to be enough for every line to be heard.
    const auto result = run ({"demo", "--out", path ("demo"), "--bars", "0.25"});
    ASSERT_EQ (result.exitCode, 0) << result.output;
    const auto files = folder.getChildFile ("demo").findChildFiles (juce::File::findFiles, false, "*.wav");
    // The loop below passes when there are no files, so this count is what catches a demo that
    // wrote nothing.
    EXPECT_EQ (files.size(), 8);
    EXPECT_TRUE (folder.getChildFile ("demo/A01-acid-starter.wav").existsAsFile());
    for (const auto& file : files)
        EXPECT_GT (read (file.getFullPathName()).peak(), 0.01f) << file.getFileName();
}
} // namespace

// A state holding volume="nan" once rendered all-NaN samples reported as "peak 0.0000" with exit 0. The
// value now takes its default, so the render plays; a line of rests is silent and still succeeds.
TEST_F (BlorvaTool, RendersThatAreNotNumbersOrSilentAreReportedAsTheyAre)
{
    ASSERT_EQ (run ({"save-state", "-o", path ("s.bin"), "--pattern", "A01"}).exitCode, 0);
    const auto saved = fileBytes (path ("s.bin"));
    // The state is two 4-byte integers, the XML text and a closing zero byte. Skipping 8 bytes at
    // the front and 9 in total leaves just the text, and the writes below put the same parts back
    // around the edited one.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8, (int)saved.getSize() - 9);
    // The search text is 26 characters long, so start is the first character of the value. If it
    // is not found, indexOf gives -1 and start becomes 25, which the check below refuses.
    const auto start = text.indexOf ("<PARAM id=\"volume\" value=\"") + 26;
    ASSERT_GT (start, 26);
    // Replaces everything up to the closing quote, whatever the length of the old value.
    const auto edited = text.substring (0, start) + "nan" + text.substring (text.indexOf (start, "\""));
    juce::MemoryBlock state;
    juce::MemoryOutputStream out (state, false);
    out.writeInt (0x21324356);
    // The edited text can differ in length from the old one, so the length is written anew, in
    // bytes and not in characters.
    out.writeInt ((int)edited.getNumBytesAsUTF8());
    out.write (edited.toRawUTF8(), edited.getNumBytesAsUTF8());
    out.writeByte (0);
    // Trims the block to what was written. Without it the block may still have spare room at its
    // end, and getSize would carry that into the file.
    out.flush();
    ASSERT_TRUE (juce::File (path ("nan.bin")).replaceWithData (state.getData(), state.getSize()));

    const auto played = run ({"render", "-o", path ("nan.wav"), "--state", path ("nan.bin"), "--bars", "1"});
    ASSERT_EQ (played.exitCode, 0) << played.output;
    // The peak must be that of an audible render, so a state that loads but plays silence does not
    // pass.
    EXPECT_GT (read (path ("nan.wav")).peak(), 0.05f) << played.output;

    const auto rests = run ({"render", "-o", path ("rests.wav"), "--notation", "- - - -", "--bars", "1"});
    ASSERT_EQ (rests.exitCode, 0) << rests.output;
    EXPECT_EQ (read (path ("rests.wav")).peak(), 0.0f);
}
