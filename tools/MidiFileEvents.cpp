#include "MidiFileEvents.h"

#include "ToolOptions.h"

#include <algorithm>

namespace
{
juce::MidiFile readMidiFile (const juce::File& file)
{
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        throw ToolError (("cannot open MIDI file: " + file.getFullPathName()).toStdString());
    juce::MidiFile midiFile;
    if (! midiFile.readFrom (stream, false))
        throw ToolError (("not a readable MIDI file: " + file.getFullPathName()).toStdString());
    return midiFile;
}

// Every channel message of every track with its time stamp, track after track.
std::vector<std::pair<double, juce::MidiMessage>> mergedEvents (const juce::MidiFile& midiFile)
{
    std::vector<std::pair<double, juce::MidiMessage>> events;
    for (int track = 0; track < midiFile.getNumTracks(); ++track)
    {
        for (const auto* holder : *midiFile.getTrack (track))
        {
            const auto& message = holder->message;
            if (message.isMetaEvent() || message.getRawDataSize() < 1)
                continue;
            events.emplace_back (std::max (0.0, message.getTimeStamp()), message);
        }
    }
    return events;
}

// In time order; ties keep track and file order.
template <typename Event, typename Time>
void sortByTime (std::vector<Event>& events, Time Event::*time)
{
    std::stable_sort (events.begin(), events.end(),
                      [time] (const Event& a, const Event& b) { return a.*time < b.*time; });
}
} // namespace

std::vector<TimedMidiEvent> readMidiFileEvents (const juce::File& file, double sampleRate)
{
    auto midiFile = readMidiFile (file);
    midiFile.convertTimestampTicksToSeconds();
    std::vector<TimedMidiEvent> events;
    for (auto& [seconds, message] : mergedEvents (midiFile))
        events.push_back ({static_cast<int64_t> (seconds * sampleRate), std::move (message)});
    sortByTime (events, &TimedMidiEvent::sample);
    return events;
}

std::vector<BeatMidiEvent> readMidiFileBeats (const juce::File& file, double bpm)
{
    auto midiFile = readMidiFile (file);
    const int ticksPerQuarter = midiFile.getTimeFormat();
    if (ticksPerQuarter <= 0)
        midiFile.convertTimestampTicksToSeconds();
    std::vector<BeatMidiEvent> events;
    for (auto& [time, message] : mergedEvents (midiFile))
        events.push_back ({ticksPerQuarter > 0 ? time / ticksPerQuarter : time * bpm / 60.0, std::move (message)});
    sortByTime (events, &BeatMidiEvent::ppq);
    return events;
}
