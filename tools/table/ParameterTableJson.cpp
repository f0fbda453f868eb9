/*
 * Turns the parameter table into one JSON object with a "parameters" array in table order. The
 * text is built completely in memory and then written in one call. Exit status 2 means wrong
 * usage, 1 a file that could not be written, 0 success.
 */
#include "engine/ParameterTable.h"

#include <cstdio>
#include <string>

using namespace blorva;

// Writes the parameter table as JSON to the file named on the command line, for the scripts and host
// tests that are not C++ (the LV2 check, the Ardour scenarios).
namespace
{
// Only quotes and backslashes are escaped, so a"b becomes "a\"b". Other characters are copied as
// they are: the text must be free of control characters, which JSON forbids inside strings, and
// must not be null.
std::string quoted (const char* text)
{
    std::string out = "\"";
    for (const char* c = text; *c != 0; ++c)
    {
        if (*c == '"' || *c == '\\')
            out += '\\';
        out += *c;
    }
    return out + "\"";
}

const char* kindName (ParameterKind kind)
{
    switch (kind)
    {
        case ParameterKind::number:
            return "number";
        case ParameterKind::slot:
            return "slot";
        case ParameterKind::choice:
            return "choice";
        case ParameterKind::toggle:
            return "toggle";
    }
    // Reached only by a value outside the four kinds. The switch has no default, so compilers can
    // warn when a new kind is missing here.
    return "number";
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT.json\n", argv[0]);
        return 2;
    }
    std::string json = "{\"parameters\": [\n";
    for (std::size_t i = 0; i < parameterTable.size(); ++i)
    {
        const auto& info = parameterTable[i];
        json += "  {\"id\": " + quoted (info.id) + ", \"name\": " + quoted (info.name) + ", \"kind\": \"" +
                kindName (info.kind) + "\", \"minimum\": " + std::to_string (info.minimum) +
                ", \"maximum\": " + std::to_string (info.maximum) +
                ", \"default\": " + std::to_string (info.defaultValue) +
                ", \"knobSlot\": " + std::to_string (info.knobSlot) +
                ", \"controller\": " + std::to_string (info.controller) + "}" +
                (i + 1 < parameterTable.size() ? ",\n" : "\n");
    }
    json += "]}\n";
    auto* file = std::fopen (argv[1], "wb");
    if (file == nullptr)
        return 1;
    // The result is kept before closing, so the file is closed after a short write too. fclose
    // counts as well, because buffered data may fail to reach the disk only then.
    const bool written = std::fwrite (json.data(), 1, json.size(), file) == json.size();
    return std::fclose (file) == 0 && written ? 0 : 1;
}
