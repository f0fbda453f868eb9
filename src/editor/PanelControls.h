#pragma once

#include "editor/PanelGeometry.h"
#include "editor/PanelRegion.h"
#include "state/Language.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace blorva
{
class Blorva1Panel;
class PanelCommands;
struct PanelFrame;

// What the state-dependent tooltips look at.
struct TooltipContext
{
    bool clipboardFilled = false;
    bool tempoFollowsHost = false;
    int selectionStart = -1;
    int selectionEnd = -1;
};

// What the hit test needs besides the point.
struct HitContext
{
    std::function<int()> patternLength; // page keys exist only on patterns longer than 16 steps; asked only there
    int gridPage = 0;                   // step indices include the page's offset
};

// Where a control is found and drawn.
struct ControlArea
{
    enum class Shape
    {
        none,      // painted only, never hit
        rectangle, // hit in the rectangle grown by the hit tolerance
        keys,      // a row of keys, not grown: index = the key
        pageKeys,  // the two page keys, not grown, only on patterns longer than 16 steps
        stepLane   // one row of the step grid between two heights: index = the step under the column
    };

    Shape shape = Shape::none;
    DesignRect rect;              // rectangle; keys and stepLane: top and height (x from edges or columns)
    const float* edges = nullptr; // keys: edges[0] < ... < edges[keyCount]
    int keyCount = 0;

    static ControlArea painted() noexcept { return {}; }
    static ControlArea rectangle (const DesignRect& r) noexcept { return make (Shape::rectangle, r); }
    template <std::size_t EdgeCount>
    static ControlArea keys (const KeyRow<EdgeCount>& row) noexcept
    {
        auto area = make (Shape::keys, row.whole());
        area.edges = row.edges.data();
        area.keyCount = row.keyCount();
        return area;
    }
    static ControlArea pageKeys() noexcept { return make (Shape::pageKeys, {}); }
    static ControlArea stepLane (float top, float bottom) noexcept
    {
        return make (Shape::stepLane, {PanelGeometry::stepGrid.x, top, PanelGeometry::stepGrid.width, bottom - top});
    }
    static ControlArea make (Shape shape, const DesignRect& r) noexcept
    {
        ControlArea area;
        area.shape = shape;
        area.rect = r;
        return area;
    }

    // The index hit at the point (-1 for a control without one), or nothing.
    std::optional<int> indexAt (juce::Point<float> point, const HitContext& context) const noexcept;
    // The painted rectangle of a hit: for a key its own share, for a step its column.
    juce::Rectangle<float> bounds (int index) const noexcept;
};

// One control of the panel: a row of the table that the hit test, the press flash, the mouse cursor, the
// tooltips, the mouse actions, the painting and the repaint signature all read. A new control is one row.
struct PanelControl
{
    using Command = void (PanelCommands::*)();
    using KeyCommand = void (PanelCommands::*) (int key);
    using Tooltip = juce::String (*) (int index, const TooltipContext& context);
    using Press = void (*) (Blorva1Panel& panel, PanelHit hit, juce::ModifierKeys mods);
    using Wheel = void (*) (Blorva1Panel& panel, PanelHit hit, int direction);
    using DoubleClick = void (*) (Blorva1Panel& panel);
    using Paint = void (*) (const Blorva1Panel& panel, const PanelFrame& frame, juce::Graphics& g);
    using Sign = void (*) (const Blorva1Panel& panel, const PanelFrame& frame, juce::String& signature);

    const char* name = "";                  // what it is, for a reader
    PanelRegion region = PanelRegion::none; // none: painted only
    ControlArea area;
    bool pressFlashes = false; // a key that darkens for a moment when pressed
    juce::MouseCursor::StandardCursorType cursor = juce::MouseCursor::PointingHandCursor;
    TextKey tooltip = TextKey::count; // a fixed text, or
    Tooltip tooltipFor = nullptr;     // a text that follows the panel's state
    // the left button runs a command, or a command given the hit's index, or an action of its own
    Command command = nullptr;
    KeyCommand keyCommand = nullptr;
    Press press = nullptr;
    Press rightPress = nullptr; // right button; without one a right press does nothing
    Wheel wheel = nullptr;
    DoubleClick doubleClick = nullptr;
    Paint paint = nullptr; // what the control shows over the panel photograph
    Sign sign = nullptr;   // what of the state it paints: a change repaints the whole panel
    DesignRect drawn;      // where its painting reaches; empty: anywhere, painted on every repaint

    juce::Rectangle<int> drawnArea() const noexcept { return drawn.toFloat().getSmallestIntegerContainer(); }

    juce::String tooltipText (int index, const TooltipContext& context) const;
    void pressWith (Blorva1Panel& panel, PanelHit hit, juce::ModifierKeys mods) const; // the left button's action
};

// The table, in the order of the hit test (the first row that takes a point wins) and of painting.
const std::vector<PanelControl>& panelControls();
// The row of a region; null for none.
const PanelControl* controlOf (PanelRegion region);

// The first control under a design-space point and its index; region none, index -1 when nothing is hit.
PanelHit hitControls (juce::Point<float> point, const HitContext& context);

// The tooltip of a hit, in the current language; the index is the key or step index (steps include the page offset).
juce::String regionTooltip (PanelRegion region, int index, const TooltipContext& context);
} // namespace blorva
