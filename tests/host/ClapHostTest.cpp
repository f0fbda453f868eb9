/*
 * Checks that the CLAP and the VST3 are the same instrument seen through two formats. One test
 * compares the description, knobs and display texts, one plays scripted performances through both
 * and compares the samples, one passes saved state back and forth, and the last opens the CLAP's
 * editor. For the sound, a Performance lists moves by block; playVst3 and playClap turn the same
 * list into each format's own events and transport, starting from the same kind of state. Each run
 * uses new instances, so nothing carries over from one performance to the next.
 */
#include "ClapHost.h"
#include "HostedPlugin.h"
#include "HostedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The built CLAP, hosted through its C interface, against the VST3 built from the same sources in JUCE's
// hosting: the same knobs, the same sound sample for sample, the same state bytes.
namespace
{
constexpr double rate = 48000.0;
// 1/64 s: the CLAP's transport carries the time in seconds, in which such a block's start is exact
constexpr int block = 750;

// A failure is recorded here and null is returned, so callers must check the pointer before using
// it.
std::unique_ptr<ClapInstance> loadClap()
{
    std::string error;
    auto clap = ClapInstance::load (error);
    EXPECT_NE (clap, nullptr) << ClapInstance::file().getFullPathName() << ": " << error;
    return clap;
}

TEST (HostedClap, DescribesItselfAndItsKnobsAsTheVst3Does)
{
    auto clap = loadClap();
    auto vst3 = HostedPlugin::load (rate, block);
    ASSERT_TRUE (clap != nullptr && vst3.instance != nullptr);

    const auto& descriptor = clap->descriptor();
    EXPECT_STREQ (descriptor.id, "com.blorva.blorva-1");
    EXPECT_STREQ (descriptor.name, "BLORVA-1");
    EXPECT_STREQ (descriptor.version, BLORVA_VERSION);
    std::vector<std::string> features;
    // The feature list is an array of C strings that ends with a null pointer.
    for (auto* feature = descriptor.features; feature != nullptr && *feature != nullptr; ++feature)
        features.emplace_back (*feature);
    EXPECT_EQ (features, (std::vector<std::string>{"instrument", "synthesizer", "mono"}));

    const auto* notePorts = clap->extension<clap_plugin_note_ports> (CLAP_EXT_NOTE_PORTS);
    const auto* audioPorts = clap->extension<clap_plugin_audio_ports> (CLAP_EXT_AUDIO_PORTS);
    ASSERT_TRUE (notePorts != nullptr && audioPorts != nullptr);
    // The ports of a pure instrument: one note input that takes MIDI, no audio input and one
    // stereo output. The true argument asks for inputs, false for outputs.
    ASSERT_EQ (notePorts->count (clap->handle(), true), 1u);
    clap_note_port_info notes{};
    ASSERT_TRUE (notePorts->get (clap->handle(), 0, true, &notes));
    EXPECT_TRUE (notes.supported_dialects & CLAP_NOTE_DIALECT_MIDI);
    EXPECT_EQ (audioPorts->count (clap->handle(), true), 0u);
    ASSERT_EQ (audioPorts->count (clap->handle(), false), 1u);
    clap_audio_port_info out{};
    ASSERT_TRUE (audioPorts->get (clap->handle(), 0, false, &out));
    EXPECT_EQ (out.channel_count, 2u);

    const auto parameters = clap->parameters();
    const auto& knobs = vst3.instance->getParameters();
    ASSERT_EQ (parameters.size(), 16u);
    ASSERT_GE (knobs.size(), 16) << "the VST3's knobs first, then what JUCE's wrapper adds";
    // Pairs the two lists by index, so the CLAP must list its parameters in the VST3's order. The
    // moves in the performances rely on this too, since they name a knob by its index.
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto& info = parameters[i];
        auto& knob = *knobs[static_cast<int> (i)];
        SCOPED_TRACE (knob.getName (64).toStdString());
        EXPECT_EQ (std::string (info.name), knob.getName (64).toStdString());
        EXPECT_TRUE (info.flags & CLAP_PARAM_IS_AUTOMATABLE);
        EXPECT_LT (info.min_value, info.max_value);
        // The instance is fresh and has neither loaded state nor processed a block, so each value
        // must still be the default.
        EXPECT_EQ (clap->value (info.id), info.default_value);
        EXPECT_EQ (clap->text (info.id, info.default_value), knob.getText (knob.getDefaultValue(), 64).toStdString());
        // every step of a stepped knob, the ends of the others: in the knob's own units, with the VST3's texts
        const int steps = knob.getNumSteps() <= 256 ? knob.getNumSteps() : 2;
        // A knob with four steps is tried at fractions 0, 1/3, 2/3 and 1; a continuous one, with
        // its very large step count, only at 0 and 1.
        for (int k = 0; k < steps; ++k)
        {
            const double fraction = static_cast<double> (k) / (steps - 1);
            // The CLAP is asked in the knob's units and the VST3 by fraction, so the fraction is
            // stretched over the CLAP's range: halfway from 0 to 10 would be 5.
            const double plain = info.min_value + fraction * (info.max_value - info.min_value);
            EXPECT_EQ (clap->text (info.id, plain), knob.getText (static_cast<float> (fraction), 64).toStdString())
                << "at " << plain;
        }
    }
}

// What a host does to the instrument in a block: a note through MIDI or as a CLAP note event, or a knob
// moved (to a fraction of its range, which the CLAP gets in the knob's units).
struct Move
{
    // The clap kinds differ from the midi kinds only in playClap; playVst3 sends both as MIDI,
    // which makes MIDI the reference for CLAP note events.
    enum Kind
    {
        midiOn,
        midiOff,
        clapOn,
        clapOff,
        knob
    };
    int blockIndex;
    Kind kind;
    int offsetOrKnob; // the note's sample in the block, or the knob's index
    int key = 0;
    double value = 0.0; // velocity 0..127, or the knob's fraction
};

// One scripted run. Its length is blocks times 750 samples, so 200 blocks last 3.125 seconds.
struct Performance
{
    const char* what;
    bool following; // the patterns play with the host's transport, which rolls from the song's start
    double bpm;
    int blocks;
    std::vector<Move> moves;
};

// Quarter notes at the start of a block. At 128 BPM block 1 lies at 1/30, which binary cannot
// hold, while block 120 lies at exactly 4.
double songPosition (int blockIndex, double bpm)
{
    // as the CLAP's fixed point holds it, so that both formats hear the same position
    const double ppq = static_cast<double> (blockIndex) * block * bpm / 60.0 / rate;
    // Rounds to the unit clapTransport will use, so its own rounding changes nothing and the VST3
    // gets the very number the CLAP unpacks.
    return static_cast<double> (std::llround (ppq * CLAP_BEATTIME_FACTOR)) / CLAP_BEATTIME_FACTOR;
}

// Hands the plug-in whatever playVst3 last put into info, so info must be filled before each
// processBlock.
struct Vst3Transport final : juce::AudioPlayHead
{
    PositionInfo info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};

// The state an instance starts the performance from: the fresh one, following the host where asked.
juce::MemoryBlock startingState (HostedPlugin& vst3, bool following)
{
    // Edits the plug-in's own saved state instead of building one, so everything but the follow
    // setting stays as a fresh instance wrote it.
    auto xml = xmlOf (readHostState (*vst3.instance).pluginBlock);
    xml->setAttribute ("followHost", following ? "1" : "0");
    return blockOf (*xml);
}

// Renders the performance through the VST3 and returns the left channel, blocks times 750 samples
// long.
std::vector<float> playVst3 (const Performance& performance)
{
    auto vst3 = HostedPlugin::load (rate, block);
    auto& plugin = *vst3.instance;
    // The plug-in's block is swapped inside the state the host just read, because a VST3 host
    // wraps it in data of its own.
    writeHostState (plugin, readHostState (plugin), startingState (vst3, performance.following));
    Vst3Transport transport;
    plugin.setPlayHead (&transport);
    plugin.prepareToPlay (rate, block);
    juce::AudioBuffer<float> buffer (2, block);
    std::vector<float> played;
    for (int b = 0; b < performance.blocks; ++b)
    {
        transport.info = {};
        transport.info.setIsPlaying (performance.following);
        transport.info.setBpm (performance.bpm);
        // Without following, time and position stay at 0 in every block and only the tempo is
        // given, as playClap does with its stopped transport.
        transport.info.setTimeInSamples (performance.following ? int64_t{b} * block : 0);
        transport.info.setPpqPosition (performance.following ? songPosition (b, performance.bpm) : 0.0);
        juce::MidiBuffer midi;
        for (const auto& move : performance.moves)
            if (move.blockIndex == b)
            {
                const auto velocity = static_cast<juce::uint8> (move.value);
                // Set before processBlock, so the new value holds from the block's first sample.
                // playClap matches this by giving knob events time 0.
                if (move.kind == Move::knob)
                    plugin.getParameters()[move.offsetOrKnob]->setValue (static_cast<float> (move.value));
                else if (move.kind == Move::midiOn || move.kind == Move::clapOn)
                    midi.addEvent (juce::MidiMessage::noteOn (1, move.key, velocity), move.offsetOrKnob);
                else
                    midi.addEvent (juce::MidiMessage::noteOff (1, move.key), move.offsetOrKnob);
            }
        buffer.clear();
        plugin.processBlock (buffer, midi);
        // Both channels must be bit for bit equal, which is why keeping the left one loses
        // nothing.
        EXPECT_EQ (0, std::memcmp (buffer.getReadPointer (0), buffer.getReadPointer (1), sizeof (float) * block));
        played.insert (played.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
    }
    plugin.releaseResources();
    return played;
}

// Renders the same performance through the CLAP. If it cannot be loaded the result is empty, and
// the caller's size check then fails.
std::vector<float> playClap (const Performance& performance, const juce::MemoryBlock& state)
{
    auto clap = loadClap();
    if (clap == nullptr)
        return {};
    // The state goes in before activation, so the first block already plays with it.
    EXPECT_TRUE (clap->loadState ({static_cast<const uint8_t*> (state.getData()),
                                   static_cast<const uint8_t*> (state.getData()) + state.getSize()}));
    EXPECT_TRUE (clap->activate (rate, block));
    const auto parameters = clap->parameters();
    std::vector<float> left (block), right (block), played;
    for (int b = 0; b < performance.blocks; ++b)
    {
        std::vector<ClapInstance::Event> events;
        for (const auto& move : performance.moves)
            if (move.blockIndex == b)
            {
                const auto at = static_cast<uint32_t> (move.offsetOrKnob);
                const auto key = static_cast<uint8_t> (move.key);
                const auto velocity = static_cast<uint8_t> (move.value);
                switch (move.kind)
                {
                    case Move::midiOn:
                        // Status 0x90 is note on for the first MIDI channel, which JUCE's messages
                        // in playVst3 call channel 1.
                        events.push_back (ClapInstance::midi (at, 0x90, key, velocity));
                        break;
                    case Move::midiOff:
                        events.push_back (ClapInstance::midi (at, 0x80, key, 0));
                        break;
                    case Move::clapOn:
                        // CLAP velocities run from 0 to 1, so a MIDI velocity of 100 is sent as
                        // 100/127, about 0.787.
                        events.push_back (ClapInstance::note (CLAP_EVENT_NOTE_ON, at, key, move.value / 127.0));
                        break;
                    case Move::clapOff:
                        events.push_back (ClapInstance::note (CLAP_EVENT_NOTE_OFF, at, key, 0.0));
                        break;
                    case Move::knob:
                    {
                        // For a knob the move's offset field is an index into the parameters, not
                        // a sample, and the value is a fraction to stretch over the knob's range.
                        const auto& info = parameters[static_cast<size_t> (move.offsetOrKnob)];
                        events.push_back (ClapInstance::parameter (
                            0, info.id, info.min_value + move.value * (info.max_value - info.min_value)));
                        break;
                    }
                }
            }
        // CLAP requires events in time order, and the moves are not bound to that within a block.
        // The stable sort keeps moves at the same sample in the order they were listed.
        std::stable_sort (events.begin(), events.end(),
                          [] (const auto& x, const auto& y) { return x.header().time < y.header().time; });
        const auto transport = performance.following ? clapTransport (songPosition (b, performance.bpm),
                                                                      performance.bpm, true, int64_t{b} * block, rate)
                                                     : clapTransport (0.0, performance.bpm, false, 0, rate);
        // Cleared like the VST3's buffer, so samples a plug-in left unwritten would not repeat the
        // previous block.
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        EXPECT_NE (clap->process (left.data(), right.data(), block, events, &transport), CLAP_PROCESS_ERROR);
        EXPECT_EQ (left, right);
        played.insert (played.end(), left.begin(), left.end());
    }
    clap->deactivate();
    return played;
}

// The lines reach both edges of a block, with offsets 0 and 749. In each, key 43 starts at block
// 60 while 48 is held until block 62, and that overlap makes the slide. In the third run the
// pattern knob moves at blocks 100, 220 and 340, each 20 blocks before a bar line at 120, 240 and
// 360.
const Performance performances[] = {
    {"a line through MIDI, a slide among it",
     false,
     124.0,
     200,
     {{2, Move::midiOn, 100, 36, 100},
      {30, Move::midiOff, 17, 36},
      {40, Move::midiOn, 0, 48, 127},
      {60, Move::midiOn, 700, 43, 90},
      {62, Move::midiOff, 3, 48},
      {90, Move::midiOff, 749, 43},
      {120, Move::midiOn, 1, 39, 64},
      {160, Move::midiOff, 1, 39}}},
    {"the same line as CLAP note events",
     false,
     124.0,
     200,
     {{2, Move::clapOn, 100, 36, 100},
      {30, Move::clapOff, 17, 36},
      {40, Move::clapOn, 0, 48, 127},
      {60, Move::clapOn, 700, 43, 90},
      {62, Move::clapOff, 3, 48},
      {90, Move::clapOff, 749, 43},
      {120, Move::clapOn, 1, 39, 64},
      {160, Move::clapOff, 1, 39}}},
    // 128 BPM: a bar is 120 blocks; the pattern knob picks the next factory line, taken at the next bar
    {"factory patterns A01 to A04 with the transport, cutoff and resonance moved",
     true,
     128.0,
     480,
     {{60, Move::knob, 1, 0, 0.8},
      {100, Move::knob, 12, 0, 1.0 / 63.0},
      {220, Move::knob, 12, 0, 2.0 / 63.0},
      {300, Move::knob, 2, 0, 0.25},
      {340, Move::knob, 12, 0, 3.0 / 63.0}}},
};

// Compares exactly, without tolerance: a single differing bit in a sample's value fails the run.
TEST (HostedClap, PlaysAsTheVst3SampleForSample)
{
    for (const auto& performance : performances)
    {
        SCOPED_TRACE (performance.what);
        auto vst3 = HostedPlugin::load (rate, block);
        ASSERT_NE (vst3.instance, nullptr);
        // Taken from a VST3 instance that plays nothing. playVst3 makes an equal state for itself,
        // and the CLAP loads these bytes.
        const auto state = startingState (vst3, performance.following);
        const auto expected = playVst3 (performance);
        const auto played = playClap (performance, state);
        // Must stop the test on a difference, because the mismatch below walks expected without
        // checking its end.
        ASSERT_EQ (played.size(), expected.size());
        float peak = 0.0f;
        for (const float sample : expected)
            peak = std::max (peak, std::abs (sample));
        // Guards against an empty success: two silent renderings would also match.
        EXPECT_GT (peak, 0.1f) << "the performance plays nothing";
        const auto differs = std::mismatch (played.begin(), played.end(), expected.begin());
        // The reported sample divided by 750 gives the block: sample 45100 is offset 100 in block
        // 60.
        EXPECT_EQ (differs.first, played.end()) << "from sample " << (differs.first - played.begin());
    }
}

std::vector<uint8_t> bytesOf (const juce::MemoryBlock& block_)
{
    const auto* data = static_cast<const uint8_t*> (block_.getData());
    return {data, data + block_.getSize()};
}

// Finds a parameter by its displayed name. An unknown name records a failure and yields the
// invalid id, so the test goes on and reports its other checks too.
clap_id idOf (const ClapInstance& clap, const char* name)
{
    for (const auto& info : clap.parameters())
        if (std::string (info.name) == name)
            return info.id;
    ADD_FAILURE() << "no parameter " << name;
    return CLAP_INVALID_ID;
}

// The state crosses from one format to the other unchanged, both ways, and parameter events move the CLAP's
// knobs as the VST3's host moves its own.
TEST (HostedClap, StateCrossesFormatsByteForByte)
{
    auto clap = loadClap();
    auto vst3 = HostedPlugin::load (rate, block);
    ASSERT_TRUE (clap != nullptr && vst3.instance != nullptr);
    const auto fresh = readHostState (*vst3.instance);
    // Before anything is edited, the two formats must already save identical bytes, or the later
    // comparisons would say little about loading.
    EXPECT_EQ (clap->saveState(), bytesOf (fresh.pluginBlock)) << "a fresh instance of each";

    auto xml = xmlOf (fresh.pluginBlock);
    xml->setAttribute ("followHost", "1");
    xml->setAttribute ("legato", "0");
    auto* first = xml->getChildByName ("PATTERNS")->getChildElement (0);
    // An accented letter, an ampersand and angle brackets: the text has to survive both UTF-8 and
    // XML escaping on its way through each format.
    first->setAttribute ("name", juce::CharPointer_UTF8 ("Caf\xc3\xa9 & <Bass>"));
    first->setAttribute ("len", "12");
    for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
        if (param->getStringAttribute ("id") == "swing")
            param->setAttribute ("value", 62.0);
    const auto edited = blockOf (*xml);
    ASSERT_TRUE (clap->loadState (bytesOf (edited)));
    writeHostState (*vst3.instance, fresh, edited);
    // Each side is saved again after loading, so the comparison covers what the plug-in understood
    // and not just the bytes it was handed.
    const auto throughVst3 = bytesOf (readHostState (*vst3.instance).pluginBlock);
    const auto throughClap = clap->saveState();
    EXPECT_EQ (throughClap, throughVst3) << "the same state loaded into each gives the same back";
    // The value is checked in the knob's own units as well, since two formats that both ignored
    // the edit would still agree with each other.
    EXPECT_EQ (clap->value (idOf (*clap, "Swing")), 62.0);

    // knobs moved by parameter events, in the knobs' units
    ASSERT_TRUE (clap->activate (rate, block));
    // 0.625 is 5/8 and the others are whole numbers, all exact in binary, so exact comparison is
    // fair even if a value passes through a float.
    const std::pair<const char*, double> moved[] = {
        {"Cutoff", 0.625}, {"Filter Mode", 2.0}, {"Dirt", 1.0}, {"Tempo", 133.0}};
    std::vector<ClapInstance::Event> events;
    for (const auto& [name, value] : moved)
        events.push_back (ClapInstance::parameter (0, idOf (*clap, name), value));
    std::vector<float> left (block), right (block);
    // The transport gives 120 BPM while the Tempo event asks for 133; the knob must hold 133
    // afterwards.
    const auto stopped = clapTransport (0.0, 120.0, false, 0, rate);
    // The events reach the plug-in only through a processed block, so the values are read after
    // this call.
    clap->process (left.data(), right.data(), block, events, &stopped);
    for (const auto& [name, value] : moved)
        EXPECT_EQ (clap->value (idOf (*clap, name)), value) << name;
    EXPECT_EQ (clap->text (idOf (*clap, "Filter Mode"), 2.0),
               vst3.instance->getParameters()[13]->getText (2.0f / 3.0f, 64));
    clap->deactivate();

    const auto saved = clap->saveState();
    // A new instance, so what it saves can only come from the CLAP's bytes and not from the state
    // loaded into the first VST3.
    auto other = HostedPlugin::load (rate, block);
    ASSERT_NE (other.instance, nullptr);
    writeHostState (*other.instance, readHostState (*other.instance), juce::MemoryBlock (saved.data(), saved.size()));
    EXPECT_EQ (bytesOf (readHostState (*other.instance).pluginBlock), saved) << "from the CLAP into the VST3";
    // Equal bytes alone would not show that the loaded state took effect, so the knob's own text
    // is compared too.
    EXPECT_EQ (other.instance->getParameters()[13]->getCurrentValueAsText().toStdString(),
               clap->text (idOf (*clap, "Filter Mode"), 2.0));
}

// Opens the editor without a parent window and closes it again, which checks creation, size and
// teardown but nothing that is drawn.
TEST (HostedClap, OpensItsEditor)
{
    auto clap = loadClap();
    ASSERT_NE (clap, nullptr);
    const auto* gui = clap->extension<clap_plugin_gui> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
#if JUCE_WINDOWS
    const char* api = CLAP_WINDOW_API_WIN32;
#else
    const char* api = CLAP_WINDOW_API_X11;
#endif
    // The last argument is false for an editor meant to be embedded in the host's window rather
    // than floating in its own.
    ASSERT_TRUE (gui->is_api_supported (clap->handle(), api, false));
    ASSERT_TRUE (gui->create (clap->handle(), api, false));
    uint32_t width = 0, height = 0;
    EXPECT_TRUE (gui->get_size (clap->handle(), &width, &height));
    EXPECT_GE (width, 400u);
    EXPECT_GE (height, 200u);
    EXPECT_TRUE (gui->can_resize (clap->handle()));
    // Runs the plug-in's timers and main thread call while the editor exists, as a host's message
    // loop would, before it is destroyed.
    clap->idle();
    gui->destroy (clap->handle());
}
} // namespace
