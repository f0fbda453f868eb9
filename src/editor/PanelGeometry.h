#pragma once

#include "engine/ParameterTable.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// Every position on the panel, in the fixed 1600 x 800 design space. The hit test, the painting and the
// artwork generator all read these constants, so the picture and the clickable areas cannot drift apart.

// A design-space rectangle (x, y, width, height). Half-open: left and top edges inside, right and bottom not.
struct DesignRect
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr float right() const noexcept { return x + width; }
    constexpr float bottom() const noexcept { return y + height; }
    constexpr bool contains (float px, float py) const noexcept
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // The hit test's tolerance around small keys.
    constexpr DesignRect grown (float amount) const noexcept
    {
        return {x - amount, y - amount, width + 2.0f * amount, height + 2.0f * amount};
    }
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
inline constexpr KeyRow<4> scaleButtons{{796.5f, 862.5f, 931.5f, 998.5f}, 256.0f, 55.0f};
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
    const char* caption;
    juce::Point<float> centre;
    int x, y, size; // component bounds, square
    float ringRadius;
};
inline constexpr std::array<KnobPlace, knobCount> knobs{{
    {ParameterIds::tune, "TUNE", {578.1f, 114.6f}, 536, 72, 84, 54.0f},
    {ParameterIds::cutoff, "CUTOFF", {726.7f, 114.6f}, 685, 72, 84, 54.0f},
    {ParameterIds::resonance, "RESONANCE", {874.9f, 114.6f}, 833, 72, 84, 54.0f},
    {ParameterIds::envmod, "ENV MOD", {1022.0f, 114.6f}, 980, 72, 84, 54.0f},
    {ParameterIds::decay, "DECAY", {1170.2f, 114.6f}, 1128, 72, 84, 54.0f},
    {ParameterIds::accent, "ACCENT", {1317.9f, 114.6f}, 1276, 72, 84, 54.0f},
    {ParameterIds::swing, "SWING", {1111.8f, 282.8f}, 1081, 252, 62, 40.5f},
    {ParameterIds::drive, "DRIVE", {1488.1f, 696.6f}, 1455, 664, 65, 42.5f},
}};
inline constexpr float upperKnobHalfSize = 42.14f; // upper knob bounds: round (centre - 42.14), 84 square

// Tone wheel pop-over
inline constexpr int toneWheelWidth = 340;
inline constexpr int toneWheelHeight = 404;
} // namespace PanelGeometry
