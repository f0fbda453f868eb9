#include "editor/EditorSnapshot.h"

#include "editor/Blorva1Panel.h"
#include "editor/PanelLanguage.h"
#include "editor/PluginEditor.h"
#include "editor/SettingsMenu.h"
#include "processor/PluginProcessor.h"

namespace blorva
{
namespace
{
struct MenuRow
{
    const juce::PopupMenu::Item* item;
    int height;
};

// A menu's items with their heights, as its window lays them out, and the width of the widest.
std::vector<MenuRow> layOutMenu (juce::LookAndFeel& look, const juce::PopupMenu& menu, int& width)
{
    std::vector<MenuRow> rows;
    width = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();
        int w = 0, h = 0;
        if (item.customComponent != nullptr)
            item.customComponent->getIdealSize (w, h);
        else
            look.getIdealPopupMenuItemSize (item.text, item.isSeparator, -1, w, h);
        rows.push_back ({&item, h});
        width = juce::jmax (width, w);
    }
    return rows;
}

juce::Rectangle<int> menuBounds (juce::LookAndFeel& look, const juce::PopupMenu& menu)
{
    int width = 0, height = 0;
    for (const auto& row : layOutMenu (look, menu, width))
        height += row.height;
    const auto border = look.getPopupMenuBorderSize();
    return {width + 2 * border, height + 2 * border};
}

// A menu as its window draws it, with the look's background and items.
void drawMenu (juce::Graphics& g, juce::LookAndFeel& look, const juce::PopupMenu& menu, juce::Point<int> at,
               const juce::String& highlighted)
{
    int width = 0;
    const auto rows = layOutMenu (look, menu, width);
    const auto area = menuBounds (look, menu).withPosition (at);
    juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (area.getPosition());
    g.reduceClipRegion (area.withZeroOrigin()); // the look fills all it may
    look.drawPopupMenuBackground (g, area.getWidth(), area.getHeight());
    const auto border = look.getPopupMenuBorderSize();
    int y = border;
    for (const auto& row : rows)
    {
        const juce::Rectangle<int> itemArea (border, y, width, row.height);
        const auto& item = *row.item;
        if (item.isSectionHeader)
            look.drawPopupMenuSectionHeader (g, itemArea, item.text);
        else if (item.customComponent != nullptr)
        {
            item.customComponent->setBounds (itemArea);
            juce::Graphics::ScopedSaveState inItem (g);
            g.setOrigin (itemArea.getPosition());
            g.reduceClipRegion (itemArea.withZeroOrigin());
            item.customComponent->paintEntireComponent (g, true);
        }
        else
            look.drawPopupMenuItem (g, itemArea, item.isSeparator, item.isEnabled, item.text == highlighted,
                                    item.isTicked, item.subMenu != nullptr, item.text, item.shortcutKeyDescription,
                                    item.image.get(), item.colour != juce::Colour() ? &item.colour : nullptr);
        y += row.height;
    }
}

// Under its button as far as the picture allows, and the MIDI submenu beside it where the picture is tall
// enough, both kept inside the picture as the framework keeps a menu on its screen.
void drawOpenSettingsMenu (juce::Graphics& g, Blorva1Panel& panel, juce::Rectangle<int> picture, float scale)
{
    const auto menu = buildSettingsMenu (panel.processor, false);
    const auto midi = tr (TextKey::menuMidi);
    const juce::PopupMenu* submenu = nullptr;
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        if (it.getItem().subMenu != nullptr && it.getItem().text == midi)
            submenu = it.getItem().subMenu.get();
    const auto root = menuBounds (panel.look, menu);
    auto side = submenu != nullptr ? menuBounds (panel.look, *submenu) : juce::Rectangle<int>();
    if (side.getHeight() > picture.getHeight())
        side = {};
    const auto button = PanelGeometry::menuButton;
    const int x =
        juce::jmin (juce::roundToInt (button.x * scale), picture.getWidth() - root.getWidth() - side.getWidth());
    const auto y = [&picture, &button, scale] (int height)
    { return juce::jmax (0, juce::jmin (juce::roundToInt (button.bottom() * scale), picture.getHeight() - height)); };
    drawMenu (g, panel.look, menu, {juce::jmax (0, x), y (root.getHeight())}, midi);
    if (! side.isEmpty())
        drawMenu (g, panel.look, *submenu, {juce::jmax (0, x) + root.getWidth(), y (side.getHeight())}, {});
}
} // namespace

juce::Image renderEditorSnapshot (BLORVA1AudioProcessor& processor, int width, const SnapshotView& view)
{
    const auto savedWidth = processor.getSetting (SettingId::uiWidth);
    const auto savedLanguage = currentLanguage();
    processor.setSetting (SettingId::uiWidth, width);
    juce::Image image;
    {
        BLORVA1AudioProcessorEditor editor (processor);
        PanelLanguage::apply (view.language);
        // one tick of the refresh, as an open window has had: the playing step's LED is lit; the glass keeps
        // its resting flicker, so the same state draws the same picture
        auto& panel = editor.getPanel();
        const auto flicker = panel.animation.lcdFlicker;
        panel.refresh();
        panel.animation.lcdFlicker = flicker;
        image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        if (view.settingsMenuOpen)
        {
            juce::Graphics g (image);
            drawOpenSettingsMenu (g, panel, image.getBounds(), (float)editor.getWidth() / PanelGeometry::designWidth);
        }
    }
    PanelLanguage::apply (savedLanguage);
    processor.setSetting (SettingId::uiWidth, savedWidth);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    if (! image.isValid())
        return false;
    file.deleteFile();
    juce::FileOutputStream stream (file);
    if (! stream.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream (image, stream) && stream.getStatus().wasOk();
}
} // namespace blorva
