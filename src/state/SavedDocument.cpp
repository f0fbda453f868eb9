#include "state/SavedDocument.h"

#include "state/Language.h"

#include "state/StateBlock.h"
#include "state/StateText.h"

#include <cstring>

namespace blorva
{
namespace
{
// Our files are two or three levels deep.
constexpr int maxDocumentDepth = 8;
} // namespace

SavedDocument readSavedDocument (const void* data, std::size_t size, const SavedDocumentKind& kind)
{
    SavedDocument document;
    document.refusal = FileRefusal::foreign;
    if (data == nullptr || size == 0 || size > kind.maxBytes)
        return document;

    const auto* bytes = static_cast<const char*> (data);
    // editors on Windows like to start UTF-8 text with a byte order mark
    if (size >= 3 && std::memcmp (bytes, "\xEF\xBB\xBF", 3) == 0)
    {
        bytes += 3;
        size -= 3;
    }
    // a NUL ends the text for the checks but not for the reader, which must see the same text
    if (std::memchr (bytes, 0, size) != nullptr)
        return document;

    const auto text = juce::String::fromUTF8 (bytes, (int)size);
    if (! isPlainXmlDocument (text, maxDocumentDepth))
        return document;
    auto root = juce::parseXML (text);
    if (root == nullptr || ! root->hasTagName (kind.rootTag))
        return document;

    const int version = root->hasAttribute (savedDocumentVersionKey)
                            ? stateTextToInt (root->getStringAttribute (savedDocumentVersionKey))
                            : 1;
    if (version > kind.currentVersion)
    {
        document.refusal = FileRefusal::newer;
        return document;
    }
    document.root = std::move (root);
    document.refusal = FileRefusal::none;
    return document;
}

FileRefusal loadSavedFile (const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& bytes)
{
    if (! file.existsAsFile())
        return FileRefusal::unreadable;
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return FileRefusal::unreadable;
    // A device or a pipe has no size to check first: one byte past the limit tells it is too big.
    bytes.reset();
    stream.readIntoMemoryBlock (bytes, static_cast<juce::pointer_sized_int> (maxBytes + 1));
    if (stream.getStatus().failed())
        return FileRefusal::unreadable;
    return bytes.getSize() > maxBytes ? FileRefusal::foreign : FileRefusal::none;
}

juce::String savedDocumentText (const juce::XmlElement& root)
{
    auto format = juce::XmlElement::TextFormat();
    format.newLineChars = "\n";
    format.lineWrapLength = 1 << 20;
    return root.toString (format);
}

juce::File userDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("BLORVA-1");
}

bool writeSavedDocument (const juce::String& text, const juce::File& file)
{
    // a folder in the way would otherwise cost the retries of the final rename, which differ by platform
    if (file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return false;
    juce::TemporaryFile temporary (file);
    return temporary.getFile().replaceWithText (text, false, false, "\n") &&
           temporary.overwriteTargetFileWithTemporary();
}

juce::String savedFileRefusalStatus (FileRefusal refusal, TextKey tooNew, TextKey notThisKind)
{
    switch (refusal)
    {
        case FileRefusal::unreadable:
            return tr (TextKey::statusCannotReadFile);
        case FileRefusal::newer:
            return tr (tooNew);
        case FileRefusal::foreign:
        case FileRefusal::none:
            break;
    }
    return tr (notThisKind);
}
} // namespace blorva
