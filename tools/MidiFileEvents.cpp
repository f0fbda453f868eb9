#include "MidiFileEvents.h"

#include "ToolOptions.h"
#include "midifile/MidiImport.h"
#include "state/SavedDocument.h"

#include <algorithm>

using namespace blorva;

namespace
{
// The framework's tick-to-seconds conversion gathers the tempo and time signature events by sorted
// insertion and then walks them before each event: quadratic for a file full of them. The same sums, taken
// once in the same order and looked up by a binary search, give the same doubles.
class TickClock
{
public:
    explicit TickClock (const juce::MidiFile& file) : timeFormat (file.getTimeFormat())
    {
        if (timeFormat <= 0)
            return;
        struct Change
        {
            double time;
            bool isTimeSignature; // after the tempo events of the same time, as the framework puts them
            double secondsPerQuarterNote;
        };
        std::vector<Change> changes;
        for (int track = 0; track < file.getNumTracks(); ++track)
            for (const auto* holder : *file.getTrack (track))
                if (const auto& message = holder->message; message.isTempoMetaEvent())
                    changes.push_back ({message.getTimeStamp(), false, message.getTempoSecondsPerQuarterNote()});
                else if (message.isTimeSignatureMetaEvent())
                    changes.push_back ({message.getTimeStamp(), true, 0.0});
        std::stable_sort (changes.begin(), changes.end(),
                          [] (const Change& a, const Change& b) {
                              return a.time < b.time || (a.time == b.time && ! a.isTimeSignature && b.isTimeSignature);
                          });

        const double tickLength = 1.0 / (timeFormat & 0x7fff);
        startSecondsPerTick = 0.5 * tickLength;
        double lastTime = 0, correctedTime = 0, secondsPerTick = startSecondsPerTick;
        for (const auto& change : changes)
        {
            if (groups.empty() || change.time != lastTime)
            {
                correctedTime += (change.time - lastTime) * secondsPerTick;
                lastTime = change.time;
                groups.push_back ({change.time, correctedTime, secondsPerTick});
            }
            if (! change.isTimeSignature)
                secondsPerTick = tickLength * change.secondsPerQuarterNote;
            groups.back().secondsPerTick = secondsPerTick;
        }
    }

    double seconds (double ticks) const
    {
        if (timeFormat == 0)
            return ticks;
        if (timeFormat < 0)
            return ticks / (-(timeFormat >> 8) * (timeFormat & 0xff));
        // the last change strictly before the event
        const auto after = std::lower_bound (groups.begin(), groups.end(), ticks,
                                             [] (const Group& group, double time) { return group.time < time; });
        if (after == groups.begin())
            return ticks * startSecondsPerTick;
        const auto& group = *(after - 1);
        return group.seconds + (ticks - group.time) * group.secondsPerTick;
    }

private:
    struct Group
    {
        double time, seconds, secondsPerTick;
    };
    const int timeFormat;
    std::vector<Group> groups;
    double startSecondsPerTick = 0;
};

int64_t timeOf (const TimedMidiEvent& event) { return event.sample; }
double timeOf (const BeatMidiEvent& event) { return event.ppq; }

// The whole file, bounded as the import bounds it.
juce::MidiFile readMidiFile (const juce::File& file)
{
    // Bigger files are refused as the import refuses them; a device is read no further.
    juce::MemoryBlock bytes;
    const auto refusal = loadSavedFile (file, maxImportFileBytes, bytes);
    if (refusal == FileRefusal::unreadable)
        throw ToolError (("cannot open MIDI file: " + file.getFullPathName()).toStdString());

    juce::MidiFile midiFile;
    juce::MemoryInputStream stream (bytes, false);
    if (refusal != FileRefusal::none || ! midiFile.readFrom (stream, false))
        throw ToolError (("not a readable MIDI file: " + file.getFullPathName()).toStdString());
    return midiFile;
}

// Every channel message of every track at the time `place` makes of its tick stamp, in time order (ties
// keep track and file order).
template <typename Event, typename Place>
std::vector<Event> channelMessages (const juce::MidiFile& midiFile, Place&& place)
{
    std::vector<Event> events;
    for (int track = 0; track < midiFile.getNumTracks(); ++track)
    {
        for (const auto* holder : *midiFile.getTrack (track))
        {
            const auto& message = holder->message;
            if (message.isMetaEvent() || message.getRawDataSize() < 1)
                continue;
            events.push_back ({place (message.getTimeStamp()), message});
        }
    }
    std::stable_sort (events.begin(), events.end(),
                      [] (const Event& a, const Event& b) { return timeOf (a) < timeOf (b); });
    return events;
}
} // namespace

std::vector<TimedMidiEvent> readMidiFileEvents (const juce::File& file, double sampleRate)
{
    const auto midiFile = readMidiFile (file);
    const TickClock clock (midiFile);
    return channelMessages<TimedMidiEvent> (midiFile,
                                            [&clock, sampleRate] (double ticks)
                                            {
                                                // a frame rate of 0 gives infinity; far past any render's length is as
                                                // good
                                                const double seconds = std::clamp (clock.seconds (ticks), 0.0, 1.0e9);
                                                return static_cast<int64_t> (seconds * sampleRate);
                                            });
}

std::vector<BeatMidiEvent> readMidiFileBeats (const juce::File& file, double bpm)
{
    const auto midiFile = readMidiFile (file);
    const TickClock clock (midiFile);
    const int ticksPerQuarter = midiFile.getTimeFormat();
    return channelMessages<BeatMidiEvent> (midiFile,
                                           [&clock, ticksPerQuarter, bpm] (double ticks)
                                           {
                                               const double beats = ticksPerQuarter > 0
                                                                        ? ticks / ticksPerQuarter
                                                                        : clock.seconds (ticks) * bpm / 60.0;
                                               return std::clamp (beats, 0.0, 1.0e9);
                                           });
}
