/*
 * Holds the panel layout as compile-time constants, so drawing code can take positions from one
 * table instead of repeating numbers. Single controls are boxes or circles, while adjoining keys
 * are stored as a list of shared edges.
 */
#pragma once

#include <array>

// Where the panel's keys, windows, lamps and knobs sit, in design units of the 1600 × 800 panel.
namespace artwork::geometry
{
// x and y are the top left corner, unlike Knob, which is placed by its centre.
struct Box
{
    float x, y, width, height;
};

struct Knob
{
    float cx, cy, diameter;
};

constexpr std::array<Knob, 8> knobs{{{578.1f, 114.6f, 84.0f},
                                     {726.7f, 114.6f, 84.0f},
                                     {874.9f, 114.6f, 84.0f},
                                     {1022.0f, 114.6f, 84.0f},
                                     {1170.2f, 114.6f, 84.0f},
                                     {1317.9f, 114.6f, 84.0f},
                                     {1111.8f, 282.8f, 62.0f},
                                     {1488.1f, 696.6f, 65.0f}}};

constexpr Box prevKey{73.5f, 258.0f, 55.5f, 56.0f};
constexpr Box patternWindow{138.0f, 252.0f, 178.0f, 62.0f};
constexpr Box nextKey{327.8f, 258.0f, 51.0f, 56.0f};
constexpr Box duplicateKey{396.8f, 258.0f, 60.5f, 56.0f};
constexpr Box undoKey{1196.8f, 259.0f, 55.0f, 52.0f};
// Starts where undoKey ends, 1196.8 + 55.0 = 1251.8, so the two touch; moving one means moving the
// other.
constexpr Box menuKey{1251.8f, 259.0f, 19.9f, 52.0f};
constexpr Box clearKey{1283.0f, 259.0f, 79.8f, 52.0f};
constexpr Box copyKey{1378.6f, 259.0f, 74.4f, 52.0f};
constexpr Box pasteKey{1468.8f, 259.0f, 74.4f, 52.0f};
constexpr Box playKey{72.6f, 666.0f, 134.4f, 68.0f};
constexpr Box stopKey{221.9f, 666.0f, 119.9f, 68.0f};
constexpr Box randomKey{565.0f, 666.0f, 170.0f, 68.0f};
constexpr Box tempoWindow{764.0f, 666.0f, 178.0f, 62.0f};
constexpr Box midiBox{1428.0f, 65.0f, 122.0f, 97.0f};
constexpr Box stepGrid{61.0f, 333.0f, 1487.0f, 276.0f};

struct Group
{
    // Key i spans edges[i] to edges[i + 1], so count + 1 entries are real and the rest are zero
    // padding. In scaleGroup the third key runs from 931.5 to 998.5, and the final 0.0 must not be
    // read as an edge.
    std::array<float, 5> edges;
    int count;
    float y, height;
};

constexpr Group lengthGroup{{538.5f, 585.75f, 633.0f, 680.25f, 727.5f}, 4, 256.0f, 55.0f};
constexpr Group scaleGroup{{796.5f, 862.5f, 931.5f, 998.5f, 0.0f}, 3, 256.0f, 55.0f};
constexpr Group styleGroup{{968.0f, 1038.0f, 1108.0f, 1178.0f, 1248.0f}, 4, 670.0f, 52.0f};
constexpr Group syncGroup{{1296.0f, 1350.0f, 1404.0f, 0.0f, 0.0f}, 2, 670.0f, 52.0f};
constexpr Group dirtGroup{{450.0f, 500.0f, 550.0f, 0.0f, 0.0f}, 2, 670.0f, 52.0f};

// The spacing varies between about 84.7 and 87.5 units, so a column has to be looked up here, not
// computed from a fixed pitch.
constexpr std::array<float, 16> columnCentres{193.7f, 279.4f, 364.1f,  449.8f,  536.0f,  623.4f,  710.0f,  797.1f,
                                              884.6f, 972.0f, 1058.6f, 1146.1f, 1232.7f, 1319.7f, 1406.8f, 1493.8f};
constexpr float laneCaptionCentre = 108.9f;
constexpr float levelLampX = 377.0f, levelLampY = 697.0f, levelLampRadius = 9.5f;
} // namespace artwork::geometry
