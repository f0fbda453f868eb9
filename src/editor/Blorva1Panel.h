#pragma once

#include "editor/InlineTextEntry.h"
#include "editor/KnobLook.h"
#include "editor/PanelAccess.h"
#include "editor/PanelCommands.h"
#include "editor/PanelGeometry.h"
#include "editor/PanelRegion.h"
#include "editor/ScaledImageCache.h"
#include "editor/StatusLine.h"
#include "editor/StepGridEditor.h"
#include "editor/ToneWheel.h"
#include "patterns/Pattern.h"
#include "patterns/PatternMoves.h"
#include "state/Language.h"
#include "state/MidiLearnFile.h"
#include "state/PresetLibrary.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace blorva
{
class BLORVA1AudioProcessor;
class VolumeItem;
struct PanelFrame;
struct TooltipContext;

// The whole content of the plug-in window, laid out in the fixed 1600 x 800 design space and scaled by the
// editor. Only the eight knobs, the inline text field and the tone wheel are child components that paint;
// every button, display and the step grid is a row of the control table (PanelControls.h), painted here and
// found by regionAt. Mouse and keys find their control or key and hand over to the commands (PanelCommands.h).
// Screen readers and Tab see each painted control through a transparent child of its own (PanelAccess.h).
//
// The panel owns no processor data: patterns are copied out of the bank and edits go back through the
// processor's undoable pattern store. Its parts, each in a file of its own:
//   PanelLayout.cpp       construction and the knobs
//   PanelControls.cpp     the control table: hit test, rectangles, tooltips, actions, painting, signature
//   PanelPainting.cpp     paint, and the painted parts that are not controls
//   ControlPainting.cpp   the displays and keys; StepGridPainting.cpp the step grid
//   PanelRefresh.cpp      refresh (the 33 ms clock)
//   PanelInteraction.cpp  mouse
//   PanelKeys.cpp         the key table
//   PanelAccess.cpp       what screen readers and the keyboard see of the painted controls
//   PanelFocus.cpp        their Tab order, the traverser, the keys a popover takes and gives back
//   StepGridEditor.h      cursor, marked range, page and the gesture of a held button
//   StatusLine.h          the short message on the pattern display
//   InlineTextEntry.h     the text field over a display
//   PanelCommands.h       what the mouse, the keys and the menus ask for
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

    // ---- painting: the control table's painting, in its order ----
    void paint (juce::Graphics& g) override;

    // ---- refresh, called by the editor's 33 ms timer ----
    void refresh();
    // Nothing plays, fades, counts down or is under the pointer: the refresh can look less often.
    bool isAtRest() const;

    // ---- interaction ----
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;

    // ---- screen readers and keyboard focus (PanelFocus.cpp) ----
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    std::unique_ptr<juce::ComponentTraverser> createFocusTraverser() override;
    void focusStepCell (int step);
    // The control whose handler speaks for a hit (a knob: region none, its slot), or null.
    AccessibleRegion* accessibleRegion (PanelHit hit) const;
    // A popover (tone wheel, text field) takes the keys from the focused control and gives them back.
    void rememberKeys();
    void returnKeys();
    // What changed on the pattern display is said by the screen reader; announcer, when set, hears it instead.
    std::function<void (const juce::String&)> announcer;
    void refreshAccessibility (const PanelFrame& frame);

    // ---- tooltips ----
    juce::String getTooltip() override;
    juce::String tooltipAt (juce::Point<float> point); // the text for a design-space point
    TooltipContext tooltipContext() const;             // what the tooltips that follow the state look at

    // ---- what the commands show ----
    void showStatus (const juce::String& text);  // on the pattern display for 1600 ms
    juce::Rectangle<int> mouseArea() const;      // where the pointer is, on the screen, for a menu there
    void flashKey (juce::Rectangle<float> area); // the short dark flash of a pressed key
    void repaintArea (const DesignRect& area);
    // Every text again in the current language (PanelLanguage calls it on every open panel).
    void languageChanged();

    // Every popup menu of the panel opens through here, asynchronously; the result goes to the callback.
    // menuPresenter, when set, takes the place of the framework's menu window (tests answer menus with it).
    using MenuPresenter =
        std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>)>;
    MenuPresenter menuPresenter;
    void presentMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                      std::function<void (int)> callback);
    // The clip dragged out of the MIDI box goes to the host by the framework's external drag of files;
    // fileDragStarter, when set, takes its place (tests end the drag by calling `finished`).
    using FileDragStarter = std::function<bool (const juce::StringArray& files, std::function<void()> finished)>;
    FileDragStarter fileDragStarter;
    void startClipDrag (const juce::File& clip);
    // The open settings menu's volume slider. The menu can outlive the panel, and the processor whose
    // parameter the slider is bound to can go right after the panel: the panel unbinds it when it goes.
    juce::Component::SafePointer<VolumeItem> openVolumeItem;

    // ---- process-wide pattern clipboard, shared by every panel in the host process ----
    static Pattern clipboardPattern;
    static bool clipboardFilled;
    static StepClip clipboardSteps; // count 0 until steps are copied

    // ---- state (read and written by the panel's files and by the tests), grouped by who writes it ----
    BLORVA1AudioProcessor& processor;
    PanelCommands commands{*this};
    KnobLook look;
    juce::Image backgroundImage;
    juce::Image litEndKeyImage;
    juce::Image litMiddleKeyImage;
    std::array<PanelKnob, PanelGeometry::knobCount> knobs;
    std::array<juce::RangedAudioParameter*, PanelGeometry::knobCount> knobParameters{};
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, PanelGeometry::knobCount>
        knobAttachments;
    std::array<std::unique_ptr<juce::MouseListener>, PanelGeometry::knobCount> knobLearnClicks;
    InlineTextEntry textEntry;
    ToneWheel toneWheel;
    int toneWheelStep = -1;
    std::unique_ptr<juce::FileChooser> fileChooser;
    uint32_t rngState = 1; // the RANDOM button's generator (PanelCommands.cpp)
    StepGridEditor grid;
    StatusLine status;

    // The preset lists (PresetAndBankCommands.cpp, SettingsMenu.cpp).
    struct PresetBrowsing
    {
        juce::File folder = userPresetFolder(); // where user presets are listed and saved
        std::vector<PresetEntry> inMenu;        // what the open settings menu's preset entries stand for
        PresetEntry last;                       // the last one chosen or saved here, for the next save
    } presetBrowsing;

    // CLEAR asks for a second press before its deadline (PanelCommands.cpp arms it, PanelRefresh.cpp ends it).
    struct ClearConfirm
    {
        bool armed = false;
        uint32_t deadline = 0;
    } clearConfirm;

    // What the pointer is over or carries (PanelInteraction.cpp; the drop highlight PluginEditor.cpp).
    struct Pointer
    {
        bool overRandom = false;
        bool overMidiClip = false; // as the MIDI box's hover shade was last repainted
        // While the clip is under way, files dragged over the window are that clip: letting go over our
        // own panel is how a user cancels the drag, never an import.
        bool clipDragInFlight = false;
        bool dropHighlight = false;
    } pointer;

    // What moves by itself, advanced by PanelRefresh.cpp; the commands and the mouse start the flashes.
    struct Animation
    {
        int randomFlash = 0;
        std::array<float, maxSteps> stepFlash{};
        std::array<float, 7> cutoffTrail{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
        float shownPeak = 0.0f;
        float lcdFlicker = 0.02f;
        juce::Random flickerRandom;
        int64_t tickCount = 0;
        juce::Rectangle<float> keyFlashArea;
        int keyFlashCount = 0;
    } animation;

    // What the last refresh saw, to repaint only what changed (PanelRefresh.cpp).
    struct LastRefresh
    {
        juce::String signature; // the control table's texts: a change repaints the whole panel
        int step = -1;
        bool previewPlaying = false, hostPlaying = false;
        int levelLampShade = -1; // the level lamp as last repainted
        juce::String displays;   // what the two displays showed when last repainted
        int beatLampShade = 0;
        struct ShownKnob
        {
            int pointer = 0; // 2 dragged, 1 hovered, 0 neither
            float value = -1.0f;
        };
        std::array<ShownKnob, PanelGeometry::knobCount> knobs{};
    } lastRefresh;

    // MIDI learn (MidiLearnCommands.cpp).
    struct Learning
    {
        int shownCount = 0;                              // the processor's learns already told of
        juce::File defaultFile = defaultMidiLearnFile(); // where the bindings are saved as the default
    } learning;

    ScaledImageCache backgroundCache; // backgroundImage at the window's pixel size

    // The painted controls as screen readers see them, and every control in Tab order (PanelFocus.cpp).
    struct Access
    {
        std::vector<std::unique_ptr<AccessibleRegion>> regions;
        std::vector<juce::Component*> focusOrder;
        juce::Component::SafePointer<juce::Component> keysReturnTo;
        juce::String display; // the slot and name last told
        int shownLength = -1; // the pattern length the step cells were last shown for
    } access;

private:
    void setUpKnob (int index);
    void setKnobTooltips();
    void setUpTextEntry();
    void setUpToneWheel();
    void setUpAccess();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Blorva1Panel)
};
} // namespace blorva
