#include "patterns/PatternNotation.h"

#include "patterns/PatternText.h"

#include <algorithm>
#include <vector>

namespace blorva
{
namespace
{
int semitoneOfLetter (char upper) noexcept
{
    switch (upper)
    {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// What the lenient reading mends quietly: characters it ignores, gates outside .1 to .4, notes outside
// the step range. Only strict callers look at it.
struct WordMends
{
    bool ignoredCharacters = false;
    bool noteOutOfRange = false;
};

void readSuffixes (Step& step, std::string_view word, std::size_t position, WordMends& mends) noexcept
{
    while (position < word.size())
    {
        const char c = word[position];
        if (c == 'a')
            step.accent = true;
        else if (c == 's')
            step.slide = true;
        else if (c == '.' && position + 1 < word.size())
        {
            const auto next = static_cast<signed char> (word[position + 1]);
            step.gate = std::clamp (static_cast<int> (next) - '1', 0, 3);
            mends.ignoredCharacters |= next < '1' || next > '4';
            ++position;
        }
        else
            mends.ignoredCharacters = true;
        ++position;
    }
}

Step parseWord (std::string_view word, WordMends& mends) noexcept
{
    Step step; // a rest of note 36, gate 1

    if (word == "-")
        return step;

    char first = word[0];
    if (first >= 'a' && first <= 'z')
        first = static_cast<char> (first - 'a' + 'A');

    const int semitone = semitoneOfLetter (first);
    if (semitone < 0)
    {
        // A rest with flags is written from a minus sign; a word that starts with anything else is
        // no notation, though its flags are still read.
        mends.ignoredCharacters |= word[0] != '-';
        readSuffixes (step, word, word[0] == '-' ? 1 : 0, mends);
        return step;
    }

    std::size_t position = 1;
    int note = semitone;
    if (position < word.size() && word[position] == '#')
    {
        ++note;
        ++position;
    }

    bool negative = false;
    if (position < word.size() && word[position] == '-')
    {
        negative = true;
        ++position;
    }

    // Octaves beyond any real note are capped so a long digit run cannot overflow.
    long long octave = 0;
    while (position < word.size() && word[position] >= '0' && word[position] <= '9')
    {
        octave = std::min<long long> (octave * 10 + (word[position] - '0'), 1000000);
        ++position;
    }
    if (negative)
        octave = -octave;

    const long long noteNumber = note + 12 * (octave + 1);
    if (noteNumber >= 0)
    {
        step.rest = false;
        step.note = static_cast<int32_t> (std::clamp<long long> (noteNumber, minStepNote, maxStepNote));
    }
    mends.noteOutOfRange = noteNumber < minStepNote || noteNumber > maxStepNote;

    readSuffixes (step, word, position, mends);
    return step;
}

// Calls visit (word) for every word, split at runs of spaces only.
template <typename Visit>
void forEachWord (std::string_view notation, Visit&& visit)
{
    std::size_t position = 0;
    for (;;)
    {
        while (position < notation.size() && notation[position] == ' ')
            ++position;
        if (position >= notation.size())
            return;
        const auto start = position;
        while (position < notation.size() && notation[position] != ' ')
            ++position;
        if (! visit (notation.substr (start, position - start)))
            return;
    }
}
} // namespace

Pattern parsePatternNotation (std::string_view name, std::string_view notation)
{
    Pattern pattern = makeEmptyPattern();
    setPatternName (pattern, name.data(), name.size());

    int wordCount = 0;
    forEachWord (notation,
                 [&] (std::string_view word)
                 {
                     WordMends mends;
                     pattern.steps[(std::size_t)wordCount] = parseWord (word, mends);
                     return ++wordCount < maxSteps;
                 });

    pattern.length = normaliseLength (wordCount);
    return pattern;
}

std::vector<NotationWord> readNotationWords (std::string_view notation)
{
    std::vector<NotationWord> words;
    forEachWord (notation,
                 [&words] (std::string_view word)
                 {
                     WordMends mends;
                     parseWord (word, mends);
                     words.push_back ({std::string (word), ! mends.ignoredCharacters, ! mends.noteOutOfRange});
                     return true;
                 });
    return words;
}

std::string patternToNotation (const Pattern& pattern)
{
    const int length = clampLength (pattern.length);
    std::string text;
    for (int i = 0; i < length; ++i)
    {
        const Step& step = pattern.steps[(std::size_t)i];
        if (i > 0)
            text += ' ';

        // A rest is "-" followed by its flags: "-a" stays a rest where "a" alone would read as the note A.
        std::string word = step.rest ? std::string ("-") : noteName (clampStepNote (step.note));
        if (step.accent)
            word += 'a';
        if (step.slide)
            word += 's';
        if (step.gate != 1)
        {
            word += '.';
            word += static_cast<char> ('1' + clampGate (step.gate));
        }
        text += word;
    }
    return text;
}
} // namespace blorva
