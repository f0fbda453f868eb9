/*
 * Checks the options that read and write saved states, set parameters and generate random
 * patterns. The tests run the tool and then do the same work in this process with the processor,
 * parsePatternNotation or generateRandomPattern, comparing state bytes, rendered bytes or the
 * notation line that show prints. Pattern numbers are zero-based in the parameter and in the
 * processor's calls, while slots count from A01, so pattern 5 is slot A06.
 */
#include "ToolProcess.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"
#include "patterns/RandomPattern.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

using namespace blorva;

// blorva1's saved-state and random-pattern options, checked against the processor and generator
// run in this test.
namespace
{
struct BlorvaToolState : ToolFolderTest
{
    // Cuts out what follows "notation: " up to the end of that line. Without such a line the
    // result is empty, which fails the comparisons against a real pattern.
    static juce::String notationLine (const juce::String& showOutput)
    {
        return showOutput.fromFirstOccurrenceOf ("notation: ", false, false).upToFirstOccurrenceOf ("\n", false, false);
    }
};

TEST_F (BlorvaToolState, SaveStateWritesWhatTheProcessorWould)
{
    // No --pattern is given, so the notation has to land in the pattern chosen by --set pattern=5.
    const auto result = run ({"save-state", "-o", path ("s.bin"), "--set", "pattern=5", "--set", "cutoff=0.7",
                              "--notation", "C2 D#2a G2s C3"});
    ASSERT_EQ (result.exitCode, 0) << result.output;

    BLORVA1AudioProcessor processor;
    processor.setParameterValue ("pattern", 5.0f);
    processor.setParameterValue ("cutoff", 0.7f);
    // The name counts as well as the steps: the states are compared byte for byte, and show prints
    // this name below.
    processor.setPattern (5, parsePatternNotation ("Notation", "C2 D#2a G2s C3"));
    juce::MemoryBlock expected;
    processor.getStateInformation (expected);
    EXPECT_EQ (fileBytes (path ("s.bin")), expected);

    // Starting from it and saving again changes nothing.
    ASSERT_EQ (run ({"save-state", "-o", path ("again.bin"), "--state", path ("s.bin")}).exitCode, 0);
    EXPECT_EQ (fileBytes (path ("again.bin")), expected);

    const auto shown = run ({"show", "--state", path ("s.bin")});
    EXPECT_TRUE (shown.output.startsWith ("A06  Notation  8 steps")) << shown.output;
    // Four words were given; the pattern has eight steps, and the rest of it is filled with rests.
    EXPECT_EQ (notationLine (shown.output), "C2 D#2a G2s C3 - - - -");
}

TEST_F (BlorvaToolState, RenderFromAStatePlaysItsSelectedPattern)
{
    ASSERT_EQ (
        run ({"save-state", "-o", path ("s.bin"), "--set", "pattern=9", "--notation", "A1 A2a - G1s A1"}).exitCode, 0);
    ASSERT_EQ (run ({"render", "-o", path ("state.wav"), "--state", path ("s.bin"), "--bars", "1"}).exitCode, 0);
    ASSERT_EQ (run ({"render", "-o", path ("direct.wav"), "--set", "pattern=9", "--notation", "A1 A2a - G1s A1",
                     "--bars", "1"})
                   .exitCode,
               0);
    const auto rendered = fileBytes (path ("state.wav"));
    // Guards the comparison below, since two empty files would also be equal.
    EXPECT_GT (rendered.getSize(), 1000u);
    EXPECT_EQ (rendered, fileBytes (path ("direct.wav")));
}

TEST_F (BlorvaToolState, RandomAppliesTheGeneratorToTheSelectedPattern)
{
    // The generator starts from an existing pattern. Without --state the tool starts from the
    // factory bank, so the expected pattern has to be made from the same slot of that bank.
    const auto factory = makeFactoryBank();
    // Styles are given by name in any case, or by number. The seed 4000000000 is above 2147483647,
    // so it only fits an unsigned 32-bit number, and the seed 0 is expected to act as a state of
    // 1.
    const struct
    {
        const char* style;
        int styleIndex;
        const char* seed;
        uint32_t state;
        const char* slot;
        int slotIndex;
    } cases[] = {
        {"CLASSIC", 1, "7", 7, "A01", 0},
        {"wild", 2, "4000000000", 4000000000u, "A03", 2},
        {"MUTATE", 3, "0", 1, "A05", 4},
        {"0", 0, "12", 12, "A08", 7},
    };
    for (const auto& c : cases)
    {
        const auto shown = run ({"show", "--pattern", c.slot, "--random", c.style, "--seed", c.seed});
        ASSERT_EQ (shown.exitCode, 0) << shown.output;
        // A copy of its own for each case, so that every pattern is generated from the seed in its
        // row and not from what an earlier call left behind.
        uint32_t state = c.state;
        const auto expected = generateRandomPattern (factory[(std::size_t)c.slotIndex], c.styleIndex, state);
        EXPECT_EQ (notationLine (shown.output), juce::String (patternToNotation (expected)))
            << c.style << " " << c.seed;
    }

    // The saved state holds the generated pattern.
    ASSERT_EQ (run ({"save-state", "-o", path ("r.bin"), "--random", "SUBTLE", "--seed", "3"}).exitCode, 0);
    BLORVA1AudioProcessor restored;
    const auto block = fileBytes (path ("r.bin"));
    restored.setStateInformation (block.getData(), (int)block.getSize());
    uint32_t state = 3;
    // No --pattern was given, so the result is in slot 0. Here the whole patterns are compared,
    // not just their notation.
    EXPECT_TRUE (restored.getPattern (0) == generateRandomPattern (factory[0], subtleStyle, state));
}

// --set reads each parameter's own texts, as a host reads typed values, and plain numbers as raw values.
TEST_F (BlorvaToolState, SetTakesEveryParameterTextAndPlainRawNumbers)
{
    // A percentage follows the parameter's own scale: 60% of cutoff is 0.6 raw, while 62% of swing
    // is 62. Slots become zero-based numbers, so d16 is 3 * 16 + 15 = 63. A tempo between whole
    // numbers is rounded, 123.6 to 124.
    const struct
    {
        const char* assignment;
        const char* id;
        float raw;
    } cases[] = {
        {"filtermode=Dirty", "filtermode", 2.0f},
        {"scale=1/8", "scale", 1.0f},
        {"wave=Square", "wave", 1.0f},
        {"sync=off", "sync", 0.0f},
        {"pattern=A02", "pattern", 1.0f},
        {"pattern=d16", "pattern", 63.0f},
        {"cutoff=60%", "cutoff", 0.6f},
        {"tune=-3.5 st", "tune", -3.5f},
        {"bpm=132 BPM", "bpm", 132.0f},
        {"swing=62%", "swing", 62.0f},
        {"dirt=on", "dirt", 1.0f},
        {"cutoff=0.62", "cutoff", 0.62f},
        {"volume=1", "volume", 1.0f},
        {"filtermode=3", "filtermode", 3},
        {"bpm=123.6", "bpm", 124.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.assignment);
        const auto result = run ({"save-state", "-o", path ("s.bin"), "--set", c.assignment});
        ASSERT_EQ (result.exitCode, 0) << result.output;
        BLORVA1AudioProcessor processor;
        const auto block = fileBytes (path ("s.bin"));
        processor.setStateInformation (block.getData(), (int)block.getSize());
        // For a small value such as 0.6 this leaves room for a few rounding steps. For 124 it is
        // less than the distance between neighbouring floats, about 7.6e-6, so the tempo has to be
        // exact.
        EXPECT_NEAR (processor.getParameterValue (c.id), c.raw, 1e-6f);
    }
}

TEST_F (BlorvaToolState, BadStateAndRandomOptionsFailWithoutWriting)
{
    const auto garbage = folder.getChildFile ("garbage.bin");
    garbage.replaceWithText ("not a state");
    // Shared by all the cases that write, and looked for after each of them. A file left by one
    // case would make the later ones fail too.
    const auto out = path ("out.bin");
    // The seed 4294967296 is 2 to the power 32, one more than an unsigned 32-bit number holds. The
    // pattern 70 is a number beyond the last slot, 63, and so out of range, while A17 names no
    // slot and cannot be read. An unknown choice is answered with the list of valid ones.
    const struct
    {
        juce::StringArray args;
        const char* mentions;
    } cases[] = {
        {{"save-state", "-o", out, "--state", garbage.getFullPathName()}, "not a BLORVA-1 state"},
        {{"save-state", "-o", out, "--state", path ("missing.bin")}, "not found"},
        {{"render", "-o", out, "--state", garbage.getFullPathName()}, "not a BLORVA-1 state"},
        {{"show", "--random", "CLASSIC"}, "go together"},
        {{"save-state", "-o", out, "--seed", "4"}, "go together"},
        {{"save-state", "-o", out, "--random", "LOUD", "--seed", "1"}, "unknown random style"},
        {{"save-state", "-o", out, "--random", "WILD", "--seed", "-1"}, "--seed"},
        {{"save-state", "-o", out, "--random", "WILD", "--seed", "4294967296"}, "--seed"},
        {{"save-state", "-o", out, "--set", "nothing=1"}, "unknown parameter ID: nothing"},
        // One rule for values: out of range is refused, in a parameter's texts as in its raw numbers.
        {{"save-state", "-o", out, "--set", "cutoff=150%"}, "out of range: 150% (it takes 0% .. 100%"},
        {{"save-state", "-o", out, "--set", "cutoff=60"}, "out of range: 60"},
        {{"save-state", "-o", out, "--set", "tune=+13 st"}, "out of range"},
        {{"save-state", "-o", out, "--set", "swing=80%"}, "out of range"},
        {{"save-state", "-o", out, "--set", "pattern=70"}, "out of range"},
        {{"save-state", "-o", out, "--set", "wave=2"}, "out of range"},
        {{"save-state", "-o", out, "--set", "pattern=A17"}, "cannot be read: A17"},
        {{"save-state", "-o", out, "--set", "filtermode=Acid"}, "Classic 303 | Smooth | Dirty | Modern"},
        {{"save-state", "-o", out, "--set", "sync=maybe"}, "cannot be read"},
        {{"save-state", "-o", out, "--set", "cutoff"}, "ID=VALUE"},
        {{"save-state"}, "-o"},
        {{"render", "-o", out, "--midi", garbage.getFullPathName(), "--random", "WILD", "--seed", "1"}, "--random"},
    };
    for (const auto& c : cases)
    {
        const auto result = run (c.args);
        EXPECT_NE (result.exitCode, 0) << c.args.joinIntoString (" ");
        // The mentioned text ties each failure to its own cause; a nonzero exit alone would also
        // accept a command refused for some other reason.
        EXPECT_TRUE (result.output.contains (c.mentions)) << c.args.joinIntoString (" ") << ": " << result.output;
        EXPECT_FALSE (juce::File (out).exists()) << c.args.joinIntoString (" ");
    }
}
} // namespace
