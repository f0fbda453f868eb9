#pragma once

#include "engine/ParameterTable.h"
#include "texts/Texts.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <string_view>

namespace blorva
{
// Every position on the panel, in the fixed 1600 x 800 design space. The hit test, the painting and the
// artwork generator all read these constants, so the picture and the clickable areas cannot drift apart.

// A design-space rectangle (x, y, width, height). Half-open: left and top edges inside, right and bottom not.
struct DesignRect
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr float right() const noexcept { return x + width; }
    constexpr float bottom() const noexcept { return y + height; }
    constexpr float centreX() const noexcept { return x + width / 2.0f; }
    constexpr float centreY() const noexcept { return y + height / 2.0f; }
    constexpr bool contains (float px, float py) const noexcept
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // The hit test's tolerance around small keys.
    constexpr DesignRect grown (float amount) const noexcept
    {
        return {x - amount, y - amount, width + 2.0f * amount, height + 2.0f * amount};
    }
    // A rectangle given relative to a step column's centre, placed at that column.
    constexpr DesignRect atColumn (float columnCentre) const noexcept { return {columnCentre + x, y, width, height}; }
    juce::Rectangle<float> toFloat() const noexcept { return {x, y, width, height}; }
};

// A row of adjacent keys: key i spans edges[i] .. edges[i + 1], all at the same top and height.
template <std::size_t EdgeCount>
struct KeyRow
{
    std::array<float, EdgeCount> edges;
    float top;
    float height;

    static constexpr int keyCount() noexcept { return (int)EdgeCount - 1; }
    constexpr bool containsY (float py) const noexcept { return py >= top && py < top + height; }
    constexpr bool keyContainsX (int key, float px) const noexcept
    {
        return px >= edges[(std::size_t)key] && px < edges[(std::size_t)key + 1];
    }
    constexpr DesignRect key (int index) const noexcept
    {
        return {edges[(std::size_t)index], top, edges[(std::size_t)index + 1] - edges[(std::size_t)index], height};
    }
    constexpr DesignRect whole() const noexcept { return {edges.front(), top, edges.back() - edges.front(), height}; }
};

namespace PanelGeometry
{
inline constexpr float designWidth = 1600.0f;
inline constexpr float designHeight = 800.0f;
inline constexpr float hitTolerance = 2.0f; // grown rectangles

// Upper edit row
inline constexpr DesignRect prevButton{73.5f, 258.0f, 55.5f, 56.0f};
inline constexpr DesignRect patternDisplay{138.0f, 252.0f, 178.0f, 62.0f};
inline constexpr DesignRect nextButton{327.8f, 258.0f, 51.0f, 56.0f};
inline constexpr DesignRect duplicateButton{396.8f, 258.0f, 60.5f, 56.0f};
inline constexpr KeyRow<5> lengthButtons{{538.5f, 585.75f, 633.0f, 680.25f, 727.5f}, 256.0f, 55.0f};
// Any length: its read-out with the keys one step shorter and longer below it, between DUP and the length
// keys; the triplet key beside the length keys.
inline constexpr DesignRect lengthReadOut{468.0f, 256.0f, 60.0f, 28.0f};
inline constexpr KeyRow<3> lengthStepButtons{{468.0f, 498.0f, 528.0f}, 287.0f, 24.0f};
inline constexpr KeyRow<2> tripletButton{{735.0f, 780.0f}, 256.0f, 55.0f};
inline constexpr KeyRow<4> scaleButtons{{796.5f, 862.5f, 931.5f, 998.5f}, 256.0f, 55.0f};
inline constexpr DesignRect recordButton{1010.0f, 258.0f, 52.0f, 56.0f}; // step recording, between SCALE and SWING
inline constexpr DesignRect undoButton{1196.8f, 259.0f, 55.0f, 52.0f};
inline constexpr DesignRect menuButton{1251.8f, 259.0f, 19.9f, 52.0f};
inline constexpr DesignRect clearButton{1283.0f, 259.0f, 79.8f, 52.0f};
inline constexpr DesignRect copyButton{1378.6f, 259.0f, 74.4f, 52.0f};
inline constexpr DesignRect pasteButton{1468.8f, 259.0f, 74.4f, 52.0f};

// Lower transport row
inline constexpr DesignRect playButton{72.6f, 666.0f, 134.4f, 68.0f};
inline constexpr DesignRect stopButton{221.9f, 666.0f, 119.9f, 68.0f};
inline constexpr KeyRow<3> dirtButtons{{450.0f, 500.0f, 550.0f}, 670.0f, 52.0f};
inline constexpr DesignRect randomButton{565.0f, 666.0f, 170.0f, 68.0f};
inline constexpr DesignRect tempoDisplay{764.0f, 666.0f, 178.0f, 62.0f};
inline constexpr KeyRow<5> styleButtons{{968.0f, 1038.0f, 1108.0f, 1178.0f, 1248.0f}, 670.0f, 52.0f};
inline constexpr KeyRow<3> syncButtons{{1296.0f, 1350.0f, 1404.0f}, 670.0f, 52.0f};

// Upper right corner
inline constexpr DesignRect midiClip{1428.0f, 65.0f, 122.0f, 97.0f};

// Step grid: 16 unevenly spaced columns, five rows, two page buttons in the label column.
inline constexpr DesignRect stepGrid{61.0f, 333.0f, 1487.0f, 276.0f};
inline constexpr std::array<DesignRect, 2> pageButtons{{{70.0f, 344.0f, 78.0f, 17.0f}, {70.0f, 364.0f, 78.0f, 17.0f}}};
inline constexpr int gridColumns = 16;
inline constexpr std::array<float, gridColumns> stepColumnCentres{193.7f,  279.4f,  364.1f,  449.8f, 536.0f,  623.4f,
                                                                  710.0f,  797.1f,  884.6f,  972.0f, 1058.6f, 1146.1f,
                                                                  1232.7f, 1319.7f, 1406.8f, 1493.8f};
inline constexpr float laneCaptionCentre = 108.9f; // the label column
inline constexpr float stepColumnReach = 42.0f;    // a click belongs to a column within this distance of its centre
inline constexpr float columnHalfWidth = 40.0f;    // painted column: (cx - 40, 344, 80, 258)
inline constexpr float columnTop = 344.0f;
inline constexpr float columnHeight = 258.0f;
inline constexpr float noteRowTop = 383.0f;   // above: step LEDs
inline constexpr float accentRowTop = 444.0f; // above: note keys
inline constexpr float slideRowTop = 505.0f;  // above: accent lamps
inline constexpr float gateRowTop = 548.0f;   // above: slide bars; from here down: gate blocks

// Fixed points of the animated painting
inline constexpr juce::Point<float> peakLedCentre{377.0f, 697.0f};
inline constexpr DesignRect peakLedArea{357.0f, 677.0f, 40.0f, 40.0f};
inline constexpr DesignRect cutoffTrailArea{667.0f, 55.0f, 120.0f, 120.0f};

// Knobs, in panel order: tune, cutoff, resonance, envmod, decay, accent, swing, drive.
inline constexpr int knobCount = 8;
inline constexpr int upperKnobCount = 6;
struct KnobPlace
{
    const char* parameterId;
    TextKey caption;
    juce::Point<float> centre;
    int x, y, size; // component bounds, square
    float ringRadius;
    TextKey tooltip;
};
// clang-format off
inline constexpr std::array<KnobPlace, knobCount> knobs{{
    {ParameterIds::tune, TextKey::tuneKnob, {578.1f, 114.6f}, 536, 72, 84, 54.0f, TextKey::tipTuneKnob},
    {ParameterIds::cutoff, TextKey::cutoffKnob, {726.7f, 114.6f}, 685, 72, 84, 54.0f, TextKey::tipCutoffKnob},
    {ParameterIds::resonance, TextKey::resonanceKnob, {874.9f, 114.6f}, 833, 72, 84, 54.0f, TextKey::tipResonanceKnob},
    {ParameterIds::envmod, TextKey::envmodKnob, {1022.0f, 114.6f}, 980, 72, 84, 54.0f, TextKey::tipEnvmodKnob},
    {ParameterIds::decay, TextKey::decayKnob, {1170.2f, 114.6f}, 1128, 72, 84, 54.0f, TextKey::tipDecayKnob},
    {ParameterIds::accent, TextKey::accentKnob, {1317.9f, 114.6f}, 1276, 72, 84, 54.0f, TextKey::tipAccentKnob},
    {ParameterIds::swing, TextKey::swingKnob, {1111.8f, 282.8f}, 1081, 252, 62, 40.5f, TextKey::tipSwingKnob},
    {ParameterIds::drive, TextKey::driveKnob, {1488.1f, 696.6f}, 1455, 664, 65, 42.5f, TextKey::tipDriveKnob},
}};
// clang-format on
inline constexpr float upperKnobHalfSize = 42.14f; // upper knob bounds: round (centre - 42.14), 84 square

// The place of the knob of this parameter; a parameter without a knob stops the build where it is constant.
constexpr int knobIndex (std::string_view parameterId)
{
    for (std::size_t i = 0; i < knobs.size(); ++i)
        if (parameterId == knobs[i].parameterId)
            return (int)i;
    throw "no knob for this parameter";
}
constexpr const KnobPlace& knobOf (std::string_view parameterId) { return knobs[(std::size_t)knobIndex (parameterId)]; }
inline constexpr int driveKnob = knobIndex (ParameterIds::drive);

// Tone wheel pop-over
inline constexpr int toneWheelWidth = 340;
inline constexpr int toneWheelHeight = 404;

// ---- what the painting places inside and around the controls ----

// Printed captions: the title, the labels under the upper knobs (centred on each knob), the group captions
inline constexpr DesignRect title{82.0f, 150.0f, 400.0f, 20.0f};
inline constexpr float knobLabelTop = 168.0f, knobLabelHalfWidth = 70.0f, knobLabelHeight = 18.0f;
inline constexpr DesignRect driveLabel{1438.1f, 739.0f, 100.0f, 14.0f};
inline constexpr DesignRect patternCaption{138.0f, 237.0f, 178.0f, 13.0f};
inline constexpr DesignRect stepsCaption{538.5f, 241.0f, 189.0f, 13.0f};
inline constexpr DesignRect scaleCaption{796.5f, 241.0f, 202.0f, 13.0f};
inline constexpr DesignRect tempoCaption{764.0f, 739.0f, 178.0f, 14.0f};
inline constexpr DesignRect styleCaption{968.0f, 739.0f, 280.0f, 14.0f};
inline constexpr DesignRect syncCaption{1282.0f, 739.0f, 136.0f, 14.0f};
inline constexpr DesignRect dirtCaption{450.0f, 739.0f, 100.0f, 14.0f};

// The swing read-out beside its knob
inline constexpr DesignRect swingWord{1153.0f, 266.0f, 42.0f, 13.0f};
inline constexpr DesignRect swingValue{1153.0f, 283.0f, 42.0f, 14.0f};

// Pattern display: slot label, step or note read-out, and the third line (the name, or a status message)
inline constexpr DesignRect slotLabelArea{patternDisplay.x + 12.0f, patternDisplay.y + 6.0f, 80.0f, 28.0f};
inline constexpr DesignRect displayReadOut{patternDisplay.right() - 84.0f, patternDisplay.y + 10.0f, 72.0f, 14.0f};
// under the read-out, clear of the slot label and the third line: the chain's entry playing
inline constexpr DesignRect displayChainPosition{displayReadOut.x, displayReadOut.bottom(), displayReadOut.width,
                                                 11.0f};
// between the slot label and the read-out: the lit sign of song mode
inline constexpr DesignRect displaySongSign{patternDisplay.x + 66.0f, displayReadOut.y + 1.0f, 32.0f, 12.0f};
inline constexpr DesignRect displayThirdLine{patternDisplay.x + 12.0f, patternDisplay.y + 36.0f,
                                             patternDisplay.width - 24.0f, 18.0f};

// The inline text fields: the pattern name is typed on the display's third line, below the slot label and
// as wide as the display's glass; the tempo over the tempo display's number.
inline constexpr DesignRect renameField{patternDisplay.x + 6.0f, slotLabelArea.bottom(), patternDisplay.width - 12.0f,
                                        22.0f};
inline constexpr DesignRect lengthField{lengthReadOut.x + 4.0f, lengthReadOut.y + 3.0f, lengthReadOut.width - 8.0f,
                                        lengthReadOut.height - 6.0f};
inline constexpr DesignRect tempoField{tempoDisplay.x + 6.0f, tempoDisplay.y + 14.0f, tempoDisplay.width - 12.0f,
                                       tempoDisplay.height - 28.0f};

// Key captions: UNDO leaves room for the groove of the menu arrow beside it
inline constexpr DesignRect undoCaption{undoButton.x + 3.0f, undoButton.y, undoButton.width - 3.0f, undoButton.height};

// Tempo display: the number, "BPM", the source line and the beat lamp (its core and its halo)
inline constexpr DesignRect tempoDigits{tempoDisplay.x + 8.0f, tempoDisplay.y + 4.0f, 108.0f, 36.0f};
inline constexpr DesignRect tempoUnit{tempoDisplay.x + 122.0f, tempoDisplay.y + 16.0f, 48.0f, 18.0f};
inline constexpr DesignRect tempoSourceLine{tempoDisplay.x, tempoDisplay.y + 42.0f, tempoDisplay.width, 14.0f};
inline constexpr DesignRect beatLampCore{tempoDisplay.right() - 19.0f, tempoDisplay.y + 11.0f, 6.0f, 6.0f};
inline constexpr DesignRect beatLampHalo{tempoDisplay.right() - 21.0f, tempoDisplay.y + 9.0f, 10.0f, 10.0f};

// The record key: its lamp and its word
inline constexpr juce::Point<float> recordLampCentre{recordButton.centreX(), recordButton.y + 18.0f};
inline constexpr float recordLampRadius = 5.5f;
inline constexpr DesignRect recordWord{recordButton.x, recordButton.y + 29.0f, recordButton.width, 16.0f};

// RANDOM key: the die and its caption
inline constexpr DesignRect randomDie{randomButton.x + 27.0f, randomButton.centreY() - 15.0f, 30.0f, 30.0f};
inline constexpr DesignRect randomWord{randomButton.x + 66.0f, randomButton.y, randomButton.width - 78.0f,
                                       randomButton.height};

// MIDI clip box: the socket icon, the word "MIDI" and the caption below it
inline constexpr juce::Point<float> midiSocketCentre{1489.0f, 98.0f};
inline constexpr DesignRect midiSocketNotch{1485.0f, 82.0f, 8.0f, 4.0f};
inline constexpr DesignRect midiWord{midiClip.x, 119.0f, midiClip.width, 18.0f};
inline constexpr DesignRect midiCaption{midiClip.x, 139.0f, midiClip.width, 14.0f};

// Level lamp
inline constexpr float peakLedRadius = 9.5f;

// Lane captions in the label column: (top, height) of each lane's caption
struct LaneCaption
{
    TextKey text;
    float top, height;
};
inline constexpr LaneCaption stepLaneCaption{TextKey::stepLane, 356.0f, 14.0f};
inline constexpr std::array<LaneCaption, 4> laneCaptions{{
    {TextKey::noteLane, 389.0f, 47.0f},
    {TextKey::accentLane, 464.0f, 14.0f},
    {TextKey::slideLane, 511.0f, 29.0f},
    {TextKey::gateLane, 563.0f, 27.0f},
}};
inline constexpr float laneCaptionHalfWidth = 40.0f;

// One step column, with x relative to the column's centre (DesignRect::atColumn places them)
namespace StepCell
{
inline constexpr DesignRect column{-columnHalfWidth, columnTop, 2.0f * columnHalfWidth, columnHeight};
inline constexpr float columnCorner = 4.0f;
inline constexpr float flashGradientBottom = 602.0f;
inline constexpr DesignRect flashBar{-34.0f, 346.0f, 68.0f, 3.5f};
inline constexpr DesignRect markUnderline{-38.0f, 597.0f, 76.0f, 2.5f};
inline constexpr DesignRect number{-38.0f, 356.0f, 24.0f, 14.0f};
inline constexpr float ledY = 363.0f, ledRadius = 6.5f;
inline constexpr DesignRect noteKey{-30.0f, 389.0f, 60.0f, 47.0f};
inline constexpr DesignRect restShade{-28.5f, 390.5f, 57.0f, 44.0f};
inline constexpr DesignRect wheelMark{-28.0f, 391.0f, 56.0f, 43.0f};
inline constexpr float accentY = 471.0f, accentRadius = 13.0f;
inline constexpr DesignRect slideBar{-17.0f, 523.0f, 34.0f, 5.0f};
inline constexpr float slideLinkStart = 28.0f, slideLinkY = 524.25f, slideLinkHeight = 2.5f, slideStubLength = 12.0f;
inline constexpr DesignRect gateBlock{-23.5f, 571.0f, 10.0f, 11.0f};
inline constexpr float gateBlockPitch = 12.0f;
inline constexpr DesignRect cursor{-39.5f, 344.5f, 79.0f, 257.0f};
} // namespace StepCell

// The drop highlight runs just inside the grid
inline constexpr DesignRect dropHighlight{stepGrid.x + 2.0f, stepGrid.y + 2.0f, stepGrid.width - 4.0f,
                                          stepGrid.height - 4.0f};
} // namespace PanelGeometry
} // namespace blorva
