// libFuzzer target: the step notation parser on any bytes (the first line is the name). The result
// must be a legal pattern, and its notation must parse back to the same played steps.

#include "FuzzChecks.h"
#include "patterns/PatternNotation.h"

#include <cstdint>
#include <string_view>

using namespace blorva;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const std::string_view input (reinterpret_cast<const char*> (data), size);
    const auto newline = input.find ('\n');
    const auto name = newline == std::string_view::npos ? std::string_view() : input.substr (0, newline);
    const auto notation = newline == std::string_view::npos ? input : input.substr (newline + 1);

    const auto pattern = parsePatternNotation (name, notation);
    requireLegalPattern (pattern);

    const auto again = parsePatternNotation (name, patternToNotation (pattern));
    require (again.length == pattern.length);
    for (int k = 0; k < pattern.length; ++k)
    {
        const auto& a = pattern.steps[(std::size_t)k];
        const auto& b = again.steps[(std::size_t)k];
        require (a.rest == b.rest && a.accent == b.accent && a.slide == b.slide && a.gate == b.gate);
        require (a.rest || a.note == b.note);
    }
    return 0;
}
