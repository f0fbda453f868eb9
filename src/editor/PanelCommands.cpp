// The commands on whole patterns, undo, the clipboard, the preview, the selectors and the inline entries.
#include "editor/PanelCommands.h"

#include "editor/Blorva1Panel.h"
#include "editor/PanelFrame.h"
#include "editor/PanelPatternEdits.h"
#include "engine/ParameterTable.h"
#include "midifile/PatternNameText.h"
#include "patterns/PatternText.h"
#include "patterns/RandomPattern.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace blorva
{
namespace
{
constexpr juce::uint32 clearConfirmationMs = 2500;
constexpr int chainLabelsInStatus = 4;
// Longer words are cut and marked: "ABCDEFGH" shows as "ABCDEF...", which keeps the message short.
constexpr int badWordLengthShown = 6;

// A tempo the panel sets, in the "bpm" parameter's range.
float panelTempo (int bpm)
{
    const auto& range = parameterInfo (bpmParameter);
    return (float)juce::jlimit ((int)range.minimum, (int)range.maximum, bpm);
}
} // namespace

// Static, so all panels in one process share the clipboard and a pattern can be copied from one
// instance to another. The empty pattern only fills the place until clipboardFilled is set.
Pattern Blorva1Panel::clipboardPattern = makeEmptyPattern();
bool Blorva1Panel::clipboardFilled = false;

BLORVA1AudioProcessor& PanelCommands::processor() const noexcept { return panel.processor; }

// ---- patterns ----

int PanelCommands::selectedPatternIndex() const noexcept { return shownSlot (processor()); }

// A copy of the pattern in the shown slot. Changing it has no effect until it is handed to
// commitEdit or applyEdit.
Pattern PanelCommands::selectedPattern() const { return processor().getPattern (selectedPatternIndex()); }

void PanelCommands::selectPattern (int index)
{
    // a message about the slot left behind must not seem to speak of the new one
    if (index != clampPatternIndex (processor().getSelectedPattern()) && panel.status.isShowing())
    {
        panel.status.clear();
        panel.repaintArea (PanelGeometry::patternDisplay);
    }
    // Comes last, because the test above needs the slot that was selected before.
    processor().setSelectedPattern (index);
}

void PanelCommands::stepPattern (int offset)
{
    // from the selected slot, which a playing chain may not show: it is what plays once the chain stops
    const auto selected = clampPatternIndex (processor().getSelectedPattern());
    // Adding numPatterns first keeps the remainder from going negative, so one step back from slot
    // 0 lands on numPatterns - 1. This holds for offsets down to -numPatterns.
    const auto target = (selected + offset + numPatterns) % numPatterns;
    selectPattern (target);
    // If the display still shows another slot, the change would go unseen, so a message names the
    // new one.
    if (shownSlot (processor()) != target)
        panel.showStatus (tr (TextKey::statusSelected, {slotLabel (target)}));
}

void PanelCommands::beginEdit (const juce::String& transactionName) { processor().beginUndoStep (transactionName); }

// Writes to the shown slot without opening an undo step. Call beginEdit first, or use applyEdit,
// which does both.
void PanelCommands::commitEdit (const Pattern& pattern, const juce::String& transactionName)
{
    processor().editPattern (selectedPatternIndex(), pattern, transactionName);
    panel.repaint();
}

void PanelCommands::applyEdit (const Pattern& pattern, TextKey name)
{
    // Translated once, so the undo step and the edit inside it carry the same name.
    const auto transactionName = tr (name);
    beginEdit (transactionName);
    commitEdit (pattern, transactionName);
}

void PanelCommands::undo()
{
    if (! processor().canUndo())
    {
        panel.showStatus (tr (TextKey::statusNothingToUndo));
        return;
    }
    // The name has to be read before undo() runs, since afterwards undoName() no longer speaks of
    // this step.
    panel.showStatus (tr (TextKey::statusUndo, {processor().undoName().toUpperCase()}));
    processor().undo();
    panel.repaint();
}

void PanelCommands::redo()
{
    // With nothing to redo the call is silent, whereas undo shows a message.
    if (! processor().canRedo())
        return;
    panel.showStatus (tr (TextKey::statusRedo, {processor().redoName().toUpperCase()}));
    processor().redo();
    panel.repaint();
}

void PanelCommands::duplicatePattern()
{
    const auto source = selectedPatternIndex();
    const auto target = processor().findEmptySlot (source);
    if (target < 0)
    {
        panel.showStatus (tr (TextKey::statusNoEmptyPattern));
        return;
    }
    // The copy is taken before the selection moves, because selectedPattern() follows the slot
    // shown.
    auto copy = selectedPattern();
    setPatternNameText (copy, duplicateName (copy));
    beginEdit (tr (TextKey::undoDuplicate));
    // Edits the target slot directly: commitEdit would write to the shown slot, which is still the
    // source, and overwrite the original.
    processor().editPattern (target, copy, tr (TextKey::undoDuplicate));
    selectPattern (target);
    // Must follow selectPattern, which clears any message on show when the slot changes.
    panel.showStatus (tr (TextKey::statusCopiedTo, {slotLabel (target)}));
}

void PanelCommands::copyPattern()
{
    Blorva1Panel::clipboardPattern = selectedPattern();
    Blorva1Panel::clipboardFilled = true;
    panel.showStatus (tr (TextKey::statusCopied));
    panel.repaint();
}

void PanelCommands::pastePattern()
{
    // With nothing copied yet, the placeholder must not overwrite the pattern.
    if (! Blorva1Panel::clipboardFilled)
        return;
    applyEdit (Blorva1Panel::clipboardPattern, TextKey::undoPaste);
    panel.showStatus (tr (TextKey::statusPasted));
}

// Takes two calls: the first arms the command and sets a deadline 2500 ms ahead, the second clears
// the steps as one undo step. The second call looks at the armed flag alone, not at the deadline.
void PanelCommands::clearPattern()
{
    if (! panel.clearConfirm.armed)
    {
        panel.clearConfirm.armed = true;
        panel.clearConfirm.deadline = juce::Time::getMillisecondCounter() + clearConfirmationMs;
    }
    else
    {
        panel.clearConfirm.armed = false;
        applyEdit (withClearedSteps (selectedPattern()), TextKey::undoClear);
        panel.showStatus (tr (TextKey::statusPatternCleared));
    }
    panel.repaintArea (PanelGeometry::clearButton);
}

void PanelCommands::renamePattern (const juce::String& name)
{
    auto renamed = selectedPattern();
    setPatternNameText (renamed, name);
    applyEdit (renamed, TextKey::undoRename);
}

// lengthKey is the position of a key, not a number of steps. It is clamped, so an index past the
// last key gives the last of classicLengths.
void PanelCommands::setLength (int lengthKey)
{
    const auto newLength = classicLengths[(std::size_t)juce::jlimit (0, (int)classicLengths.size() - 1, lengthKey)];
    commitLength (withLength (selectedPattern(), newLength));
}

// May ask for a length beyond either end; setTypedLength clamps it.
void PanelCommands::nudgeLength (int offset) { setTypedLength (selectedPattern().length + offset); }

// The steps beyond the length keep what they hold, so a step more brings the stored one back.
void PanelCommands::setTypedLength (int length)
{
    auto changed = selectedPattern();
    changed.length = clampLength (length);
    commitLength (changed);
}

// Every change of length ends here, because the cursor and the page have to fit the new length.
// Going from 32 to 12 steps with the cursor on index 20 moves it to 11, and as 12 steps fit on one
// page of 16 columns, the first page is shown.
void PanelCommands::commitLength (const Pattern& changed)
{
    applyEdit (changed, TextKey::undoPatternLength);
    panel.grid.cursorStep = juce::jmin (panel.grid.cursorStep, changed.length - 1);
    if (changed.length <= PanelGeometry::gridColumns)
        panel.grid.page = 0;
}

void PanelCommands::toggleTriplets()
{
    auto changed = selectedPattern();
    changed.timing = changed.timing == PatternTiming::triplet ? PatternTiming::straight : PatternTiming::triplet;
    applyEdit (changed, TextKey::undoPatternTiming);
}

void PanelCommands::generateRandomPattern()
{
    const auto style = juce::jlimit (0, 3, processor().getSetting (SettingId::randomStyle));
    const auto options = generatorOptions (processor().getSettings());
    // The namespace has to be spelled out: inside this class the plain name finds the member
    // function, which takes no arguments.
    applyEdit (blorva::generateRandomPattern (selectedPattern(), style, panel.rngState, options), TextKey::undoRandom);
    panel.showStatus (tr (TextKey::statusRandom, {randomStyleName (processor().getSetting (SettingId::randomStyle))}));
    panel.animation.randomFlash = 5;
    panel.repaintArea (PanelGeometry::randomButton);
}

juce::String PanelCommands::randomStyleName (int style)
{
    return tr (randomStyleNames[(std::size_t)juce::jlimit (0, (int)randomStyleNames.size() - 1, style)]);
}

// ---- the chain ----

PatternChain PanelCommands::chain() const { return processor().getChain(); }

// Returns true if the text was refused, after showing why and marking the part at fault in the
// field. The field must still be open. Text that reads as a chain returns false and leaves the
// field and the status untouched.
bool PanelCommands::refuseChainText (const juce::String& typed)
{
    const auto reading = readChainText (typed.toStdString());
    if (reading.ok())
        return false;
    showChainRefusal (reading);

    // the words as typed, with where each starts, to find the one to mark
    juce::Array<juce::Range<int>> words;
    // Splits at blanks and commas and keeps start and end positions: "A01, XX" gives 0 to 3 and 5
    // to 7, the end not included.
    for (int i = 0; i < typed.length();)
    {
        if (typed[i] == ' ' || typed[i] == ',')
        {
            ++i;
            continue;
        }
        auto end = i;
        while (end < typed.length() && typed[end] != ' ' && typed[end] != ',')
            ++end;
        words.add ({i, end});
        i = end;
    }
    juce::Range<int> marked;
    if (! reading.badWord.empty())
    {
        // Only the first match is marked, and case is ignored. If no word matches, the range stays
        // empty and nothing is marked.
        for (const auto& word : words)
            if (typed.substring (word.getStart(), word.getEnd()).equalsIgnoreCase (juce::String (reading.badWord)))
            {
                marked = word;
                break;
            }
    }
    else if (words.size() > maxChainEntries)
        marked = {words[maxChainEntries].getStart(), typed.length()}; // the labels past the sixteenth
    panel.textEntry.setHighlightedRegion (marked);
    return true;
}

void PanelCommands::showChainRefusal (const ChainReading& reading)
{
    // A bad word is reported ahead of a chain that is too long. Without one, the refusal is taken
    // to be about the number of entries.
    if (! reading.badWord.empty())
    {
        const auto word = juce::String (reading.badWord).toUpperCase();
        panel.showStatus (
            tr (TextKey::statusChainBadSlot,
                {word.length() > badWordLengthShown ? word.substring (0, badWordLengthShown) + "..." : word}));
        return;
    }
    panel.showStatus (tr (TextKey::statusChainMax, {juce::String (maxChainEntries)}));
}

void PanelCommands::setChainText (const juce::String& typed)
{
    // The text is read here as well, so a caller that has not gone through refuseChainText cannot
    // set a broken chain.
    const auto reading = readChainText (typed.toStdString());
    if (! reading.ok())
    {
        showChainRefusal (reading);
        return;
    }
    processor().editChain (reading.chain);
    // An empty chain means the chain is off, so empty text is a valid entry.
    panel.showStatus (reading.chain.isEmpty()
                          ? tr (TextKey::statusChainOff)
                          : tr (TextKey::statusChain, {shortChainText (reading.chain, chainLabelsInStatus)}));
    panel.repaint();
}

// With 4 labels shown, a chain of 6 gives its first four followed by " +2". A chain that fits is
// written in full.
juce::String PanelCommands::shortChainText (const PatternChain& chain, int labelsShown)
{
    if (chain.count <= labelsShown)
        return juce::String (chainText (chain));
    PatternChain shown;
    for (int entry = 0; entry < labelsShown; ++entry)
        shown.add (chain.slot (entry));
    return juce::String (chainText (shown)) + " +" + juce::String (chain.count - labelsShown);
}

// ---- the preview ----

void PanelCommands::startPreview()
{
    // A playing host comes first, as the preview does not start beside it. The next test is for
    // running without a host while no audio is being rendered.
    if (processor().isHostPlaying())
        panel.showStatus (tr (TextKey::statusHostPlaying));
    else if (! processor().hasHost() && ! processor().isRenderingAudio())
        panel.showStatus (tr (TextKey::statusNoAudioDevice)); // nothing would take the command
    else
        processor().startPreview();
}

void PanelCommands::stopPreview() { processor().stopPreview(); }

void PanelCommands::toggleStepRecording()
{
    auto& p = processor();
    if (p.isStepRecording())
        p.stopStepRecording();
    else
    {
        if (p.isHostPlaying() && p.getPublishedState().followingHost.load())
            panel.showStatus (tr (TextKey::statusHostPlaying));
        p.startStepRecording();
    }
    panel.repaint();
}

bool PanelCommands::isStepRecording() const { return processor().isStepRecording(); }

void PanelCommands::recordRest() { processor().recordRest(); }

void PanelCommands::recordTie() { processor().recordTie(); }

void PanelCommands::togglePreview()
{
    if (processor().isPreviewPlaying())
        stopPreview();
    else
        startPreview();
}

// ---- the selectors and the tempo ----

void PanelCommands::setScale (int key) { processor().setParameterValue (ParameterIds::scale, (float)key); }

void PanelCommands::setRandomStyle (int style)
{
    processor().setSetting (SettingId::randomStyle, style);
    panel.showStatus (tr (TextKey::statusStyle, {randomStyleName (style)}));
    panel.repaint();
}

void PanelCommands::setTempoSync (int key)
{
    // Key 1 follows the host and is refused when there is none. Key 0, the internal tempo, is
    // accepted either way.
    if (key == 1 && ! processor().hasHost())
    {
        panel.showStatus (tr (TextKey::statusNoHostToFollow));
        return;
    }
    processor().setParameterValue (ParameterIds::sync, (float)key);
}

void PanelCommands::setDirt (int key) { processor().setParameterValue (ParameterIds::dirt, (float)key); }

bool PanelCommands::tempoIsOwn() const
{
    // Without a host the tempo is the panel's own whatever the sync parameter holds. With one,
    // sync is a float used as a switch, and below 0.5 means internal.
    return ! processor().hasHost() || processor().getParameterValue (ParameterIds::sync) < 0.5f;
}

int PanelCommands::tempo() const { return juce::roundToInt (processor().getParameterValue (ParameterIds::bpm)); }

// Clamps to the parameter's range but does not ask who owns the tempo. Callers that must respect
// the host check tempoIsOwn() first.
void PanelCommands::setTempo (int bpm) { processor().setParameterValue (ParameterIds::bpm, panelTempo (bpm)); }

void PanelCommands::nudgeTempo (int offset)
{
    if (! tempoIsOwn())
        return;
    // Rounds before adding, so 120.4 nudged up by 1 becomes 121.
    setTempo ((int)std::roundf (processor().getParameterValue (ParameterIds::bpm)) + offset);
}

// ---- inline entries ----

namespace
{
// What each kind of inline entry starts from and what its finished text does; a new kind of entry is a row
// here and its layout in InlineTextEntry.
struct EntryKind
{
    InlineTextEntry::Mode mode;
    // Plain function pointers, so the lambdas in the table cannot capture anything and get all
    // they need through the commands argument.
    juce::String (*startingText) (const PanelCommands& commands);
    void (*commit) (PanelCommands& commands, const juce::String& typed); // trimmed
    bool takesEmptyText = false;                                         // else an emptied field changes nothing
};

// Only the chain takes empty text, because there it switches the chain off. An emptied tempo or
// length would be read as 0 and clamped to a real value that nobody typed.
const EntryKind entryKinds[] = {
    {InlineTextEntry::Mode::patternName, [] (const PanelCommands& c) { return patternNameText (c.selectedPattern()); },
     [] (PanelCommands& c, const juce::String& typed) { c.renamePattern (typed); }},
    {InlineTextEntry::Mode::tempo, [] (const PanelCommands& c) { return juce::String (c.tempo()); },
     [] (PanelCommands& c, const juce::String& typed) { c.setTempo (typed.getIntValue()); }},
    {InlineTextEntry::Mode::chain, [] (const PanelCommands& c) { return juce::String (chainText (c.chain())); },
     [] (PanelCommands& c, const juce::String& typed) { c.setChainText (typed); }, true},
    {InlineTextEntry::Mode::length, [] (const PanelCommands& c) { return juce::String (c.selectedPattern().length); },
     [] (PanelCommands& c, const juce::String& typed) { c.setTypedLength (typed.getIntValue()); }},
};

// Gives null for a mode without a row, so callers must test the result.
const EntryKind* entryKindOf (InlineTextEntry::Mode mode)
{
    for (const auto& kind : entryKinds)
        if (kind.mode == mode)
            return &kind;
    return nullptr;
}
} // namespace

void PanelCommands::startInlineEdit (InlineTextEntry::Mode mode)
{
    if (const auto* kind = entryKindOf (mode))
    {
        // Comes before open, while the keys are still where they were. Both commitInlineEdit and
        // cancelInlineEdit end with returnKeys.
        panel.rememberKeys();
        panel.textEntry.open (mode, kind->startingText (*this));
    }
}

void PanelCommands::commitInlineEdit()
{
    // a refused chain keeps the field open with what was typed, the wrong part marked
    if (panel.textEntry.isVisible() && panel.textEntry.mode == InlineTextEntry::Mode::chain &&
        refuseChainText (panel.textEntry.getText()))
        return;
    // The field is closed before the text is applied, so the commit function works from the
    // returned mode and text. A mode of none means there was no entry to finish, and the keys stay
    // where they are.
    const auto typed = panel.textEntry.close();
    if (typed.mode == InlineTextEntry::Mode::none)
        return;
    if (const auto* kind = entryKindOf (typed.mode);
        kind != nullptr && (kind->takesEmptyText || typed.text.isNotEmpty()))
        kind->commit (*this, typed.text);
    // Reached even when an empty text was ignored, since the field is closed by then and the keys
    // have to go back.
    panel.returnKeys();
}

void PanelCommands::cancelInlineEdit()
{
    panel.textEntry.cancel();
    panel.returnKeys();
}
} // namespace blorva
