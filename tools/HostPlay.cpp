#include "HostPlay.h"

#include "ArgumentReader.h"
#include "engine/HostClock.h"
#include "patterns/StepTiming.h"

#include <algorithm>
#include <cmath>

namespace
{
double parseTempo (const juce::String& text, const juce::String& what)
{
    const double bpm = parseNumber (text, what);
    if (bpm < kMinTempoBpm || bpm > kMaxTempoBpm)
        throw ToolError ((what + " must be " + juce::String (kMinTempoBpm, 0) + " .. " +
                          juce::String (kMaxTempoBpm, 0) + ", not " + text)
                             .toStdString());
    return bpm;
}

// "A:B" as two numbers; what names the option and the form it wants.
std::pair<juce::String, juce::String> splitPair (const juce::String& text, const juce::String& what)
{
    if (text.indexOfChar (':') < 0 || text.indexOfChar (':') != text.lastIndexOfChar (':'))
        throw ToolError ((what + ", not " + text).toStdString());
    return {text.upToFirstOccurrenceOf (":", false, false), text.fromFirstOccurrenceOf (":", false, false)};
}
} // namespace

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
    if (optionWithoutPlay.isEmpty())
        optionWithoutPlay = option;
    return true;
}

void HostPlayReader::finish() const
{
    if (! host.play && optionWithoutPlay.isNotEmpty())
        throw ToolError ((optionWithoutPlay + " goes with --host-play").toStdString());
}

ToolPlayHead::ToolPlayHead (const HostPlay& hostPlay, double bpm, double rate, int blockSize,
                            std::vector<BeatMidiEvent> clip) :
    host (hostPlay),
    sent (std::move (clip)), beatsPerSample (bpm / 60.0 / rate), sampleRate (rate), anchorPpq (hostPlay.ppq),
    anchorSample (static_cast<int64_t> (hostPlay.stoppedBlocks) * blockSize), startSample (anchorSample)
{
    std::vector<BeatMidiEvent> programs;
    for (const auto& [at, slot] : host.programs)
        programs.push_back ({at, juce::MidiMessage::programChange (1, slot)});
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
    const double lead = HostClock::lead * beatsPerSample;
    const double samples = std::clamp ((beat - positionAt (from)) / beatsPerSample, 0.0, 1.0e15);
    auto at = from + static_cast<int64_t> (samples);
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
    if (sample < startSample)
        return;
    const auto wrapsAt = [this] (int64_t from)
    { return host.loop && positionAt (from) < host.loop->second ? firstReaching (host.loop->second, from) : -1; };
    for (auto wrap = wrapsAt (anchorSample); wrap >= 0 && wrap <= sample; wrap = wrapsAt (anchorSample))
    {
        anchorPpq = host.loop->first;
        anchorSample = wrap;
    }
    blockPpq = positionAt (sample);

    const int64_t end = sample + length;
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
        anchorPpq = host.loop->first;
        anchorSample = stretchEnd;
        from = stretchEnd;
    }
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ToolPlayHead::getPosition() const
{
    PositionInfo info;
    const auto hostSample = std::max<int64_t> (0, blockStart - startSample);
    info.setIsPlaying (blockStart >= startSample);
    info.setBpm (beatsPerSample * 60.0 * sampleRate);
    info.setTimeInSamples (hostSample);
    info.setTimeInSeconds (static_cast<double> (hostSample) / sampleRate);
    info.setPpqPosition (blockPpq);
    if (host.loop)
    {
        info.setIsLooping (true);
        info.setLoopPoints (LoopPoints{host.loop->first, host.loop->second});
    }
    return info;
}
