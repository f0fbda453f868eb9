/*
 * Models a DAW's transport for offline rendering. HostPlayReader fills a HostPlay from the command
 * line, and finish() then checks which options go together. ToolPlayHead turns that into a song
 * position for each block: startBlock must run first, since getPosition reports the position it
 * stored. Without a tempo map the position is a straight line from an anchor, which moves at each
 * loop wrap, and startBlock also places the due messages in the MIDI buffer. With a tempo map the
 * position comes from summing the map's segments instead.
 */
#include "HostPlay.h"

#include "ArgumentReader.h"
#include "engine/HostClock.h"
#include "patterns/StepTiming.h"

#include <algorithm>
#include <cmath>

using namespace blorva;

namespace
{
// Used for the plain tempo and for each point of a tempo map, so both accept the same range.
double parseTempo (const juce::String& text, const juce::String& what)
{
    const double bpm = parseNumber (text, what);
    if (bpm < minTempoBpm || bpm > maxTempoBpm)
        throw ToolError ((what + " must be " + juce::String (minTempoBpm, 0) + " .. " + juce::String (maxTempoBpm, 0) +
                          ", not " + text)
                             .toStdString());
    return bpm;
}

// "A:B" as two numbers; what names the option and the form it wants.
std::pair<juce::String, juce::String> splitPair (const juce::String& text, const juce::String& what)
{
    // Exactly one colon is wanted: "8" and "1:2:3" are both refused. An empty side gets through
    // here and is left to the parser of that side.
    if (text.indexOfChar (':') < 0 || text.indexOfChar (':') != text.lastIndexOfChar (':'))
        throw ToolError ((what + ", not " + text).toStdString());
    return {text.upToFirstOccurrenceOf (":", false, false), text.fromFirstOccurrenceOf (":", false, false)};
}
// "0:128,16:128~,32:140": points in quarter notes from the song's start, the first at 0, each later than the
// one before; "~" ramps to the next point's tempo.
std::vector<HostTempoPoint> parseTempoMap (const juce::String& text)
{
    const juce::String form = "--host-tempo-map wants BEAT:BPM[~],..., the first at 0, like 0:128,16:140";
    std::vector<HostTempoPoint> points;
    for (const auto& item : juce::StringArray::fromTokens (text, ",", ""))
    {
        const auto [at, tempo] = splitPair (item.trim(), form);
        HostTempoPoint point;
        point.beat = parseNumber (at, "--host-tempo-map's position");
        // The "~" belongs to the tempo's text, as in "128~", and must come off before the number
        // is read.
        point.ramps = tempo.endsWithChar ('~');
        point.bpm = parseTempo (point.ramps ? tempo.dropLastCharacters (1) : tempo, "--host-tempo-map's tempo");
        // Strictly rising positions keep each segment longer than 0 beats, which forEachSegment
        // divides by. "0:128,0:140" is refused because 0 is not later than 0.
        if (points.empty() ? point.beat != 0.0 : point.beat <= points.back().beat)
            throw ToolError ((form + ", not " + text).toStdString());
        points.push_back (point);
    }
    // A ramp on the last point would have no next tempo to run to, and forEachSegment would read
    // past the end of the map.
    if (points.empty() || points.back().ramps)
        throw ToolError ((form + ", not " + text).toStdString());
    return points;
}

// A stretch of song between two tempo points. The tempo at x beats into it is bpm + slope * x, so
// a slope of 0 means a steady tempo.
struct Segment
{
    double beat, bpm, slope, beats, seconds; // from the beat at the bpm, changing by slope a beat, for so long
};

// Walks the points in order until visit returns false. It relies on the rules parseTempoMap
// enforces: rising positions, and no ramp on the last point.
template <typename Visit>
void forEachSegment (const std::vector<HostTempoPoint>& map, Visit visit)
{
    for (size_t i = 0; i < map.size(); ++i)
    {
        const auto& point = map[i];
        const bool last = i + 1 == map.size();
        // The last point has no end, so it gets a length far beyond any song. It does not ramp
        // either, which makes its slope 0.
        const double beats = last ? 1.0e12 : map[i + 1].beat - point.beat;
        const double end = point.ramps ? map[i + 1].bpm : point.bpm;
        const double slope = (end - point.bpm) / beats;
        // Time is the integral of 60 / tempo over the beats, which gives a logarithm on a ramp.
        // From 120 to 240 bpm over 8 beats the slope is 15 and the time 60 / 15 * ln 2, about 2.77
        // s. A ramp between equal tempi has slope 0 and takes the steady formula, avoiding a
        // division by 0.
        const double seconds = slope == 0.0 ? beats * 60.0 / point.bpm : 60.0 / slope * std::log (end / point.bpm);
        if (! visit (Segment{point.beat, point.bpm, slope, beats, seconds}, last))
            return;
    }
}
} // namespace

// Takes whole segments off the seconds until the rest falls inside one, then converts that rest to
// beats. An empty map gives 0.
double HostPlay::beatAfter (double seconds) const noexcept
{
    double beat = 0.0;
    forEachSegment (tempoMap,
                    [&] (const Segment& segment, bool last)
                    {
                        if (seconds < segment.seconds || last)
                        {
                            // Solves the ramp's time formula for the beat: with 120 bpm and slope
                            // 15, 2.77 s gives 120 / 15 * (e^0.693 - 1), or 8 beats. expm1 keeps
                            // its precision for the small exponents near a segment's start.
                            beat = segment.beat +
                                   (segment.slope == 0.0
                                        ? seconds * segment.bpm / 60.0
                                        : segment.bpm / segment.slope * std::expm1 (segment.slope * seconds / 60.0));
                            return false;
                        }
                        seconds -= segment.seconds;
                        return true;
                    });
    return beat;
}

// The inverse of beatAfter: adds up the seconds of the segments before the beat, then the part of
// the segment that holds it.
double HostPlay::secondsTo (double beat) const noexcept
{
    double seconds = 0.0;
    forEachSegment (tempoMap,
                    [&] (const Segment& segment, bool last)
                    {
                        if (beat < segment.beat + segment.beats || last)
                        {
                            const double into = beat - segment.beat;
                            seconds += segment.slope == 0.0
                                           ? into * 60.0 / segment.bpm
                                           : 60.0 / segment.slope * std::log1p (segment.slope * into / segment.bpm);
                            return false;
                        }
                        seconds += segment.seconds;
                        return true;
                    });
    return seconds;
}

// Picks the last point at or before the beat and ignores ramps: halfway from 120 to 240 it still
// says 120. Without a map it gives the set tempo, or 120.
double HostPlay::namedTempoAt (double beat) const noexcept
{
    double named = tempoMap.empty() ? bpm.value_or (120.0) : tempoMap.front().bpm;
    for (const auto& point : tempoMap)
        if (point.beat <= beat)
            named = point.bpm;
    return named;
}

// Returns true when the option was one of the host's and its value has been taken; false leaves it
// to the caller's other options. Checks between options wait for finish(), so their order on the
// command line is free.
bool HostPlayReader::read (const juce::String& option, ArgumentReader& reader)
{
    if (option == "--host-play")
    {
        host.play = true;
        return true;
    }
    if (option == "--host-ppq")
        host.ppq = parseNumber (reader.value (option), option);
    else if (option == "--host-bpm")
        host.bpm = parseTempo (reader.value (option), option);
    else if (option == "--host-loop")
    {
        const auto text = reader.value (option);
        const auto [start, end] = splitPair (text, "--host-loop wants START:END in quarter notes");
        const double a = parseNumber (start, "--host-loop's start");
        const double b = parseNumber (end, "--host-loop's end");
        if (b <= a)
            throw ToolError (("--host-loop must end after it starts, not " + text).toStdString());
        host.loop = std::pair{a, b};
    }
    else if (option == "--host-tempo-map")
        host.tempoMap = parseTempoMap (reader.value (option));
    else if (option == "--host-position")
    {
        const auto form = reader.value (option);
        if (form == "quarter-notes")
            host.positionForm = HostPositionForm::quarterNotes;
        else if (form == "ticks")
            host.positionForm = HostPositionForm::ticks;
        else if (form == "bars")
            host.positionForm = HostPositionForm::bars;
        else
            throw ToolError (("--host-position must be quarter-notes, ticks or bars, not " + form).toStdString());
    }
    else if (option == "--host-wait")
        host.stoppedBlocks = parseWholeNumber (reader.value (option), option, 0, 1000000);
    else if (option == "--program")
    {
        const auto text = reader.value (option);
        const auto [at, slot] = splitPair (text, "--program wants AT_PPQ:SLOT, like 8:A02");
        host.programs.emplace_back (parseNumber (at, "--program's position"), parseSlot (slot));
    }
    else
        return false;
    // Remembers the first host option other than --host-play, for the message in finish().
    // --host-play returns earlier and is not recorded.
    if (optionWithoutPlay.isEmpty())
        optionWithoutPlay = option;
    return true;
}

// Call it once the whole command line has been read. --host-play may come after the options that
// need it, so read() cannot judge them.
void HostPlayReader::finish() const
{
    if (! host.play && optionWithoutPlay.isNotEmpty())
        throw ToolError ((optionWithoutPlay + " goes with --host-play").toStdString());
    if (! host.tempoMap.empty())
    {
        // the map's song starts at its beat 0, once, at the map's tempi
        const std::pair<bool, const char*> others[] = {{host.ppq != 0.0, "--host-ppq"},
                                                       {host.bpm.has_value(), "--host-bpm"},
                                                       {host.loop.has_value(), "--host-loop"},
                                                       {! host.programs.empty(), "--program"}};
        for (const auto& [given, name] : others)
            if (given)
                throw ToolError ((juce::String ("--host-tempo-map goes without ") + name).toStdString());
    }
}

// Keeps a reference to hostPlay, which must outlive the play head. The anchor starts after the
// stopped blocks: 10 blocks of 512 samples put it at sample 5120. The block count is widened
// before multiplying, because the largest count times a large block does not fit in 32 bits.
ToolPlayHead::ToolPlayHead (const HostPlay& hostPlay, double bpm, double rate, int blockSize,
                            std::vector<BeatMidiEvent> clip) :
    host (hostPlay),
    sent (std::move (clip)), beatsPerSample (bpm / 60.0 / rate), sampleRate (rate), anchorPpq (hostPlay.ppq),
    anchorSample (static_cast<int64_t> (hostPlay.stoppedBlocks) * blockSize), startSample (anchorSample)
{
    std::vector<BeatMidiEvent> programs;
    for (const auto& [at, slot] : host.programs)
        programs.push_back ({at, juce::MidiMessage::programChange (1, slot)});
    // Programs go in front and the sort is stable, so at equal positions a program change is sent
    // before the clip's note.
    sent.insert (sent.begin(), programs.begin(), programs.end());
    std::stable_sort (sent.begin(), sent.end(),
                      [] (const BeatMidiEvent& a, const BeatMidiEvent& b) { return a.ppq < b.ppq; });
}

double ToolPlayHead::positionAt (int64_t sample) const noexcept
{
    return anchorPpq + static_cast<double> (sample - anchorSample) * beatsPerSample;
}

// The first sample from `from` on whose position, taken ahead as the engine takes it, reaches the beat.
int64_t ToolPlayHead::firstReaching (double beat, int64_t from) const noexcept
{
    // The lead is in samples, here turned into beats. Adding it makes messages and loop wraps fall
    // on the sample where the engine itself counts the beat as reached.
    const double lead = HostClock::lead * beatsPerSample;
    // Estimates the distance without the lead. At 120 bpm and 48000 Hz, one beat is 24000 samples.
    // The lower bound returns `from` for a beat already passed, and the upper bound keeps the cast
    // within 64 bits.
    const double samples = std::clamp ((beat - positionAt (from)) / beatsPerSample, 0.0, 1.0e15);
    auto at = from + static_cast<int64_t> (samples);
    // Corrects the estimate to the exact sample: back while the sample before also reaches the
    // beat, then forward if rounding left it short.
    while (at > from && positionAt (at - 1) + lead >= beat)
        --at;
    while (positionAt (at) + lead < beat)
        ++at;
    return at;
}

// The host counts its position on from where it last started or looped, and goes back to the loop's start
// on the sample where it reaches the end, inside a block too.
void ToolPlayHead::startBlock (int64_t sample, int length, juce::MidiBuffer& midi)
{
    blockStart = sample;
    blockPpq = host.ppq;
    // The host is still stopped: the position stays at its start and no message goes out.
    if (sample < startSample)
        return;
    if (! host.tempoMap.empty())
    {
        // The position is worked out afresh from the start for each block. This path leaves the
        // anchor alone and adds nothing to the MIDI buffer.
        blockPpq = host.beatAfter (static_cast<double> (sample - startSample) / sampleRate);
        return;
    }
    // The sample of the next wrap counted from `from`, or -1 without a loop or when the position
    // is already at or past the loop's end. A host that starts behind the loop therefore plays
    // straight on.
    const auto wrapsAt = [this] (int64_t from)
    { return host.loop && positionAt (from) < host.loop->second ? firstReaching (host.loop->second, from) : -1; };
    // Catches up on wraps at or before this block's start, including one that fell exactly on the
    // end of the previous block, which the loop below leaves for here.
    for (auto wrap = wrapsAt (anchorSample); wrap >= 0 && wrap <= sample; wrap = wrapsAt (anchorSample))
    {
        anchorPpq = host.loop->first;
        anchorSample = wrap;
    }
    blockPpq = positionAt (sample);

    const int64_t end = sample + length;
    // Cuts the block at each wrap, since positions run in a straight line only between wraps. A
    // loop shorter than the block gives several stretches, and a message inside the loop can then
    // be sent more than once in a block.
    for (int64_t from = sample; from < end;)
    {
        const auto wrap = wrapsAt (from);
        const int64_t stretchEnd = wrap >= 0 && wrap < end ? wrap : end;
        // a message the sample before this stretch had reached was sent before it
        for (const auto& [at, message] : sent)
            if (const auto t = firstReaching (at, from);
                t < stretchEnd && positionAt (from - 1) + HostClock::lead * beatsPerSample < at)
                midi.addEvent (message, static_cast<int> (t - sample));
        if (stretchEnd == end)
            break;
        // Moving the anchor also restarts the check for messages already sent: the sample before
        // the new stretch now counts as just before the loop's start, not as the loop's end.
        anchorPpq = host.loop->first;
        anchorSample = stretchEnd;
        from = stretchEnd;
    }
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ToolPlayHead::getPosition() const
{
    PositionInfo info;
    // Time since the host started, held at 0 while it is stopped. It keeps rising through a loop,
    // unlike the musical position.
    const auto hostSample = std::max<int64_t> (0, blockStart - startSample);
    info.setIsPlaying (blockStart >= startSample);
    info.setBpm (host.tempoMap.empty() ? beatsPerSample * 60.0 * sampleRate : host.namedTempoAt (blockPpq));
    info.setTimeInSamples (hostSample);
    info.setTimeInSeconds (static_cast<double> (hostSample) / sampleRate);
    switch (host.positionForm)
    {
        case HostPositionForm::quarterNotes:
            info.setPpqPosition (blockPpq);
            break;
        case HostPositionForm::ticks:
            // Position 1.0003 is 1920.576 ticks, rounds to 1921 and is reported as about 1.00052.
            info.setPpqPosition (std::round (blockPpq * 1920.0) / 1920.0);
            break;
        case HostPositionForm::bars:
            info.setTimeSignature (TimeSignature{4, 4});
            // Bars count from 0 and hold four quarter notes, so position 9.5 is in bar 2. No
            // quarter-note position is set in this form.
            info.setBarCount (static_cast<int64_t> (std::floor (blockPpq / 4.0)));
            break;
    }
    if (host.loop)
    {
        info.setIsLooping (true);
        info.setLoopPoints (LoopPoints{host.loop->first, host.loop->second});
    }
    return info;
}
