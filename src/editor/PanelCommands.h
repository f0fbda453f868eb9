#pragma once

#include "editor/InlineTextEntry.h"
#include "patterns/Pattern.h"
#include "patterns/PatternChain.h"
#include "state/PresetLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace blorva
{
class Blorva1Panel;
class BLORVA1AudioProcessor;

// Everything a producer can ask of the panel, each written once. The control table (the mouse), the key
// table and the settings menu only name these; none of them changes a pattern, a parameter or the
// preview by itself. Every pattern change is one named undo step; refusals are shown as status messages.
//
// The commands live in one file per concern:
//   PanelCommands.cpp      patterns, undo, clipboard, transport, the selectors, inline entries
//   StepCommands.cpp       the cursor and marked range, step edits, the gestures of a held mouse, tone wheel
//   PatternMoveCommands.cpp  the moves of the whole line and the clipboard of steps
//   MidiClipCommands.cpp   MIDI files: the clip drag, export and import, their dialogs
//   PresetAndBankCommands.cpp  sound presets and pattern bank files, their dialogs
//   SettingsMenu.cpp       the settings menu
class PanelCommands final
{
public:
    explicit PanelCommands (Blorva1Panel& owner) : panel (owner) {}

    // ---- patterns ----
    // The slot shown and edited: the selected one, or while a chain plays the entry that sounds (shownSlot).
    Pattern selectedPattern() const; // a copy of it
    int selectedPatternIndex() const noexcept;
    void selectPattern (int index);
    void stepPattern (int offset); // the selection to a neighbouring slot, wrapping round the 64
    void previousPattern() { stepPattern (-1); }
    void nextPattern() { stepPattern (1); }
    void beginEdit (const juce::String& transactionName);
    void commitEdit (const Pattern& pattern, const juce::String& transactionName); // into the selected slot
    void applyEdit (const Pattern& pattern, TextKey name); // both at once: one undo step under one name
    void undo();
    void redo();
    void duplicatePattern(); // to the next empty slot
    void copyPattern();
    void pastePattern();
    void clearPattern();                                           // the two-click clear
    void renamePattern (const juce::String& name);                 // cut to the 31 bytes a name holds
    void setLength (int lengthKey);                                // key 0..3 = 8, 12, 16, 32 steps
    void nudgeLength (int offset);                                 // a step more or less, within 1..32
    void setTypedLength (int length);                              // clamped to 1..32
    void stepLength (int key) { nudgeLength (key == 0 ? -1 : 1); } // key 0 shorter, 1 longer
    void toggleTriplets();                                         // straight or triplet steps
    void generateRandomPattern(); // in the random style and the generator's options, as one step "Random"
    static juce::String randomStyleName (int style);

    // ---- whole-pattern moves (PatternMoveCommands.cpp), each one undo step ----
    void shiftPattern (int offset);        // "Shift", rotating within the length (positive: later)
    void transposePattern (int semitones); // "Transpose"; refused when a note would leave the range
    void reversePattern();                 // "Reverse"
    void copySteps();                      // the marked range, else the cursor's step
    void pasteSteps();                     // "Paste steps", from the cursor on, cut at the length

    // ---- the chain ----
    PatternChain chain() const;
    // A typed chain, as one undo step "Chain"; a text with a word that is no slot label, or more than 16
    // labels, is refused with a status and changes nothing. An empty text clears the chain.
    void setChainText (const juce::String& typed);
    // The slot labels, the first ones and a count of the rest when there are more ("A01 A02 A03 +13").
    static juce::String shortChainText (const PatternChain& chain, int labelsShown);
    // A chain the open field cannot take: says why, marks the word (or the labels past the sixteenth) in the
    // field and returns true; false for a chain it can take.
    bool refuseChainText (const juce::String& typed);

    // ---- the preview ----
    void startPreview(); // refused while the host plays, and in a Standalone that renders no audio
    void stopPreview();
    void togglePreview(); // stops a playing preview, else starts it

    // ---- step recording ----
    void toggleStepRecording(); // the record key; on while the DAW plays along, the take waits for it to stop
    bool isStepRecording() const;
    void recordRest(); // the panel's rest and tie, into the take
    void recordTie();

    // ---- the selectors and the tempo ----
    void setScale (int key);
    void setRandomStyle (int style);
    void setTempoSync (int key); // 0 INT, 1 DAW; the Standalone has no DAW to follow
    void setDirt (int key);
    bool tempoIsOwn() const; // false while the tempo follows a host
    int tempo() const;       // the "bpm" parameter, rounded
    void setTempo (int bpm); // clamped to the parameter's range
    void nudgeTempo (int offset);

    // ---- inline entries over the displays ----
    void startInlineEdit (InlineTextEntry::Mode mode);
    void commitInlineEdit(); // Return or focus loss
    void cancelInlineEdit(); // Escape

    // ---- the step grid (StepCommands.cpp) ----
    bool stepInPattern (int step) const;
    int cursorStep() const noexcept;
    void selectStep (int step, bool extend);
    void moveCursor (int offset, bool extend); // wrapping within the pattern
    void clearSelection();
    void nudgeNote (int step, int semitones); // a rest becomes a note
    // A wheel notch on a note: a run of notches on one step is one undo step "Note".
    void wheelNote (int step, int semitones);
    void toggleRest (int step);
    enum class Feedback
    {
        quiet,  // a refused toggle does nothing
        explain // a refused toggle says why
    };
    void toggleAccent (int step, Feedback feedback);
    void toggleSlide (int step);
    void cycleGate (int step);
    void nudgeGate (int step, int offset);

    // ---- gestures of a held mouse button (StepCommands.cpp) ----
    void pressNote (int step, bool shift);
    void pressGate (int step);
    void pressTempo();
    void pressMidiClip();
    void dragTo (juce::Point<float> position, bool shift);
    void release();
    void endTempoGesture(); // a panel closing under a tempo drag leaves no gesture open

    // ---- the tone wheel (StepCommands.cpp) ----
    void openToneWheel (int step);
    void closeToneWheel();
    void applyToneWheelChoice (int note, bool toggleRest);

    // ---- MIDI files (MidiClipCommands.cpp) ----
    // Writes the selected pattern (or the marked steps) as a MIDI file; an empty destination writes a temporary
    // file for a drag. Returns the file written, or an empty file on failure.
    juce::File exportPattern (const juce::File& destination);
    void dragClipOut(); // the MIDI box: a clip of the pattern to the host
    // Reads a MIDI file and offers its destinations in a menu at the screen point.
    void importMidiFile (const juce::File& file, juce::Point<int> screenPoint);
    // The import's destination menu: 1 replace the current slot, 2 add into the free slot (-1: none), 3 cancel.
    static juce::PopupMenu buildImportMenu (const juce::String& path, int currentSlot, int freeSlot);
    // What a result of that menu does; 0 (dismissed) and 3 change nothing.
    void applyImportChoice (int result, const Pattern& imported, const juce::String& status, int currentSlot,
                            int freeSlot);
    void openImportDialog();
    void openExportDialog();
    // Where the export dialog starts: "A01 Name.mid", made a legal file name, in the documents folder.
    juce::File proposedExportFile() const;

    // ---- sound presets and pattern banks (PresetAndBankCommands.cpp) ----
    // The sound of a preset, as one undo step "Preset"; the display shows its name.
    void choosePreset (const PresetEntry& entry);
    // The current sound as a preset file named after the file, in the category "User".
    void savePresetFile (const juce::File& file);
    void loadPresetFile (const juce::File& file); // refused files say why and change nothing
    void loadBankFile (const juce::File& file);   // all 64 slots as one undo step "Load bank"; the sound stays
    void saveBankFile (const juce::File& file);
    void openSavePresetDialog();
    void openLoadPresetDialog();
    void openLoadBankDialog();
    void openSaveBankDialog();
    // Where the save dialog starts: the last chosen user preset's own file, else a new name in the folder.
    juce::File proposedPresetFile() const;

    // ---- MIDI learn (MidiLearnCommands.cpp) ----
    // The learn menu of a control bound to a parameter (by its table index), opened at the area.
    void openMidiLearnMenu (int parameterIndex, juce::Rectangle<int> screenArea);
    void applyMidiLearnChoice (int parameterIndex, int result); // a MidiLearnMenu result
    void learnMidi (int parameterIndex, bool anyChannel);
    void forgetMidi (int parameterIndex);
    void saveMidiLearnDefault (const juce::File& file);
    // A learn that completed or the construction's reading of the default file, told on the display.
    void showMidiLearnNews();
    // "CC74" or "CC74/3" (channel 3), or "" when the parameter has none.
    juce::String midiBindingText (int parameterIndex) const;

    // ---- the settings menu (SettingsMenu.cpp) ----
    void openSettingsMenu();
    void handleSettingsMenuResult (int result);

private:
    BLORVA1AudioProcessor& processor() const noexcept;
    void showChainRefusal (const ChainReading& reading);
    void commitLength (const Pattern& changed); // one step "Pattern length"; the cursor stays on the pattern

    Blorva1Panel& panel;
    struct WheelRun
    {
        int step = -1;
        juce::uint32 lastNotch = 0;
        int storedUnits = -1; // the undo history's size after the run's last notch: any other edit ends the run
    } wheelRun;
};
} // namespace blorva
