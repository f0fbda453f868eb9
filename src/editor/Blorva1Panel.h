#pragma once

#include "editor/KnobLook.h"
#include "editor/PanelGeometry.h"
#include "editor/PanelRegion.h"
#include "editor/ScaledImageCache.h"
#include "editor/ToneWheel.h"
#include "patterns/Pattern.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class BLORVA1AudioProcessor;
class VolumeItem;

// The whole content of the plug-in window, laid out in the fixed 1600 x 800 design space and scaled by the
// editor. Only the eight knobs, the inline text field and the tone wheel are child components; every button,
// display and the step grid is painted here and found by regionAt.
//
// The panel owns no processor data: patterns are copied out of the bank and edits go back through the
// processor's undoable pattern store. Its behaviour is spread over one file per concern:
//   PanelLayout.cpp       construction, knobs, regionAt, regionBounds
//   PanelKnobs.cpp        value rings and knob captions
//   PanelPainting.cpp     paint
//   PanelDisplay.cpp      the middle strip, the step grid and the bottom strip (drawing aids in DisplayDrawing)
//   PanelRefresh.cpp      refresh (the 33 ms clock)
//   PanelInteraction.cpp  mouse
//   PanelKeys.cpp         keys
//   PanelActions.cpp      status, edit plumbing, undo, selection, clipboard, inline edits
//   PanelToneWheel.cpp    opening, closing and applying the note chooser
//   PanelRandom.cpp       the RANDOM key's generator run
//   PanelMidiClip.cpp     MIDI file export and import
//   SettingsMenu.cpp      the settings menu
//   PanelTooltips.cpp     getTooltip
class Blorva1Panel final : public juce::Component, public juce::TooltipClient
{
public:
    explicit Blorva1Panel (BLORVA1AudioProcessor& processor);
    ~Blorva1Panel() override;

    // ---- layout and hit test ----
    // The region and index under a design-space point. Reads the pattern length only near the page buttons.
    PanelHit regionAt (juce::Point<float> point) const;
    // The painted rectangle of a hit (for a key of a group: that key's share of the group), unchanged by the
    // hit test's growing; empty for none.
    juce::Rectangle<float> regionBounds (PanelHit hit) const;

    // ---- painting ----
    void paint (juce::Graphics& g) override;
    void paintMiddleStrip (juce::Graphics& g, int patternIndex, const Pattern& pattern);
    void paintStepGrid (juce::Graphics& g, const Pattern& pattern);
    void paintBottomStrip (juce::Graphics& g);
    void drawValueArc (juce::Graphics& g, int knobIndex, juce::Point<float> centre, float radius) const;
    void drawKnobLabel (juce::Graphics& g, int knobIndex, const juce::String& caption, juce::Rectangle<float> area,
                        float height) const;
    void drawGlowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                       juce::Colour colour, juce::Justification justification) const;
    void drawLcdGlass (juce::Graphics& g, juce::Rectangle<float> area) const;
    void drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, float level) const;
    void drawSelector (juce::Graphics& g, const float* boundaries, int count, int selectedIndex,
                       const juce::StringArray& labels, float top, float height, float fontHeight) const;
    void drawLaneCaption (juce::Graphics& g, const juce::String& text, float top, float height) const;

    // ---- refresh, called by the editor's 33 ms timer ----
    void refresh();

    // ---- interaction ----
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void changeLength (int buttonIndex); // length key 0..3 = 8, 12, 16, 32 steps

    // ---- tooltips ----
    juce::String getTooltip() override;
    juce::String tooltipAt (juce::Point<float> point); // the text for a design-space point

    // ---- actions ----
    void showStatus (const juce::String& text); // shown on the pattern display for 1600 ms
    Pattern selectedPattern() const;            // copy of the selected bank slot
    int selectedPatternIndex() const;           // the "pattern" parameter, clamped to 0..63
    void beginEdit (const juce::String& transactionName);
    void commitEdit (const Pattern& pattern, const juce::String& transactionName);
    void undoStep();
    void redoStep();
    void selectStep (int step, bool extend);
    void clearSelection();
    void duplicatePattern();
    void copyPattern();
    void pastePattern();
    void clearPattern();             // the two-click clear
    void startInlineEdit (int mode); // 1 pattern name, 2 tempo
    void commitInlineEdit();
    void cancelInlineEdit();
    static juce::String randomStyleName (int style);

    // ---- tone wheel ----
    void openToneWheel (int step);
    void closeToneWheel();
    void applyToneWheelChoice (int note, bool toggleRest);

    // ---- random generator (the RANDOM key) ----
    void generateRandomPattern();

    // ---- MIDI files ----
    // Writes the selected pattern (or the marked steps) as a MIDI file; an empty destination writes a temporary
    // file for a drag. Returns the file written, or an empty file on failure.
    juce::File exportPattern (const juce::File& destination);
    // Reads a MIDI file and offers its destinations in a menu at the screen point.
    void importMidiFile (const juce::File& file, juce::Point<int> screenPoint);
    // The import's destination menu: 1 replace the current slot, 2 add into the free slot (-1: none), 3 cancel.
    static juce::PopupMenu buildImportMenu (const juce::String& path, int currentSlot, int freeSlot);
    // What a result of that menu does; 0 (dismissed) and 3 change nothing.
    void applyImportChoice (int result, const Pattern& imported, const juce::String& status, int currentSlot,
                            int freeSlot);
    // The dialogs of the settings menu's import and export items.
    void openImportDialog();
    void openExportDialog();
    // Where the export dialog starts: "A01 Name.mid", made a legal file name, in the documents folder.
    juce::File proposedExportFile() const;

    // ---- settings menu ----
    void showSettingsMenu();
    void handleSettingsMenuResult (int result);

    // Every popup menu of the panel opens through here, asynchronously; the result goes to the callback.
    // menuPresenter, when set, takes the place of the framework's menu window (tests answer menus with it).
    using MenuPresenter =
        std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>)>;
    MenuPresenter menuPresenter;
    // The open settings menu's volume slider. The menu can outlive the panel, and the processor whose
    // parameter the slider is bound to can go right after the panel: the panel unbinds it when it goes.
    juce::Component::SafePointer<VolumeItem> openVolumeItem;
    void presentMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                      std::function<void (int)> callback);

    // ---- process-wide pattern clipboard, shared by every panel in the host process ----
    static Pattern clipboardPattern;
    static bool clipboardFilled;

    // ---- state (read and written by the panel's files and by the tests) ----
    BLORVA1AudioProcessor& processor;
    KnobLook look;
    juce::Image backgroundImage;
    juce::Image litEndKeyImage;
    juce::Image litMiddleKeyImage;
    std::array<juce::Slider, PanelGeometry::knobCount> knobs;
    std::array<juce::RangedAudioParameter*, PanelGeometry::knobCount> knobParameters{};
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, PanelGeometry::knobCount>
        knobAttachments;
    juce::TextEditor textEntry;
    int editMode = 0; // 0 nothing, 1 pattern name, 2 tempo
    ToneWheel toneWheel;
    int toneWheelStep = -1;
    std::unique_ptr<juce::FileChooser> fileChooser;
    uint32_t rngState = 1;
    int cursorStep = 0;
    int selectionStart = -1, selectionEnd = -1;
    int gridPage = 0;
    int dragMode = 0; // 0 none, 1 note, 2 gate, 3 tempo, 4 MIDI clip
    bool dragMoved = false;
    int dragStep = 0, dragStartValue = 0;
    bool dragStartRest = false;
    juce::Point<float> mouseDownPosition;
    bool clearArmed = false;
    bool randomHover = false;
    bool midiClipHover = false; // the pointer is over the MIDI box, as its hover shade was last repainted
    int randomFlash = 0;
    uint32_t clearDeadline = 0;
    uint32_t statusDeadline = 0;
    juce::String statusText;
    juce::String changeSignature;
    std::array<float, kMaxSteps> stepFlash{};
    std::array<float, 7> cutoffTrail{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    bool trailVisible = false;
    float shownPeak = 0.0f, lastShownPeak = 0.0f;
    float lcdFlicker = 0.02f;
    juce::Random flickerRandom;
    int64_t tickCount = 0;
    juce::Rectangle<float> keyFlashArea;
    int keyFlashCount = 0;
    int lastStep = -1;
    bool lastPreviewPlaying = false, lastHostPlaying = false;
    bool dropHighlight = false;
    ScaledImageCache backgroundCache; // backgroundImage at the window's pixel size

private:
    void setUpKnob (int index);
    void setUpTextEntry();
    void setUpToneWheel();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Blorva1Panel)
};
