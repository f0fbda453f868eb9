#include "HostedPlugin.h"
#include "HostedState.h"

#include <gtest/gtest.h>

#include <vector>

// The built bundle following a host's transport: its play head plays, loops and jumps, and the notes of the
// patterns sound on the steps the song position says, as a host hears them. Program changes reach the
// slots through the program list the wrapper makes of the 64 slots.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int beat = 24000; // 120 BPM
constexpr int bar = 4 * beat;

// A host's transport: it plays from a position at 120 BPM, may loop, and may be sent elsewhere.
struct SongPlayHead final : juce::AudioPlayHead
{
    double ppq = 0.0;
    std::optional<LoopPoints> loop;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        if (loop)
        {
            info.setIsLooping (true);
            info.setLoopPoints (*loop);
        }
        return info;
    }

    void advance (int samples)
    {
        ppq += samples * 120.0 / 60.0 / rate;
        if (loop && ppq >= loop->ppqEnd)
            ppq -= loop->ppqEnd - loop->ppqStart;
    }
};

// Thirty-two steps of rests but for notes at the given steps, each a quarter of a step long.
juce::String stepsWithNotesAt (std::initializer_list<int> noteSteps)
{
    juce::StringArray steps;
    for (int k = 0; k < 32; ++k)
        steps.add (std::find (noteSteps.begin(), noteSteps.end(), k) != noteSteps.end() ? "36,0,0" : "36,1,0");
    return steps.joinIntoString (";");
}

struct HostedSong : testing::Test
{
    HostedPlugin hosted = HostedPlugin::load (rate, blockSize);
    SongPlayHead playHead;
    std::vector<float> audio;

    // The instance follows the host; slot 0 holds notes on steps 1 and 9, slot 1 on steps 5 and 13.
    void SetUp() override
    {
        ASSERT_NE (hosted.instance, nullptr);
        auto& plugin = *hosted.instance;
        const auto state = readHostState (plugin);
        auto xml = xmlOf (state.pluginBlock);
        ASSERT_NE (xml, nullptr);
        xml->setAttribute ("followHost", "1");
        auto* patterns = xml->getChildByName ("PATTERNS");
        patterns->getChildElement (0)->setAttribute ("steps", stepsWithNotesAt ({0, 8}));
        patterns->getChildElement (1)->setAttribute ("steps", stepsWithNotesAt ({4, 12}));
        writeHostState (plugin, state, blockOf (*xml));
        plugin.setPlayHead (&playHead);
        plugin.prepareToPlay (rate, blockSize);
    }

    void TearDown() override
    {
        if (hosted.instance != nullptr)
            hosted.instance->releaseResources();
    }

    void play (int blocks)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; block < blocks; ++block)
        {
            buffer.clear();
            hosted.instance->processBlock (buffer, midi);
            audio.insert (audio.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
            playHead.advance (blockSize);
        }
    }

    // Samples where the sound gets loud after a stretch of silence (a note's tail dies away in a step).
    std::vector<int> onsets() const
    {
        std::vector<int> found;
        int quietRun = 2000;
        bool silent = true;
        for (int i = 0; i < (int)audio.size(); ++i)
        {
            const float level = std::abs (audio[(std::size_t)i]);
            quietRun = level < 1e-5f ? quietRun + 1 : 0;
            silent = silent || quietRun >= 2000;
            if (silent && level > 1e-3f)
            {
                found.push_back (i);
                silent = false;
            }
        }
        return found;
    }

    void expectOnsets (const std::vector<int>& wanted) const
    {
        const auto found = onsets();
        ASSERT_EQ (found.size(), wanted.size()) << testing::PrintToString (found);
        for (std::size_t k = 0; k < wanted.size(); ++k)
            EXPECT_NEAR (found[k], wanted[k], 64) << "note " << k << " of " << testing::PrintToString (found);
    }
};

TEST_F (HostedSong, PlaysTheStepsTheSongPositionSays)
{
    play (3 * bar / blockSize);
    expectOnsets ({0, 2 * beat, bar, bar + 2 * beat, 2 * bar, 2 * bar + 2 * beat});
}

TEST_F (HostedSong, LoopsAndJumpsLandOnTheirSteps)
{
    // Two beats of loop from beat 1: the note on step 9 (beat 2) once a pass; the loop's end falls
    // inside a block, where the instance goes back itself.
    playHead.ppq = 1.0;
    playHead.loop = juce::AudioPlayHead::LoopPoints{1.0, 3.0};
    play (3 * 2 * beat / blockSize);
    expectOnsets ({beat, 3 * beat, 5 * beat});

    // A locate into the middle of the note's step: silence until the next note's step.
    audio.clear();
    playHead.loop.reset();
    playHead.ppq = 2.1;
    play (2 * beat / blockSize);
    expectOnsets ({(int)((4.0 - 2.1) * beat)});
}

TEST_F (HostedSong, AProgramChangeTakesOverAtTheNextBar)
{
    ASSERT_EQ (hosted.instance->getNumPrograms(), 64);
    play (60); // into bar 1, past its first note
    hosted.instance->setCurrentProgram (1);
    play (3 * bar / blockSize - 60);
    // slot 0's notes in bar 1, slot 1's from bar 2 on: steps 5 and 13
    expectOnsets ({0, 2 * beat, bar + beat, bar + 3 * beat, 2 * bar + beat, 2 * bar + 3 * beat});
    EXPECT_EQ (hosted.instance->getCurrentProgram(), 1);
    // the instance tells the host of its new "pattern" value through the message thread
    auto* pattern = hosted.instance->getParameters()[12];
    for (int attempt = 0; attempt < 40 && pattern->getCurrentValueAsText() != "A02"; ++attempt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (pattern->getCurrentValueAsText(), "A02") << "the pattern parameter too";
}
} // namespace
