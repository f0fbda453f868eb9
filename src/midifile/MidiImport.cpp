#include "midifile/MidiImport.h"

#include "midifile/MidiExport.h"
#include "midifile/MidiNoteCollector.h"
#include "patterns/StepTiming.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace blorva
{
namespace
{
constexpr int nameCharacters = 30;
constexpr double slideTolerance = 0.05; // in steps: a note this little past its step is not a slide
constexpr double wrapSlideReach = 0.25; // in steps: the last note this little past the clip's end slides on
constexpr double tripletReach = 0.05;   // in triplet steps: a note this near a triplet start is on it
constexpr int tripletEvidence = 2;      // notes where only triplets put them, so that one stray note is not

MidiImportResult failure (TextKey status)
{
    MidiImportResult result;
    result.status = juce::String::fromUTF8 (text (status));
    return result;
}

int gateIndexOfLength (double lengthInSteps) noexcept
{
    if (lengthInSteps < 0.375)
        return 0;
    if (lengthInSteps < 0.625)
        return 1;
    if (lengthInSteps < 0.875)
        return 2;
    return 3;
}

struct ClipNotes
{
    std::vector<ImportedNote> notes;
    std::optional<ClipSteps> steps; // what the clip says of its steps, when it does
};

ClipNotes notesOfFirstTrackWithNotes (const juce::MidiFile& midiFile)
{
    const auto ticksPerQuarter = static_cast<double> (midiFile.getTimeFormat());
    for (int i = 0; i < midiFile.getNumTracks(); ++i)
    {
        const auto& track = *midiFile.getTrack (i);
        ClipNotes clip{collectTrackNotes (track, ticksPerQuarter), std::nullopt};
        if (clip.notes.empty())
            continue;
        for (const auto* event : track)
            if (const auto steps = readClipStepsEvent (event->message))
            {
                clip.steps = steps;
                break;
            }
        return clip;
    }
    return {};
}

// Where the grid starts: the beat (of sixteenths: four straight steps, six triplets) at or before the
// earliest note. f is the straight step length in quarter notes.
double gridOrigin (const std::vector<ImportedNote>& notes, double f)
{
    const auto earliest =
        std::min_element (notes.begin(), notes.end(), [] (const auto& a, const auto& b) { return a.start < b.start; })
            ->start;
    return std::floor (earliest / (4.0 * f)) * 4.0 * f;
}

// Every note starts on a triplet of the step length, and a few on the first triplet after a pair of
// straight steps began, where no straight grid, swung from 50 to 75 %, puts a note.
bool startsOnTriplets (const std::vector<ImportedNote>& notes, int stepLengthMode)
{
    const double origin = gridOrigin (notes, stepLengthInBeats (stepLengthMode));
    const double triplet = stepLengthInBeats (stepLengthMode, PatternTiming::triplet);
    int offTheStraightGrid = 0;
    for (const auto& note : notes)
    {
        const double at = (note.start - origin) / triplet;
        const double nearest = std::round (at);
        if (! (std::abs (at - nearest) <= tripletReach))
            return false;
        offTheStraightGrid += std::fmod (nearest, 3.0) == 1.0 ? 1 : 0;
    }
    return offTheStraightGrid >= tripletEvidence;
}

struct StepFill
{
    std::array<int, maxSteps> velocity{}; // of the note kept, -1 for none
    std::array<double, maxSteps> end{};   // of the note kept
    int highest = -1;
};

struct Quantised
{
    Pattern pattern;
    bool cut = false; // notes at step 32 or later were dropped
};

// A clip that says its number of steps keeps it; else the length is the first four's that holds the last
// filled step.
Quantised quantiseNotes (const std::vector<ImportedNote>& notes, int stepLengthMode, PatternTiming timing,
                         std::optional<int> stepCount, int accentThreshold)
{
    StepFill fill;
    fill.velocity.fill (-1);
    bool cut = false;

    const auto f = stepLengthInBeats (stepLengthMode, timing); // in quarter notes
    const auto origin = gridOrigin (notes, stepLengthInBeats (stepLengthMode));
    const auto stepStart = [origin, f] (int step) { return origin + step * f; };
    const auto lengthHolding = [stepCount] (int filled)
    { return stepCount ? clampLength (std::max (*stepCount, filled)) : normaliseLength (filled); };

    auto pattern = makeEmptyPattern();
    pattern.timing = timing;
    auto& steps = pattern.steps;

    for (const auto& note : notes)
    {
        // Compared as a double first: a damaged file can place a note far beyond the int range.
        const auto position = std::round ((note.start - origin) / f);
        if (position < 0.0)
            continue;
        if (position >= maxSteps)
        {
            cut = true;
            continue;
        }
        const auto k = static_cast<size_t> (position);
        if (fill.velocity[k] >= 0 &&
            ! (note.velocity > fill.velocity[k] || (note.velocity == fill.velocity[k] && note.note < steps[k].note)))
            continue;

        steps[k].rest = false;
        steps[k].note = clampStepNote (note.note);
        steps[k].accent = isAccentVelocity (note.velocity, accentThreshold);
        steps[k].gate = gateIndexOfLength ((note.end - note.start) / f);
        fill.velocity[k] = note.velocity;
        fill.end[k] = note.end;
        fill.highest = std::max (fill.highest, static_cast<int> (k));
    }

    // A note that runs into the next step slides into it, or holds over it when that step is empty.
    for (size_t s = 0; s + 1 < maxSteps; ++s)
    {
        if (steps[s].rest || fill.end[s] <= stepStart (static_cast<int> (s) + 1) + slideTolerance * f)
            continue;
        // The clip's last note a little past its end is no step of its own: the slide of the last step into
        // the next pass, as the export writes it, or else a note that lasts its whole step. A clip that says
        // its steps says where its end is.
        if (static_cast<int> (s) == fill.highest && (! stepCount || static_cast<int> (s) + 1 >= *stepCount) &&
            fill.end[s] <= stepStart (static_cast<int> (s) + 1) + wrapSlideReach * f)
        {
            const auto wraps = lengthHolding (static_cast<int> (s) + 1) == static_cast<int> (s) + 1 && ! steps[0].rest;
            steps[s].slide = wraps;
            steps[s].gate = wraps ? 1 : 3;
            continue;
        }
        steps[s].slide = true;
        steps[s].gate = 1;
        if (steps[s + 1].rest)
        {
            steps[s + 1] = {steps[s].note, false, false, false,
                            gateIndexOfLength ((fill.end[s] - stepStart (static_cast<int> (s) + 1)) / f)};
            fill.end[s + 1] = fill.end[s];
            fill.highest = std::max (fill.highest, static_cast<int> (s) + 1);
        }
    }

    pattern.length = lengthHolding (fill.highest + 1);

    removeLooseSlides (pattern);

    return {pattern, cut};
}
} // namespace

MidiImportResult readMidiDataIntoPattern (const void* data, std::size_t size, int stepLengthMode, int accentThreshold,
                                          const juce::String& sourcePath)
{
    if (data == nullptr || size > maxImportFileBytes)
        return failure (MidiImportStatus::notMidi);

    juce::MemoryInputStream stream (data, size, false);
    juce::MidiFile midiFile;
    // Pairing happens below, on the one track that is used.
    if (! midiFile.readFrom (stream, false))
        return failure (MidiImportStatus::notMidi);

    if (midiFile.getTimeFormat() <= 0)
        return failure (MidiImportStatus::smpte);

    const auto clip = notesOfFirstTrackWithNotes (midiFile);
    if (clip.notes.empty())
        return failure (MidiImportStatus::noNotes);

    const auto timing =
        clip.steps ? clip.steps->timing
                   : (startsOnTriplets (clip.notes, stepLengthMode) ? PatternTiming::triplet : PatternTiming::straight);
    const auto quantised =
        quantiseNotes (clip.notes, stepLengthMode, timing,
                       clip.steps ? std::optional<int> (clip.steps->count) : std::nullopt, accentThreshold);
    MidiImportResult result;
    result.ok = true;
    result.pattern = quantised.pattern;
    const auto name = importedPatternName (sourcePath).toStdString();
    setPatternName (result.pattern, name.data(), name.size());
    result.status = juce::String::fromUTF8 (text (quantised.cut ? MidiImportStatus::cut : MidiImportStatus::imported));
    return result;
}

MidiImportResult readMidiFileIntoPattern (const juce::File& file, int stepLengthMode, int accentThreshold)
{
    // A directory opens on some systems and then fails to read; it is not a file to open.
    if (! file.existsAsFile())
        return failure (MidiImportStatus::cannotOpen);

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return failure (MidiImportStatus::cannotOpen);

    // One byte more than allowed tells a file that is too big from one that fits exactly; the limit also
    // stops endless sources such as devices.
    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock (bytes, static_cast<juce::pointer_sized_int> (maxImportFileBytes + 1));
    if (stream.getStatus().failed())
        return failure (MidiImportStatus::cannotOpen);

    return readMidiDataIntoPattern (bytes.getData(), bytes.getSize(), stepLengthMode, accentThreshold,
                                    file.getFullPathName());
}

bool readMidiFileIntoPattern (const juce::File& file, int stepLengthMode, int accentThreshold, Pattern& pattern,
                              juce::String& status)
{
    auto result = readMidiFileIntoPattern (file, stepLengthMode, accentThreshold);
    status = result.status;
    if (result.ok)
        pattern = result.pattern;
    return result.ok;
}

juce::String fileNameOfPath (const juce::String& path)
{
    const auto separator = std::max (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    return path.substring (separator + 1);
}

namespace
{
// "A01 " .. "D16 ": what the export puts before the pattern's name.
int slotLabelPrefixLength (const juce::String& name)
{
    if (name.length() < 5 || name[0] < 'A' || name[0] > 'D' || ! juce::CharacterFunctions::isDigit (name[1]) ||
        ! juce::CharacterFunctions::isDigit (name[2]) || name[3] != ' ')
        return 0;
    const int position = (static_cast<int> (name[1]) - '0') * 10 + (static_cast<int> (name[2]) - '0');
    if (position < 1 || position > 16)
        return 0;
    int length = 4;
    while (name[length] == ' ')
        ++length;
    return length < name.length() ? length : 0;
}
} // namespace

juce::String importedPatternName (const juce::String& path)
{
    auto name = fileNameOfPath (path);
    const auto dot = name.lastIndexOfChar ('.');
    if (dot >= 0)
        name = name.substring (0, dot);
    // A clip exported from any slot imports under its pattern's own name, so labels do not pile up.
    while (const int prefix = slotLabelPrefixLength (name))
        name = name.substring (prefix);
    name = name.substring (0, nameCharacters);
    // Cutting inside a character would leave broken text in the stored name.
    while (name.getNumBytesAsUTF8() > static_cast<size_t> (patternNameBytes - 1))
        name = name.dropLastCharacters (1);
    return name;
}
} // namespace blorva
