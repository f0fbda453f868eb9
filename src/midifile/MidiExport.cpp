/*
 * Renders a range of a pattern's steps as a one-track MIDI file and saves it.
 * buildPatternMidiFile() clamps the range, writes the meta events and turns the steps into notes,
 * with times held in quarter notes from the range's start and converted to ticks as events are
 * added. writePatternMidiFile() picks the target, replaces a file already there and returns an
 * empty File on failure. A length or timing outside the classic straight case is also stored in a
 * meta event of its own, which readClipStepsEvent() reads back.
 */
#include "midifile/MidiExport.h"

#include "midifile/PatternNameText.h"
#include "patterns/PatternText.h"
#include "patterns/StepTiming.h"

#include <algorithm>
#include <vector>

namespace blorva
{
namespace
{
constexpr int midiChannel = 1;
// A share of the grid's step length: for a step of 0.25 quarter notes the overlap is 0.03.
constexpr double legatoOverlapSteps = 0.12;
constexpr int writeBufferBytes = 16384;

int clampVelocity (int velocity) noexcept { return std::clamp (velocity, 1, 127); }

// The name's bytes exactly as stored; the length is below 128 so it fits one length byte.
juce::MidiMessage trackNameEvent (const Pattern& pattern)
{
    const auto length = patternNameLength (pattern);
    std::vector<juce::uint8> bytes{0xff, 0x03, static_cast<juce::uint8> (length)};
    bytes.insert (bytes.end(), pattern.name.begin(), pattern.name.begin() + length);
    return juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size()), 0.0);
}

// Control characters are not allowed in file names on every system, and the framework's legal-name
// helper leaves them in.
juce::String withoutControlCharacters (const juce::String& text)
{
    juce::String result;
    for (auto character : text)
        if (character >= 0x20 && character != 0x7f)
            result += character;
    return result;
}

constexpr juce::uint8 clipStepsTag[] = {0x7d, 'B', 'L', 'V', '1'};
// Five tag bytes, the step count and the timing make 7. The writer puts this in the length byte
// and the reader accepts no other length, so a new field changes what both sides agree on.
constexpr int clipStepsBytes = (int)sizeof (clipStepsTag) + 2;

bool writeMidiFile (const juce::MidiFile& midiFile, const juce::File& target)
{
    juce::FileOutputStream stream (target, writeBufferBytes);
    if (! stream.openedOk())
        return false;
    // The stream appends to an existing file; the delete before may not have been allowed.
    if (! stream.setPosition (0) || stream.truncate().failed())
        return false;
    const auto written = midiFile.writeTo (stream, 1);
    // Flushed before the status is read, so that a failure to write the buffered bytes still
    // counts.
    stream.flush();
    return written && stream.getStatus().wasOk();
}
} // namespace

juce::MidiMessage clipStepsEvent (const ClipSteps& steps)
{
    std::vector<juce::uint8> bytes{0xff, 0x7f, static_cast<juce::uint8> (clipStepsBytes)};
    bytes.insert (bytes.end(), std::begin (clipStepsTag), std::end (clipStepsTag));
    bytes.push_back (static_cast<juce::uint8> (clampLength (steps.count)));
    bytes.push_back (static_cast<juce::uint8> (steps.timing));
    return juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size()), 0.0);
}

std::optional<ClipSteps> readClipStepsEvent (const juce::MidiMessage& message)
{
    // The length is checked before the data is touched, which guarantees that bytes 5 and 6, the
    // count and the timing, exist.
    if (! message.isMetaEvent() || message.getMetaEventType() != 0x7f || message.getMetaEventLength() != clipStepsBytes)
        return std::nullopt;
    const auto* data = message.getMetaEventData();
    if (! std::equal (std::begin (clipStepsTag), std::end (clipStepsTag), data))
        return std::nullopt;
    return ClipSteps{clampLength (data[sizeof (clipStepsTag)]), patternTimingFrom (data[sizeof (clipStepsTag) + 1])};
}

MidiExportRange MidiExportRange::clampedTo (const Pattern& pattern, int firstStep, int lastStep) noexcept
{
    // The length bounds the walk over the 32 stored steps, so it is kept inside them whatever the record says.
    const auto length = std::clamp (static_cast<int> (pattern.length), 1, maxSteps);
    // first is settled before last because it is the lower bound for last. With length 16, a
    // request for 20 to 5 becomes 15 to 15, so the range holds at least one step.
    const auto first = std::clamp (firstStep, 0, length - 1);
    return {first, std::clamp (lastStep, first, length - 1)};
}

bool MidiExportRange::coversWholePattern (const Pattern& pattern) const noexcept
{
    return first == 0 && last == std::clamp (static_cast<int> (pattern.length), 1, maxSteps) - 1;
}

juce::MidiFile buildPatternMidiFile (const Pattern& pattern, int stepLengthMode, double swing, double tempoBpm,
                                     const MidiExportSettings& settings, int firstStep, int lastStep)
{
    const auto range = MidiExportRange::clampedTo (pattern, firstStep, lastStep);
    const auto length = std::clamp (static_cast<int> (pattern.length), 1, maxSteps);
    const auto grid = SwingGrid::make (stepLengthMode, swing, pattern.timing);
    // Steps keep their numbers in the whole pattern when the grid places them, so swing falls as
    // it does there; subtracting the origin moves the first exported step to tick 0.
    const auto origin = grid.startOf (range.first);
    const auto ticks = [] (double quarters) { return quarters * midiFileTicksPerQuarter; };
    // Wraps as a looping pattern does: a slide on the last step is judged by step 0.
    const auto next = [length] (int step) { return step + 1 < length ? step + 1 : 0; };
    const auto& steps = pattern.steps;

    juce::MidiMessageSequence track;
    track.addEvent (trackNameEvent (pattern));
    // The event holds microseconds per quarter note: 120 BPM gives 500000.
    track.addEvent (juce::MidiMessage::tempoMetaEvent (juce::roundToInt (60000000.0 / clampTempo (tempoBpm))));
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4));
    if (pattern.timing != PatternTiming::straight || ! isClassicLength (length))
        track.addEvent (clipStepsEvent ({range.last - range.first + 1, pattern.timing}));

    double lastNoteOff = 0.0;
    for (int i = range.first; i <= range.last; ++i)
    {
        if (steps[(size_t)i].rest)
            continue;

        // The loop below may move i onward. Pitch, accent and start come from this step, the end
        // from the last one held.
        const auto first = i;
        const auto gateEnd = [&] (int step) {
            return grid.startOf (step) - origin +
                   grid.durationOf (step, length) * gateFraction (steps[(size_t)step].gate);
        };
        auto end = gateEnd (i);

        // A slide into the same note holds it: one note that ends with the gate of its last step.
        while (steps[(size_t)i].slide && ! steps[(size_t)next (i)].rest && i < range.last &&
               steps[(size_t)i + 1].note == steps[(size_t)first].note)
        {
            // The range test precedes the look at step i + 1, so the run stops inside the range
            // and the array. Three steps on one note, the first two sliding, give a single note-on
            // and note-off, and the outer loop goes on at the fourth.
            ++i;
            end = gateEnd (i);
        }

        // A slide into another note overlaps it, which hosts and synthesizers read as a slide.
        if (steps[(size_t)i].slide && ! steps[(size_t)next (i)].rest && settings.legato)
            end = grid.startOf (i) - origin + grid.durationOf (i, length) + legatoOverlapSteps * grid.stepLength;

        const auto& step = steps[(size_t)first];
        const auto velocity = clampVelocity (step.accent ? settings.accentVel : settings.normalVel);
        const auto note = step.note & 0x7f;
        track.addEvent (juce::MidiMessage::noteOn (midiChannel, note, static_cast<juce::uint8> (velocity)),
                        ticks (grid.startOf (first) - origin));
        track.addEvent (juce::MidiMessage::noteOff (midiChannel, note, static_cast<juce::uint8> (0)), ticks (end));
        // Notes need not end in order of their steps' ends, since a slide reaches beyond its step,
        // so the latest end is tracked.
        lastNoteOff = std::max (lastNoteOff, ticks (end));
    }

    // Rests at the end add no events, so the steps themselves set the least length of the track. A
    // legato slide out of the last step ends 0.12 of a step later, and the track's end then moves
    // with it.
    const auto stepsEnd = ticks (grid.startOf (range.last) - origin + grid.durationOf (range.last, length));
    track.addEvent (juce::MidiMessage::endOfTrack(), std::max (lastNoteOff, stepsEnd));
    track.updateMatchedPairs();

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (static_cast<int> (midiFileTicksPerQuarter));
    midiFile.addTrack (track);
    return midiFile;
}

juce::String midiExportFileName (const Pattern& pattern, int slotIndex, int firstStep, int lastStep)
{
    const auto range = MidiExportRange::clampedTo (pattern, firstStep, lastStep);
    auto name = juce::String (slotLabel (slotIndex)) + " " + patternNameText (pattern);
    // Steps are numbered from 1 in the name: indices 4 to 7 read "steps 5-8".
    if (! range.coversWholePattern (pattern))
        name << " steps " << (range.first + 1) << "-" << (range.last + 1);
    // The trim drops the blank that an empty name would leave after the slot label. The extension
    // is added last, outside the cleaning.
    return juce::File::createLegalFileName (withoutControlCharacters (name).trim()) + ".mid";
}

juce::File exportFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("BLORVA-1 MIDI");
    folder.createDirectory();
    return folder;
}

juce::File writePatternMidiFile (const Pattern& pattern, int slotIndex, int stepLengthMode, double swing,
                                 double tempoBpm, const MidiExportSettings& settings, int firstStep, int lastStep,
                                 const juce::File& destination)
{
    const auto midiFile =
        buildPatternMidiFile (pattern, stepLengthMode, swing, tempoBpm, settings, firstStep, lastStep);
    // An empty destination selects the temporary export folder and a name made from slot, pattern
    // and range; the folder is created only in that case.
    const auto target =
        destination != juce::File()
            ? destination
            : exportFolder().getChildFile (midiExportFileName (pattern, slotIndex, firstStep, lastStep));

    // Deleting a directory that happens to sit at the target would lose it; refuse instead.
    if (target.isDirectory())
        return {};
    target.deleteFile();

    if (! writeMidiFile (midiFile, target))
    {
        // Removes what a failed write may have left, so that no partial file is taken for an
        // export.
        target.deleteFile();
        return {};
    }
    return target;
}
} // namespace blorva
