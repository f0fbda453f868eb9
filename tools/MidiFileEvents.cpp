#include "MidiFileEvents.h"

#include "ToolOptions.h"

#include <algorithm>

using namespace blorva;

std::vector<TimedMidiEvent> readMidiFileEvents (const juce::File& file, double sampleRate)
{
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        throw ToolError (("cannot open MIDI file: " + file.getFullPathName()).toStdString());

    juce::MidiFile midiFile;
    if (! midiFile.readFrom (stream, false))
        throw ToolError (("not a readable MIDI file: " + file.getFullPathName()).toStdString());
    midiFile.convertTimestampTicksToSeconds();

    std::vector<TimedMidiEvent> events;
    for (int track = 0; track < midiFile.getNumTracks(); ++track)
    {
        for (const auto* holder : *midiFile.getTrack (track))
        {
            const auto& message = holder->message;
            if (message.isMetaEvent() || message.getRawDataSize() < 1)
                continue;
            const double seconds = std::max (0.0, message.getTimeStamp());
            events.push_back ({static_cast<int64_t> (seconds * sampleRate), message});
        }
    }
    std::stable_sort (events.begin(), events.end(),
                      [] (const TimedMidiEvent& a, const TimedMidiEvent& b) { return a.sample < b.sample; });
    return events;
}
