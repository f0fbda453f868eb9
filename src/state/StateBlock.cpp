#include "state/StateBlock.h"

#include "state/StateText.h"

#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace blorva
{
namespace
{
bool isXmlSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// ASCII only: whether the framework's reader takes other letters into a name depends on the process's
// locale, and where it stops short it reads the rest of the tag as text, on which it can spin for ever.
bool isNameStart (char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }

bool isNameChar (char c) noexcept { return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

class XmlShapeScanner final
{
public:
    XmlShapeScanner (const char* begin, const char* textEnd, int depthLimit) :
        c (begin), end (textEnd), maxDepth (depthLimit)
    {
    }

    bool scanDocument()
    {
        if (! skipMisc() || ! at ("<") || ! scanElements())
            return false;
        return skipMisc() && c == end;
    }

private:
    const char* c;
    const char* const end;
    const int maxDepth;
    std::vector<std::string_view> open;
    std::unordered_set<std::string_view> names;
    std::size_t nodes = 0;

    // Each new name costs the framework's global pool of names an insertion into a sorted array, and each
    // node a few hundred bytes; both stay bounded whatever the text's size.
    bool countNode (std::string_view name)
    {
        if (++nodes > maxXmlNodes)
            return false;
        if (name.empty())
            return true;
        names.insert (name);
        return names.size() <= maxXmlNames;
    }

    bool at (const char* literal) const noexcept
    {
        const auto n = std::strlen (literal);
        return (std::size_t) (end - c) >= n && std::memcmp (c, literal, n) == 0;
    }

    bool skipPast (const char* literal) noexcept
    {
        const auto n = std::strlen (literal);
        for (; (std::size_t) (end - c) >= n; ++c)
            if (std::memcmp (c, literal, n) == 0)
            {
                c += n;
                return true;
            }
        c = end;
        return false;
    }

    // At '&': one of the references the framework's reader expands by itself, whole and ending in ';'. Any
    // other '&' sends that reader looking for a ';' across quotes and tags (on some texts, for ever), and a
    // number it cannot hold as a character makes text that is not UTF-8.
    bool skipReference() noexcept
    {
        ++c;
        if (c < end && *c == '#')
        {
            ++c;
            const bool hex = c < end && (*c == 'x' || *c == 'X');
            if (hex)
                ++c;
            const int maxDigits = hex ? 8 : 12; // beyond these the framework's reader gives up half way
            long long value = 0;
            int digits = 0;
            for (; c < end && *c != ';'; ++c)
            {
                const int digit = digitValue (*c, hex);
                if (digit < 0 || ++digits > maxDigits)
                    return false;
                value = value * (hex ? 16 : 10) + digit;
            }
            if (c == end || digits == 0 || value < 1 || value > 0x10FFFF)
                return false;
            ++c;
            return true;
        }
        for (const char* name : {"amp;", "lt;", "gt;", "quot;", "apos;"})
        {
            const auto n = std::strlen (name);
            if ((std::size_t) (end - c) >= n &&
                juce::CharacterFunctions::compareIgnoreCaseUpTo (juce::CharPointer_ASCII (c),
                                                                 juce::CharPointer_ASCII (name), (int)n) == 0)
            {
                c += n;
                return true;
            }
        }
        return false;
    }

    static int digitValue (char digit, bool hex) noexcept
    {
        if (digit >= '0' && digit <= '9')
            return digit - '0';
        if (hex && digit >= 'a' && digit <= 'f')
            return digit - 'a' + 10;
        if (hex && digit >= 'A' && digit <= 'F')
            return digit - 'A' + 10;
        return -1;
    }

    void skipSpace() noexcept
    {
        while (c < end && isXmlSpace (*c))
            ++c;
    }

    // Whitespace, comments and processing instructions (the declaration among them).
    bool skipMisc() noexcept
    {
        for (;;)
        {
            skipSpace();
            if (at ("<!--"))
            {
                c += 4;
                if (! skipPast ("-->"))
                    return false;
            }
            else if (at ("<?"))
            {
                // the reader looks for the end after the "<?", so "<?>" opens an instruction
                c += 2;
                if (! skipPast ("?>"))
                    return false;
            }
            else
                return true;
        }
    }

    std::string_view readName() noexcept
    {
        const char* start = c;
        if (c < end && isNameStart (*c))
            while (c < end && isNameChar (*c))
                ++c;
        return {start, (std::size_t) (c - start)};
    }

    // At '<' of a start tag: reads it with its attributes; pushes it unless it closes itself.
    bool scanStartTag()
    {
        ++c;
        const auto name = readName();
        if (name.empty() || ! countNode (name))
            return false;
        for (;;)
        {
            skipSpace();
            if (at ("/>"))
            {
                c += 2;
                return true;
            }
            if (at (">"))
            {
                ++c;
                if ((int)open.size() >= maxDepth)
                    return false;
                open.push_back (name);
                return true;
            }
            if (const auto attribute = readName(); attribute.empty() || ! countNode (attribute))
                return false;
            skipSpace();
            if (! at ("="))
                return false;
            ++c;
            skipSpace();
            if (c == end || (*c != '"' && *c != '\''))
                return false;
            const char quote = *c++;
            while (c < end && *c != quote)
                if (*c != '&')
                    ++c;
                else if (! skipReference())
                    return false;
            if (c == end)
                return false;
            ++c;
        }
    }

    bool scanEndTag()
    {
        c += 2;
        const auto name = readName();
        skipSpace();
        if (! at (">") || open.empty() || open.back() != name)
            return false;
        ++c;
        open.pop_back();
        return true;
    }

    // From the root's '<' to the end of the root element.
    bool scanElements()
    {
        if (! scanStartTag())
            return false;
        while (! open.empty())
        {
            if (c == end)
                return false;
            bool ok = true;
            if (at ("<!--"))
            {
                c += 4;
                ok = skipPast ("-->");
            }
            else if (at ("<![CDATA["))
                ok = countNode ({}) && skipPast ("]]>"); // each section is a node of its own
            else if (at ("<?") || at ("<!"))
                ok = false; // the reader loops forever on an instruction after text; no declarations
            else if (at ("</"))
                ok = scanEndTag();
            else if (at ("<"))
                ok = scanStartTag();
            else if (at ("&"))
                ok = skipReference();
            else
                ++c; // character data
            if (! ok)
                return false;
        }
        return true;
    }
};
} // namespace

juce::String stateBlockText (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != stateWrapperMagic)
        return {};
    const auto storedLength = (int)juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (storedLength <= 0)
        return {};
    return juce::String::fromUTF8 (static_cast<const char*> (data) + 8, juce::jmin (sizeInBytes - 8, storedLength));
}

bool isPlainXmlDocument (const juce::String& text, int maxDepth)
{
    const char* begin = text.toRawUTF8();
    const auto count = std::strlen (begin);
    // The framework's reader steps through text by characters and by bytes in turn, which only agree
    // on valid UTF-8: on other bytes it can read past the end of the text.
    const auto* bytes = reinterpret_cast<const unsigned char*> (begin);
    for (std::size_t at = 0; at < count;)
    {
        const int length = validUtf8SequenceLength (bytes, at, count);
        if (length == 0)
            return false;
        at += (std::size_t)length;
    }
    XmlShapeScanner scanner (begin, begin + count, maxDepth);
    return scanner.scanDocument();
}
} // namespace blorva
