#include "midifile/MidiImport.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

using namespace blorva;

// The import's status texts as the pattern display shows them.
namespace
{
TEST (MidiImportStatusText, FitsThePatternDisplayLine)
{
    // The display's third line: 154 units wide, bold monospaced text of height 13.
    const juce::Font font (juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::bold);
    for (const auto key : {MidiImportStatus::cannotOpen, MidiImportStatus::notMidi, MidiImportStatus::smpte,
                           MidiImportStatus::noNotes, MidiImportStatus::imported, MidiImportStatus::cut})
    {
        const auto* text = blorva::text (key);
        EXPECT_EQ (juce::String (text), juce::String (text).toUpperCase());
        EXPECT_GT (font.getStringWidthFloat (text), 50.0f) << text; // measured with a real typeface
        EXPECT_LE (font.getStringWidthFloat (text), 154.0f) << text;
    }
}
} // namespace
