/*
 * Plays short scripts of key words into a StepRecorder and compares the pattern it leaves, as
 * notation, with the one expected. The other tests follow a key on its way to such a take: raw
 * MIDI bytes decoded into a recorded key, the bounded queue that passes keys on in order, and the
 * engine, which posts to that queue only while a take waits and the sequencer stands still. The
 * recorder keeps its step between calls while the pattern is handed in with each one, so a take
 * can be spread over several scripts, and the order of presses and releases decides where it
 * slides.
 */
#include "EngineDriver.h"

#include "engine/StepRecording.h"

#include <sstream>
#include <string>
#include <vector>

using namespace blorva;

namespace
{
using juce::MidiMessage;
using Kind = RecordedKey::Kind;

// "C2" is 36, "D#3" 51; unclamped, unlike the notation.
int noteOf (const std::string& name)
{
    // Octaves begin at C, so A and B hold the top values 9 and 11 although their letters come
    // first.
    constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    const bool sharp = name.size() > 1 && name[1] == '#';
    // Octave -1 begins at note 0, hence the + 1: "G#1" gives 7 + 1 + 12 * 2 = 32. The letter must
    // be a capital A to G, as it indexes the table unchecked, and std::stoi throws when no octave
    // number follows.
    return semitones[name[0] - 'A'] + (sharp ? 1 : 0) + 12 * (std::stoi (name.substr (sharp ? 2 : 1)) + 1);
}

// A take written as words: "+C2:120" a key pressed at that velocity (100 without one), "-C2" released,
// "P" the pedal, "R" and "T" the panel's rest and tie.
bool play (StepRecorder& recorder, Pattern& pattern, const std::string& script, int threshold = 110)
{
    std::istringstream words (script);
    std::string word;
    bool changed = false;
    while (words >> word)
    {
        if (word[0] == '+')
        {
            // Without a colon the count below becomes npos - 1, which substr cuts to the end of
            // the word, so "+C2" still yields "C2"; in "+C2:120" the colon is at 3 and the count
            // is 2.
            const auto colon = word.find (':');
            const int velocity = colon == std::string::npos ? 100 : std::stoi (word.substr (colon + 1));
            // The |= calls the recorder for every word; a short-circuiting || would skip the rest
            // of the script after the first change.
            changed |=
                recorder.apply (pattern, {Kind::noteOn, noteOf (word.substr (1, colon - 1)), velocity}, threshold);
        }
        else if (word[0] == '-')
            changed |= recorder.apply (pattern, {Kind::noteOff, noteOf (word.substr (1)), 0}, threshold);
        else if (word == "P")
            changed |= recorder.apply (pattern, {Kind::pedal, 0, 0}, threshold);
        else if (word == "R")
            changed |= recorder.rest (pattern);
        else if (word == "T")
            changed |= recorder.tie (pattern);
        else
            ADD_FAILURE() << "no such word: " << word;
    }
    // True if at least one word reported a change, so a false result covers the whole script.
    return changed;
}

struct TakeCase
{
    const char* what;
    const char* before; // the pattern as notation
    const char* keys;
    const char* after;
    int nextStep; // the pattern's length: the take is over
};

// A slide is marked on the step it leaves: in "+C2 +D#2" the second key arrives while C2 is held,
// so step 1 becomes "C2s". A tie repeats the note on the next step and marks the one before in the
// same way. Keys without a velocity play at 100, below the default threshold of 110, and so carry
// no accent.
const TakeCase takeCases[] = {
    {"keys released before the next fill one step each", "- - - - - - - -", "+C2 -C2 +D#2 -D#2 +G2 -G2",
     "C2 D#2 G2 - - - - -", 3},
    {"velocity at the threshold accents, one below does not", "- - - - - - - -", "+C2:110 -C2 +C2:109 -C2",
     "C2a C2 - - - - - -", 2},
    {"a key pressed while the one before is held slides into it", "- - - - - - - -", "+C2 +D#2 -C2 -D#2 +G2 -G2",
     "C2s D#2 G2 - - - - -", 3},
    {"overlapping keys slide on, releasing an older key changes nothing", "- - - - - - - -", "+C2 +D2 -C2 +E2 -D2 -E2",
     "C2s D2s E2 - - - - -", 3},
    {"the same key pressed again while held slides too", "- - - - - - - -", "+C2 +C2 -C2 -C2", "C2s C2 - - - - - -", 2},
    {"the pedal with no key held is a rest", "- - - - - - - -", "+C2 -C2 P +G2 -G2", "C2 - G2 - - - - -", 3},
    {"the pedal with the key held ties the note on, with its accent", "- - - - - - - -", "+C2:120 P -C2 +G2 -G2",
     "C2as C2a G2 - - - - -", 3},
    {"a key pressed over a tie slides out of it", "- - - - - - - -", "+C2 P P +G2 -C2 -G2", "C2s C2s C2s G2 - - - -",
     4},
    {"the panel's tie holds the note before even when released", "- - - - - - - -", "+C2 -C2 T", "C2s C2 - - - - - -",
     2},
    {"a tie with no note before it in the take is a rest", "C2 C2 - - - - - -", "T R T +C2 -C2", "- - - C2 - - - -", 4},
    {"a rest after a held key: the next key does not slide", "- - - - - - - -", "+C2 R +D2 -C2 -D2",
     "C2 - D2 - - - - -", 3},
    {"a rest clears the accent and slide it lands on", "C2as C2as C2 C2 C2 C2 C2 C2", "R R", "- - C2 C2 C2 C2 C2 C2",
     2},
    {"each step keeps its gate length", "-.4 -.1 - - - - - -", "+D2 -D2 +D2 -D2", "D2.4 D2.1 - - - - - -", 2},
    {"notes beyond the steps' range are clamped into it", "- - - - - - - -", "+C0 -C0 +C8 -C8", "C1 C6 - - - - - -", 2},
    {"the take ends at the pattern's end and takes nothing after it", "- - - - - - - -",
     "+C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +G2 -G2 +A2 -A2 P R T", "C2 C2 C2 C2 C2 C2 C2 G2", 8},
    {"a held key at the end slides into nothing", "- - - - - - - -",
     "+C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +C2 -C2 +G2 +A2", "C2 C2 C2 C2 C2 C2 C2 G2", 8},
};

TEST (StepRecorder, FillsTheStepsFromATableOfTakes)
{
    for (const auto& c : takeCases)
    {
        SCOPED_TRACE (c.what);
        auto pattern = parsePatternNotation ("Take", c.before);
        StepRecorder recorder;
        play (recorder, pattern, c.keys);
        EXPECT_EQ (patternToNotation (pattern), c.after);
        EXPECT_EQ (recorder.step, c.nextStep);
        // Checks both answers: the cases ending on step 8 must report the take as over, those that
        // stop earlier must not.
        EXPECT_EQ (recorder.finished (pattern), c.nextStep == pattern.length);
    }
}

TEST (StepRecorder, TakesThePatternsOwnLengthAndLeavesTheStepsBeyondIt)
{
    // The test reads steps[length], so even the longest case, 31, needs a 32nd step in storage.
    for (const int length : {1, 5, 12, 31})
    {
        SCOPED_TRACE (length);
        auto pattern = makeEmptyPattern();
        pattern.length = length;
        pattern.steps[(size_t)length].rest = false; // a stored step beyond the length
        const auto beyond = pattern.steps[(size_t)length];
        StepRecorder recorder;
        // One recorder serves all rounds and moves on a step with each; the last two rounds find
        // the take over and must not spill into the step beyond.
        for (int i = 0; i < length + 2; ++i)
            play (recorder, pattern, "+C3 -C3");
        EXPECT_EQ (recorder.step, length);
        EXPECT_TRUE (recorder.finished (pattern));
        for (int i = 0; i < length; ++i)
            EXPECT_FALSE (pattern.steps[(size_t)i].rest) << i;
        EXPECT_EQ (pattern.steps[(size_t)length], beyond);
    }
}

TEST (StepRecorder, ReleasesAndTheTakesEndChangeNothing)
{
    auto pattern = parsePatternNotation ("Take", "C2 - - - - - - -");
    StepRecorder recorder;
    EXPECT_FALSE (play (recorder, pattern, "-C2 -G2"));
    // Moves straight to the end of the take instead of filling eight steps first.
    recorder.step = pattern.length;
    const auto before = pattern;
    EXPECT_FALSE (play (recorder, pattern, "+C3 P R T"));
    EXPECT_EQ (pattern, before);
}

TEST (RecordedKeyOf, NotesAndThePedalGoingDown)
{
    // The pedal's last position lives with the caller and is updated through the reference, so
    // each message is judged against the ones before it.
    bool pedal = false;
    const auto of = [&pedal] (const MidiMessage& m)
    { return recordedKeyOf (m.getRawData(), m.getRawDataSize(), pedal); };

    auto key = of (MidiMessage::noteOn (3, 48, (juce::uint8)99));
    // Stops the test here on an empty result, before the lines below dereference it.
    ASSERT_TRUE (key);
    EXPECT_EQ (key->kind, Kind::noteOn);
    EXPECT_EQ (key->note, 48);
    EXPECT_EQ (key->velocity, 99);
    key = of (MidiMessage::noteOn (1, 48, (juce::uint8)0));
    ASSERT_TRUE (key);
    EXPECT_EQ (key->kind, Kind::noteOff) << "velocity 0 is a release";
    key = of (MidiMessage::noteOff (1, 50));
    ASSERT_TRUE (key);
    EXPECT_EQ (key->kind, Kind::noteOff);
    EXPECT_EQ (key->note, 50);

    // only the pedal going down is an entry: a bounce above the half and the release are not
    const std::vector<std::pair<int, bool>> pedalMoves{{127, true}, {100, false}, {0, false}, {63, false}, {64, true}};
    // The order of the values matters: 100 is no entry because 127 already put the pedal down, and
    // 64 is one because 0 and 63 left it up.
    for (const auto& [value, entry] : pedalMoves)
    {
        SCOPED_TRACE (value);
        key = of (MidiMessage::controllerEvent (1, 64, value));
        EXPECT_EQ (key.has_value(), entry);
    }
    EXPECT_FALSE (of (MidiMessage::controllerEvent (1, 74, 127)));
    EXPECT_FALSE (of (MidiMessage::pitchWheel (1, 9000)));
}

TEST (RecordedKeys, KeepTheOrderAndDropWhatAFullQueueCannotHold)
{
    RecordedKeys keys;
    const int posted = static_cast<int> (RecordedKeys::capacity) + 40;
    int accepted = 0;
    for (int i = 0; i < posted; ++i)
        accepted += keys.post ({Kind::noteOn, i % 128, 1 + i % 127}) ? 1 : 0;
    EXPECT_EQ (accepted, static_cast<int> (RecordedKeys::capacity));
    // The keys taken must start from entry 0: a full queue refuses the newest key and doesn't
    // overwrite the oldest.
    for (int i = 0; i < accepted; ++i)
    {
        const auto key = keys.take();
        ASSERT_TRUE (key);
        EXPECT_EQ (key->note, i % 128);
        EXPECT_EQ (key->velocity, 1 + i % 127);
    }
    EXPECT_FALSE (keys.take());

    // round the ring again, then forgotten
    for (int i = 0; i < 10; ++i)
        keys.post ({Kind::pedal, 0, 0});
    keys.discard();
    EXPECT_FALSE (keys.take());
    keys.post ({Kind::noteOff, 7, 0});
    // Note 7 comes out first only if none of the ten pedal entries survived the discard.
    EXPECT_EQ (keys.take()->note, 7);
}

struct EngineRecording : EngineDriver
{
    RecordedKeys& keys = audioEngine.recordedKeys();

    // Counting empties the queue, so each check sees just the keys posted since the one before.
    int waiting()
    {
        int count = 0;
        while (keys.take())
            ++count;
        return count;
    }

    // Two overlapping keys and a pedal press, all released again within one block of 512 samples,
    // so the phrase can be sent repeatedly without leaving a key down.
    juce::MidiBuffer aPhrase() const
    {
        return events ({{3, MidiMessage::noteOn (1, 36, (juce::uint8)100)},
                        {200, MidiMessage::noteOn (1, 43, (juce::uint8)120)},
                        {260, MidiMessage::controllerEvent (1, 64, 127)},
                        {300, MidiMessage::noteOff (1, 36)},
                        {400, MidiMessage::noteOff (1, 43)},
                        {450, MidiMessage::controllerEvent (1, 64, 0)}});
    }
};

TEST_F (EngineRecording, KeysGoToTheTakeOnlyWhileItWaitsAndTheSequencerStandsStill)
{
    process (512, aPhrase());
    EXPECT_EQ (waiting(), 0) << "no take";

    // Stays set for the rest of the test, so the empty queue further down is due to the preview
    // and not to a missing take.
    block.recordingKeys = true;
    process (512, aPhrase());
    EXPECT_EQ (waiting(), 5) << "two keys, two releases and the pedal going down";

    storePattern (0, "C2 D2 E2 F2");
    startPreview();
    // A block without keys comes first, so the phrase arrives in a later block than the preview's
    // start.
    process (64);
    process (512, aPhrase());
    EXPECT_EQ (waiting(), 0) << "the preview plays";
    // Note 43 is the last key pressed and 60 means no transposition, which gives -17; it outlasts
    // the release of both keys.
    EXPECT_EQ (engine.sequencer.transpose, 43 - 60) << "and the keys transpose it as always";
}

TEST_F (EngineRecording, RecordedKeysSoundAsAnyOther)
{
    struct Side : EngineDriver
    {
        // The fixture is created by hand here, outside a test of its own, and needs this body to
        // be a concrete class.
        void TestBody() override {}
    };
    const auto render = [this] (bool recording)
    {
        // A fresh engine for each render, so no voice or queue state passes from one to the other.
        Side other;
        other.block.recordingKeys = recording;
        std::vector<float> out;
        for (int b = 0; b < 8; ++b)
        {
            // The phrase goes into the first block alone; the seven after it compare how the sound
            // goes on, 4096 samples in all.
            const auto& rendered = other.process (512, b == 0 ? aPhrase() : juce::MidiBuffer());
            out.insert (out.end(), rendered.getReadPointer (0), rendered.getReadPointer (0) + 512);
        }
        return out;
    };
    const auto heard = render (true);
    EXPECT_EQ (heard, render (false));
    // Two silent renders would be equal as well, so the phrase must also be heard.
    EXPECT_GT (*std::max_element (heard.begin(), heard.end()), 0.01f);
}
} // namespace
