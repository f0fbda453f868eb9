#pragma once

#include "VoiceEvents.h"

#include "engine/Engine.h"
#include "patterns/FactoryBank.h"
#include "patterns/PatternNotation.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace blorva;

// A host that plays its transport into the engine block by block, along a script: each segment starts
// at a song position (a locate when it is not where the last one ended), plays at a tempo for a number of
// samples and may loop. Positions are the host's own: counted from its last locate or loop, per sample.
struct HostSegment
{
    int samples = 0;
    double ppq = 0.0;
    double bpm = 120.0;
    double loopStart = 0.0, loopEnd = 0.0; // the host loops while loopEnd > loopStart
    bool cutsBlocksAtLoop = true;          // false: the loop points are reported and the blocks run on through them
    int loopsLate = 0; // the host goes back this many samples after the loop's end (its own rounding)
};

struct SongHost
{
    static constexpr double rate = 48000.0;
    double sampleRate = rate; // the host's, when another is given

    Engine engine;
    EngineBlock block;
    PatternBank bank = makeFactoryBank();
    PatternChain chain;
    int bankVersion = 1;

    std::vector<std::pair<int, juce::MidiMessage>> midi;        // at song-render samples
    std::function<void (int sample, EngineBlock&)> beforeBlock; // automation, at each block's first sample

    explicit SongHost (double hostRate = rate) : sampleRate (hostRate)
    {
        block.settings[SettingId::followHost] = 1;
        block.parameters[syncParameter] = 1.0f;
        engine.prepare (sampleRate);
    }

    void store (int slot, const Pattern& pattern)
    {
        bank[(std::size_t)slot] = pattern;
        ++bankVersion;
    }
    void select (int slot) { block.parameters[patternParameter] = (float)slot; }
    void setChain (const char* text)
    {
        chain = readChainText (text).chain;
        ++bankVersion;
    }

    struct Rendered
    {
        std::vector<float> audio;
        VoiceWatcher watcher; // every sample's voice, when the blocks were watched
    };

    // The block's MIDI events with events that change nothing (timing clocks) between them, one on every
    // sample: the engine renders each sample as a segment of its own and asks for each event before it
    // renders up to it, which lets the test look at the voice after every sample. The audio is the same as
    // the block's unwatched.
    struct WatchingEvents
    {
        const Engine& engine;
        VoiceWatcher& watcher;
        const juce::MidiBuffer& midi;
        int firstSample; // the song sample of the block's first
        int length;
        mutable int rendered = 0; // the engine has rendered the samples before this
        mutable int watched = 0;  // and the test has looked at those before this

        struct Iterator
        {
            const WatchingEvents* owner;
            int position; // of the next clock
            juce::MidiBufferIterator own;

            bool ownComesFirst() const { return own != owner->midi.cend() && (*own).samplePosition < position; }
            MidiEvent operator*() const
            {
                if (owner->watched < owner->rendered)
                {
                    owner->watcher.look (owner->engine.state().voice, owner->firstSample + owner->rendered - 1);
                    owner->watched = owner->rendered;
                }
                static const uint8_t clock = 0xf8;
                const MidiEvent event = ownComesFirst() ? MidiEvent{(*own).data, (*own).numBytes, (*own).samplePosition}
                                                        : MidiEvent{&clock, 1, position};
                owner->rendered = std::max (owner->rendered, std::min (event.samplePosition, owner->length));
                return event;
            }
            Iterator& operator++()
            {
                if (ownComesFirst())
                    ++own;
                else
                    ++position;
                return *this;
            }
            bool operator!= (const Iterator& other) const { return position < other.position || own != other.own; }
        };
        Iterator begin() const { return {this, 1, midi.cbegin()}; }
        Iterator end() const { return {this, length + 2, midi.cend()}; }
    };

    // Plays the script in blocks of blockSize (shorter where the script or a cut loop ends them), watching
    // every sample unless told not to.
    Rendered play (const std::vector<HostSegment>& script, int blockSize, bool watched = true)
    {
        Rendered rendered;
        int sample = 0;
        std::size_t nextEvent = 0;
        for (const auto& segment : script)
        {
            const double beatsPerSample = segment.bpm / 60.0 / sampleRate;
            const bool looping = segment.loopEnd > segment.loopStart;
            double anchorPpq = segment.ppq;
            int anchorSample = 0;
            const auto positionAt = [&] (int t) { return anchorPpq + (t - anchorSample) * beatsPerSample; };
            // the first sample the host counts at or past the loop's end, from its last anchor
            const auto loopEndSample = [&]
            {
                int t = anchorSample + std::max (0, (int)std::floor ((segment.loopEnd - anchorPpq) / beatsPerSample));
                while (t > anchorSample && positionAt (t - 1) >= segment.loopEnd)
                    --t;
                while (positionAt (t) < segment.loopEnd)
                    ++t;
                return t + segment.loopsLate;
            };
            int wrapAt = looping && segment.ppq < segment.loopEnd ? loopEndSample() : -1;

            for (int t = 0; t < segment.samples;)
            {
                while (wrapAt >= 0 && wrapAt <= t)
                {
                    anchorSample = wrapAt;
                    anchorPpq = segment.loopStart;
                    wrapAt = loopEndSample();
                }
                int length = std::min (blockSize, segment.samples - t);
                if (wrapAt >= 0 && segment.cutsBlocksAtLoop)
                    length = std::min (length, wrapAt - t);

                block.transport.playing = true;
                block.transport.tempoValid = true;
                block.transport.bpm = segment.bpm;
                block.transport.hasPpq = true;
                block.transport.ppq = positionAt (t);
                block.transport.looping = looping;
                block.transport.loopStart = segment.loopStart;
                block.transport.loopEnd = segment.loopEnd;
                if (beforeBlock)
                    beforeBlock (sample, block);

                juce::MidiBuffer events;
                for (; nextEvent < midi.size() && midi[nextEvent].first < sample + length; ++nextEvent)
                    events.addEvent (midi[nextEvent].second, std::max (0, midi[nextEvent].first - sample));
                render (length, events, rendered, watched ? sample : -1);
                sample += length;
                t += length;
            }
        }
        return rendered;
    }

    // One block of the block's inputs; watched from firstSample on (the song sample of its first) unless
    // that is -1.
    void render (int length, const juce::MidiBuffer& events, Rendered& rendered, int firstSample = -1)
    {
        if (engine.wantsBank (bankVersion))
            engine.takeBank (bankVersion, bank, chain);
        std::vector<float> out ((std::size_t)length);
        const AudioOutput output{out.data(), nullptr, length};
        if (firstSample >= 0)
            engine.renderBlock (block, WatchingEvents{engine, rendered.watcher, events, firstSample, length}, output);
        else
            engine.renderBlock (block, events, output);
        block.preview = PreviewCommand::none;
        rendered.audio.insert (rendered.audio.end(), out.begin(), out.end());
    }
};

// A pattern whose step k plays note base + k, so that a note start tells which step began.
inline Pattern numberedSteps (int length, int base = 36, int gate = 0)
{
    auto pattern = makeEmptyPattern();
    pattern.length = length;
    for (int k = 0; k < maxSteps; ++k)
        pattern.steps[(std::size_t)k] = Step{base + k, false, false, false, gate};
    return pattern;
}
