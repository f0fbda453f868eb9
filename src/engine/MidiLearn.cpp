/*
 * Converts learned controller bindings between three forms: the map indexed by parameter, the text
 * kept in a state, and a single int that fits an atomic. Writing and reading the text both go
 * through parameterTable, so IDs tie a binding to its parameter even if rows move. LearnHeard
 * hands one packed binding between threads.
 */
#include "engine/MidiLearn.h"

#include <charconv>

namespace blorva
{
MidiBinding MidiBinding::unpacked (int packed) noexcept
{
    if (packed < 0)
        return {};
    // Controllers stay below 128, so the two parts never overlap: controller 74 on channel 1 packs
    // to 202, and 202 % 128 = 74, 202 / 128 = 1.
    return {packed % 128, packed / 128};
}

bool hasBindings (const MidiLearnMap& map) noexcept
{
    for (const auto& binding : map)
        if (binding.isSet())
            return true;
    return false;
}

std::string midiLearnText (const MidiLearnMap& map)
{
    std::string text;
    for (std::size_t i = 0; i < map.size(); ++i)
    {
        const auto& binding = map[i];
        if (! binding.isSet())
            continue;
        if (! text.empty())
            text += ' ';
        text += parameterTable[i].id;
        text += ':' + std::to_string (binding.controller);
        // Channel 0 means any channel and is left unwritten; the reader turns a missing channel
        // back into 0.
        if (binding.channel != 0)
            text += '/' + std::to_string (binding.channel);
    }
    return text;
}

namespace
{
std::optional<int> wholeNumber (std::string_view text, int lowest, int highest) noexcept
{
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [last, error] = std::from_chars (text.data(), end, value);
    // The whole text must be consumed, so "74x" and an empty text give nothing, as does a number
    // outside the limits.
    if (error != std::errc() || last != end || value < lowest || value > highest)
        return std::nullopt;
    return value;
}
} // namespace

MidiLearnMap readMidiLearnText (std::string_view text)
{
    MidiLearnMap map{};
    while (! text.empty())
    {
        const auto start = text.find_first_not_of (' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix (start);
        // Without a further space, find gives npos and substr takes all that remains.
        const auto word = text.substr (0, text.find (' '));
        text.remove_prefix (word.size());

        const auto colon = word.find (':');
        if (colon == std::string_view::npos)
            continue;
        const auto* parameter = findParameter (word.substr (0, colon));
        auto numbers = word.substr (colon + 1);
        const auto slash = numbers.find ('/');
        // With no slash, substr takes the whole rest as the controller number.
        const auto controller = wholeNumber (numbers.substr (0, slash), 0, learnableControllers - 1);
        const auto channel =
            slash == std::string_view::npos ? std::optional<int> (0) : wholeNumber (numbers.substr (slash + 1), 1, 16);
        // A bad word is skipped by itself and the words after it are still read.
        if (parameter == nullptr || ! controller || ! channel)
            continue;
        auto& binding = map[static_cast<std::size_t> (parameter - parameterTable.data())];
        // The first valid binding of a parameter wins: "cutoff:74 cutoff:20" keeps 74. A word
        // rejected above does not use up the place.
        if (! binding.isSet())
            binding = {*controller, *channel};
    }
    return map;
}

std::optional<MidiBinding> LearnHeard::take() noexcept
{
    // Reading and emptying is one atomic step, so a binding posted at the same moment is either
    // returned now or kept for the next take.
    const int packed = heard.exchange (-1);
    if (packed < 0)
        return std::nullopt;
    return MidiBinding::unpacked (packed);
}
} // namespace blorva
