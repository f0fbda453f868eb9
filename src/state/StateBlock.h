#pragma once

#include <juce_core/juce_core.h>

namespace blorva
{
// Checks on a state block before the framework's XML reader sees it. That reader recurses once per
// nesting level, expands entities of a document type declaration recursively, reads past the end of
// text that is not valid UTF-8, never returns from a processing instruction that follows text inside
// an element or from some texts with an '&' that starts no reference, and accepts a root tag cut off in
// the middle of its attributes; a damaged or hostile block must not reach it.

// Far above what our documents hold (a state has about 400 elements and attributes and 30 names), low
// enough that a hostile text of any size parses in linear time and a few dozen MB.
inline constexpr std::size_t maxXmlNodes = 65536; // elements, attributes and CDATA sections
inline constexpr std::size_t maxXmlNames = 256;   // distinct tag and attribute names

// The first four bytes of the framework's binary wrapper, little-endian (the characters VC2!).
inline constexpr juce::uint32 stateWrapperMagic = 0x21324356;

// The XML text exactly as the framework's binary wrapper yields it (more than 8 bytes, the magic
// number, a stored length above 0, the smaller of that length and the bytes present), or empty.
juce::String stateBlockText (const void* data, int sizeInBytes);

// True when the text is valid UTF-8 and one complete, well-formed element tree: an optional
// declaration, comments and processing instructions around one root element, inside it only
// elements, text, comments and CDATA, quoted attributes, matching end tags, at most maxDepth levels
// deep, at most maxXmlNodes nodes and maxXmlNames names, no document type declaration, and in text
// and attributes no '&' but those of the references &amp; &lt; &gt; &quot; &apos; and &#N; or &#xN;
// of a character from U+0001 to U+10FFFF.
bool isPlainXmlDocument (const juce::String& text, int maxDepth);
} // namespace blorva
