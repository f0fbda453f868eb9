#pragma once

#include "texts/Texts.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace blorva
{
// The instrument's own files beside the state: small XML documents with a root type and a version of their
// own. A file is read whole and checked before the framework's XML reader sees it (as the state is), and a
// refusal says why, so that the panel and the tool can tell the user; nothing here throws.

enum class FileRefusal
{
    none,
    unreadable, // the file could not be opened or read
    foreign,    // not one plain XML document of this kind, or too big to be one
    newer       // written by a later version of the format
};

struct SavedDocumentKind
{
    const char* rootTag;
    int currentVersion;
    std::size_t maxBytes;
};

struct SavedDocument
{
    std::unique_ptr<juce::XmlElement> root; // null when refused
    FileRefusal refusal = FileRefusal::none;
};

inline constexpr const char* savedDocumentVersionKey = "version";

// The bytes (a UTF-8 byte order mark ignored) as a document of this kind: plain XML as the state reader
// accepts it, the root of this type, its "version" (missing: 1) no later than the current one.
SavedDocument readSavedDocument (const void* data, std::size_t size, const SavedDocumentKind& kind);

// A whole file of at most maxBytes into bytes: none, unreadable, or foreign when it is bigger; a device or
// a pipe is read no further than that.
FileRefusal loadSavedFile (const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& bytes);

// The document as a file holds it: the declaration, one element a line, "\n" line ends, no wrapping.
juce::String savedDocumentText (const juce::XmlElement& root);

// The user's own folder of the instrument, in the application data folder: the presets, the language and
// the default learn map live there, never in a project.
juce::File userDataFolder();

// Writes the text, replacing the file only once all of it is written; false when that failed.
bool writeSavedDocument (const juce::String& text, const juce::File& file);

// What the display says of a refused file of one kind: it could not be read, it is of a later version
// (tooNew), or anything else (notThisKind).
juce::String savedFileRefusalStatus (FileRefusal refusal, TextKey tooNew, TextKey notThisKind);
} // namespace blorva
