/*
 * Drives a real processor with fixed inputs and reduces what it puts out to 64-bit hashes,
 * compared by case name with a stored table. Instrument runs the processor block by block and adds
 * the left channel to its fingerprint; PinChecker looks up the name and compares. MIDI files and
 * saved states go into a fingerprint as raw bytes. Each rendered case starts with its own
 * processor, and its events and knob moves follow from block numbers or file times, so a run can
 * be repeated exactly.
 */
#include "StateTestSupport.h"
#include "midifile/MidiExport.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"
#include "patterns/PatternText.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace blorva;

// Fingerprints of what the instrument produces: rendered audio (preview and MIDI playing), MIDI
// files and saved states. Restructuring the code must leave every one of them bit for bit as it
// was; a change that means to alter the sound or a file format updates the table in the same commit.
// BLORVA_PRINT_PINS=1 prints the table as the code now produces it.
namespace
{
// Xors each byte in and then multiplies, in the manner of FNV-1a, so the order of the bytes counts
// but how they are divided among add calls does not. Unsigned overflow simply wraps. A change to
// either constant invalidates the whole table.
struct Fingerprint
{
    std::uint64_t hash = 1469598103934665603ull;
    // Bytes seen so far. PinChecker::check requires more than zero, so a run that produced nothing
    // cannot pass as a result.
    std::uint64_t count = 0;

    void add (const void* data, std::size_t bytes)
    {
        // Unsigned, because a byte above 127 read as a signed char would be sign-extended and
        // disturb the upper bits of the hash.
        const auto* p = static_cast<const unsigned char*> (data);
        for (std::size_t i = 0; i < bytes; ++i)
            hash = (hash ^ p[i]) * 1099511628211ull;
        count += bytes;
    }
};

struct Instrument
{
    juce::ScopedJuceInitialiser_GUI juce;
    BLORVA1AudioProcessor processor;
    juce::AudioBuffer<float> buffer{2, 4096};
    Fingerprint audio;
    bool channelsDiffer = false;

    explicit Instrument (double rate) { processor.prepareToPlay (rate, 4096); }

    void block (int length, juce::MidiBuffer midi = {})
    {
        // Takes the new length without giving memory back. The old samples are not kept, so the
        // buffer is cleared to feed the processor silence.
        buffer.setSize (2, length, false, false, true);
        buffer.clear();
        processor.processBlock (buffer, midi);
        audio.add (buffer.getReadPointer (0), sizeof (float) * (std::size_t)length);
        // Only the left channel is hashed. The right one is compared with it byte for byte, and a
        // single differing block leaves the flag set for good.
        channelsDiffer = channelsDiffer || std::memcmp (buffer.getReadPointer (0), buffer.getReadPointer (1),
                                                        sizeof (float) * (std::size_t)length) != 0;
    }

    // Blocks that cycle through awkward sizes, as hosts cut them.
    void play (int samples, const std::function<void (int)>& beforeBlock = {})
    {
        // One round is 5,965 samples. A run of 144,000 takes 24 rounds and has 840 left over: 512,
        // 1, 37 and then 290, which is the 4096 cut down by the min below.
        static constexpr int sizes[] = {512, 1, 37, 4096, 256, 999, 64};
        int done = 0;
        for (int n = 0; done < samples; ++n)
        {
            const int length = std::min (sizes[n % 7], samples - done);
            if (beforeBlock)
                beforeBlock (n);
            block (length);
            done += length;
        }
    }
};

struct Pin
{
    const char* name;
    std::uint64_t hash;
};

// The table as the code produced it before the engine was split out of the processor.
const Pin pinnedFingerprints[] = {
#include "PinnedOutputTable.inc"
};

std::uint64_t pinned (const std::string& name)
{
    for (const auto& pin : pinnedFingerprints)
        if (name == pin.name)
            return pin.hash;
    // An unlisted name yields 0, which a real hash will hardly equal, so a new case fails until
    // its row is in the table.
    return 0;
}

struct PinChecker
{
    // Only whether the variable exists counts, so even the value 0 turns printing on.
    bool print = std::getenv ("BLORVA_PRINT_PINS") != nullptr;

    // Prints the row in the form the table is included in and then still compares, so a printing
    // run fails wherever a value changed. EXPECT rather than ASSERT lets one run report every
    // changed case.
    void check (const std::string& name, const Fingerprint& fingerprint)
    {
        if (print)
            std::printf ("    {\"%s\", 0x%016llxull},\n", name.c_str(), (unsigned long long)fingerprint.hash);
        EXPECT_GT (fingerprint.count, 0u) << name;
        EXPECT_EQ (fingerprint.hash, pinned (name)) << name << " is no longer what it was";
    }
};

// The result is the key into the table; another wording here would orphan the stored rows.
std::string caseName (const char* kind, int slot, const char* detail)
{
    return std::string (kind) + " " + slotLabel (slot) + " " + detail;
}

TEST (PinnedOutput, PreviewOfEveryFactoryLineInEveryVoicing)
{
    PinChecker pins;
    static const char* modes[] = {"classic", "smooth", "dirty", "modern"};
    for (int slot = 0; slot < 8; ++slot)
        for (int mode = 0; mode < 4; ++mode)
            for (int dirt = 0; dirt < 2; ++dirt)
            {
                // A new instrument for each of the 8 x 4 x 2 = 64 runs, so nothing still sounding
                // in one leaks into the next.
                Instrument instrument (48000.0);
                auto& processor = instrument.processor;
                processor.setParameterValue ("sync", 0.0f);
                processor.setParameterValue ("filtermode", (float)mode);
                processor.setParameterValue ("dirt", (float)dirt);
                processor.setSelectedPattern (slot);
                processor.startPreview();
                instrument.play (48000 * 3);
                EXPECT_FALSE (instrument.channelsDiffer);
                pins.check (caseName ("preview", slot, (std::string (modes[mode]) + (dirt ? " dirt" : "")).c_str()),
                            instrument.audio);
            }
}

struct Variant
{
    const char* name;
    double rate;
    std::function<void (BLORVA1AudioProcessor&)> setUp;
};

TEST (PinnedOutput, PreviewAtOtherRatesTimingsAndKnobs)
{
    PinChecker pins;
    const Variant variants[] = {
        {"44k1 swing 62 eighths", 44100.0,
         [] (auto& p)
         {
             p.setParameterValue ("swing", 62.0f);
             p.setParameterValue ("scale", 1.0f);
         }},
        {"96k quarters square tune", 96000.0,
         [] (auto& p)
         {
             p.setParameterValue ("scale", 0.0f);
             p.setParameterValue ("wave", 1.0f);
             p.setParameterValue ("tune", -3.5f);
         }},
        {"all knobs up", 48000.0,
         [] (auto& p)
         {
             for (const char* id : {"cutoff", "resonance", "envmod", "decay", "accent", "drive", "volume"})
                 p.setParameterValue (id, 1.0f);
             p.setParameterValue ("swing", 75.0f);
             p.setParameterValue ("bpm", 240.0f);
         }},
        {"all knobs down", 48000.0,
         [] (auto& p)
         {
             for (const char* id : {"cutoff", "resonance", "envmod", "decay", "accent", "drive", "volume"})
                 p.setParameterValue (id, 0.0f);
             p.setParameterValue ("bpm", 40.0f);
         }},
        {"dirty heavy", 48000.0,
         [] (auto& p)
         {
             p.setParameterValue ("filtermode", 2.0f);
             p.setParameterValue ("dirt", 1.0f);
             p.setParameterValue ("drive", 0.9f);
             p.setParameterValue ("resonance", 1.0f);
         }},
    };
    for (const auto& variant : variants)
        for (int slot : {0, 3, 6})
        {
            Instrument instrument (variant.rate);
            auto& processor = instrument.processor;
            processor.setParameterValue ("sync", 0.0f);
            // Runs on a prepared processor, after sync is set so that a variant could still
            // override it, and before the preview starts.
            variant.setUp (processor);
            processor.setSelectedPattern (slot);
            processor.startPreview();
            // The cast comes first: 44,100 x 2 = 88,200 samples, two seconds at whatever rate the
            // variant has.
            instrument.play ((int)variant.rate * 2);
            pins.check (caseName ("variant", slot, variant.name), instrument.audio);
        }
}

TEST (PinnedOutput, KnobAutomationPatternEditsAndARateChangeWhilePreviewing)
{
    PinChecker pins;
    Instrument instrument (48000.0);
    auto& processor = instrument.processor;
    processor.setParameterValue ("sync", 0.0f);
    processor.startPreview();
    // 96,000 samples take 116 blocks, n = 0 to 115, so both the edit at 60 and the switch at 90
    // happen. The three knob multipliers share no factor with 100, so each knob visits all hundred
    // values; block 3 sets cutoff to 111 % 100 = 11, hence 0.11. The filter mode changes at blocks
    // 40 and 80 and gets as far as 2.
    instrument.play (48000 * 2,
                     [&] (int n)
                     {
                         processor.setParameterValue ("cutoff", (float)((n * 37) % 100) / 100.0f);
                         processor.setParameterValue ("resonance", (float)((n * 53) % 100) / 100.0f);
                         processor.setParameterValue ("envmod", (float)((n * 11) % 100) / 100.0f);
                         processor.setParameterValue ("filtermode", (float)((n / 40) % 4));
                         if (n == 60)
                             processor.setPattern (0, parsePatternNotation ("Edited", "C2a D#2s F2 - G2as A#2 C3 -"));
                         if (n == 90)
                             processor.setSelectedPattern (5);
                     });
    // The rate changes while the preview is running. One second follows at the new rate, then half
    // a second after the stop catches what still sounds, all in the same fingerprint.
    processor.prepareToPlay (44100.0, 512);
    instrument.play (44100);
    processor.stopPreview();
    instrument.play (22050);
    pins.check ("preview automation, edits, rate change, stop", instrument.audio);
}

TEST (PinnedOutput, MidiPlayingWithBendControllersAndAuditions)
{
    PinChecker pins;
    Instrument instrument (48000.0);
    auto& processor = instrument.processor;
    for (int n = 0; n < 400; ++n)
    {
        juce::MidiBuffer midi;
        // Keys stay within 36 to 59. The note-off two blocks later recomputes its key from n - 2:
        // block 5 starts 36 + 35 % 24 = 47 and block 7 ends 47. Every event offset stays below the
        // block's 300 samples.
        const int note = 36 + (n * 7) % 24;
        if (n % 5 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) (60 + (n * 13) % 68)), (n * 17) % 300);
        if (n % 5 == 2)
            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + ((n - 2) * 7) % 24), (n * 29) % 300);
        if (n % 7 == 3)
            midi.addEvent (juce::MidiMessage::pitchWheel (2, (n * 331) % 16384), 100);
        if (n % 11 == 4)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, (n * 5) % 128), 10);
        if (n % 61 == 30)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 200);
        if (n % 97 == 50)
            processor.requestAudition (48, true);
        instrument.block (300, midi);
        // Called at the same place after every block, so what it applies takes effect at a
        // repeatable point in the audio.
        processor.applyPendingControllers();
    }
    pins.check ("midi keys, bend, controllers, auditions", instrument.audio);
}

TEST (PinnedOutput, FactoryLinesAsMidiFilesAndPlayedBackThroughTheHostPath)
{
    PinChecker pins;
    const auto bank = makeFactoryBank();
    for (int slot = 0; slot < 8; ++slot)
    {
        const Pattern& pattern = bank[(std::size_t)slot];
        for (const auto& [scale, swing, legato] :
             {std::tuple{2, 0.5, true}, std::tuple{1, 0.66, false}, std::tuple{0, 0.75, true}})
        {
            MidiExportSettings settings;
            settings.legato = legato;
            const auto file = buildPatternMidiFile (pattern, scale, swing, 120.0, settings, 0, maxSteps - 1);
            juce::MemoryOutputStream bytes;
            file.writeTo (bytes);
            Fingerprint fileBytes;
            fileBytes.add (bytes.getData(), bytes.getDataSize());
            // std::to_string writes six decimals, so a detail reads "scale 2 swing 0.500000
            // legato", and the table's names have to match that.
            const std::string detail =
                "scale " + std::to_string (scale) + " swing " + std::to_string (swing) + (legato ? " legato" : "");
            pins.check (caseName ("midi file", slot, detail.c_str()), fileBytes);

            // A copy, because the conversion overwrites the tick times in place.
            auto timed = file;
            timed.convertTimestampTicksToSeconds();
            const auto& track = *timed.getTrack (0);
            Instrument instrument (48000.0);
            constexpr int blockLength = 333;
            // Carries over from block to block, so each event is taken once. This relies on the
            // track being in time order: whatever is left when a block begins lies at or after its
            // start, which keeps at - start from going negative.
            int next = 0;
            for (int start = 0; start < 48000 * 3; start += blockLength)
            {
                juce::MidiBuffer midi;
                for (; next < track.getNumEvents(); ++next)
                {
                    const auto& message = track.getEventPointer (next)->message;
                    // An event at 0.125 s falls on sample 6,000, in the block that starts at
                    // 5,994, and so gets offset 6.
                    const auto at = (int)(message.getTimeStamp() * 48000.0);
                    if (at >= start + blockLength)
                        break;
                    // Other events, such as a tempo, are not sent, yet the index still moves past
                    // them.
                    if (message.isNoteOnOrOff())
                        midi.addEvent (message, at - start);
                }
                instrument.block (blockLength, midi);
            }
            pins.check (caseName ("midi played", slot, detail.c_str()), instrument.audio);
        }
    }
}

// States carry the format's version from the engine library on; with that one attribute taken out, a
// state is byte for byte what the instrument saved before it had one.
void checkState (PinChecker& pins, const juce::MemoryBlock& state, const std::string& name)
{
    Fingerprint bytes;
    bytes.add (state.getData(), state.getSize());
    pins.check ("versioned " + name, bytes);

    auto text = StateTestSupport::xmlTextOf (state);
    // The closing quote is part of the search text, so the version="1.0" of an XML declaration
    // cannot match.
    const std::string version = " version=\"1\"";
    const auto at = text.find (version);
    ASSERT_NE (at, std::string::npos) << name;
    EXPECT_EQ (text.find ('>', text.find ("<BLORVA1")), at + version.size()) << "the root's last attribute";
    text.erase (at, version.size());
    const auto unversioned = StateTestSupport::wrapXmlText (text, (int)text.size());
    Fingerprint before;
    before.add (unversioned.getData(), unversioned.getSize());
    pins.check (name, before);
}

TEST (PinnedOutput, SavedStates)
{
    PinChecker pins;
    {
        Instrument instrument (48000.0);
        juce::MemoryBlock state;
        instrument.processor.getStateInformation (state);
        checkState (pins, state, "state of a new instance");
    }
    {
        Instrument instrument (48000.0);
        auto& processor = instrument.processor;
        processor.setParameterValue ("cutoff", 0.123f);
        processor.setParameterValue ("bpm", 133.0f);
        processor.setParameterValue ("filtermode", 3.0f);
        processor.setParameterValue ("dirt", 1.0f);
        processor.setSelectedPattern (42);
        processor.setSetting (SettingId::accentVel, 110);
        processor.setSetting (SettingId::keyMode, 1);
        processor.setSetting (SettingId::legato, false);
        processor.setSetting (SettingId::randomStyle, 3);
        processor.setSetting (SettingId::uiWidth, 2000);
        // A two-byte letter and the characters XML has to escape, so that encoding and escaping
        // are pinned too.
        processor.setPattern (42, parsePatternNotation ("N\xc3\xa4me <&\">", "C2a D#2s - G2as C5 - - A#1"));
        auto odd = makeEmptyPattern();
        odd.length = 32;
        odd.steps[31].rest = false;
        odd.steps[31].note = 84;
        odd.steps[31].gate = 3;
        odd.steps[31].accent = true;
        processor.setPattern (63, odd);
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        checkState (pins, state, "state after edits and settings");

        // Prepared at another rate, so a saved state that depended on the sample rate would come
        // out different here.
        Instrument restored (44100.0);
        restored.processor.setStateInformation (state.getData(), (int)state.getSize());
        juce::MemoryBlock again;
        restored.processor.getStateInformation (again);
        EXPECT_EQ (again, state) << "a restored state saves the same bytes";
    }
}
} // namespace
