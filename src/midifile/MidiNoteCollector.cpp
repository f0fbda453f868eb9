#include "midifile/MidiNoteCollector.h"

#include <algorithm>
#include <array>

namespace blorva
{
namespace
{
constexpr double unmatchedNoteLength = 0.25;

// Data bytes are not checked by the file parser, so a note number can be any byte value.
constexpr int noteKeys = 16 * 256;

int noteKey (const juce::MidiMessage& message) noexcept
{
    return (message.getChannel() - 1) * 256 + (message.getNoteNumber() & 0xff);
}
} // namespace

std::vector<ImportedNote> collectTrackNotes (const juce::MidiMessageSequence& track, double ticksPerQuarter)
{
    std::vector<ImportedNote> notes;
    std::array<int, noteKeys> sounding; // index into notes of the note-on still waiting for its end
    sounding.fill (-1);

    const auto endSounding = [&] (int key, double time)
    {
        if (sounding[(size_t)key] >= 0)
            notes[(size_t)sounding[(size_t)key]].end = time;
        sounding[(size_t)key] = -1;
    };

    for (const auto* holder : track)
    {
        const auto& message = holder->message;
        const auto time = message.getTimeStamp() / ticksPerQuarter;

        if (message.isNoteOn())
        {
            const auto key = noteKey (message);
            endSounding (key, time);
            const auto note = message.getNoteNumber();
            const auto velocity = std::clamp (static_cast<int> (message.getVelocity()), 1, 127);
            sounding[(size_t)key] = static_cast<int> (notes.size());
            notes.push_back ({time, time + unmatchedNoteLength, note, velocity});
        }
        else if (message.isNoteOff())
        {
            endSounding (noteKey (message), time);
        }
    }
    return notes;
}
} // namespace blorva
