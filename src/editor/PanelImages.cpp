#include "editor/PanelImages.h"

#include "editor/StandInArtwork.h"

#include <BinaryData.h>

namespace blorva
{
namespace
{
// Hash codes under which the drawn stand-ins are kept in the image cache.
constexpr juce::int64 standInBackgroundHash = 0x426c7276'61000001;
constexpr juce::int64 standInKnobHash = 0x426c7276'61000002;
constexpr juce::int64 standInEndKeyHash = 0x426c7276'61000003;
constexpr juce::int64 standInMiddleKeyHash = 0x426c7276'61000004;

template <typename Draw>
juce::Image cachedStandIn (juce::int64 hash, Draw&& draw)
{
    auto image = juce::ImageCache::getFromHashCode (hash);
    if (! image.isValid())
    {
        image = draw();
        juce::ImageCache::addImageToCache (image, hash);
    }
    return image;
}

// An embedded picture when the build has one of the names; otherwise the drawn stand-in.
template <typename Draw>
juce::Image embeddedOrStandIn (std::initializer_list<const char*> fileNames, juce::int64 hash, Draw&& draw)
{
    for (const auto* name : fileNames)
        if (auto image = PanelImages::embedded (name); image.isValid())
            return image;
    // an asset that is missing from the build falls back; one that is there but broken stays null
    for (const auto* name : fileNames)
        for (int i = 0; i < BlorvaAssets::namedResourceListSize; ++i)
            if (juce::String (BlorvaAssets::originalFilenames[i]) == name)
                return {};
    return cachedStandIn (hash, std::forward<Draw> (draw));
}
} // namespace

namespace PanelImages
{
juce::Image embedded (const char* fileName)
{
    for (int i = 0; i < BlorvaAssets::namedResourceListSize; ++i)
    {
        if (juce::String (BlorvaAssets::originalFilenames[i]) != fileName)
            continue;
        int size = 0;
        if (const auto* data = BlorvaAssets::getNamedResource (BlorvaAssets::namedResourceList[i], size))
            return juce::ImageCache::getFromMemory (data, size);
    }
    return {};
}

juce::Image background()
{
    return embeddedOrStandIn ({"background.jpg", "background.png"}, standInBackgroundHash,
                              [] { return StandInArtwork::drawBackground (1600, 800); });
}

juce::Image knob()
{
    return embeddedOrStandIn ({"knob.png"}, standInKnobHash, [] { return StandInArtwork::drawKnob (320); });
}

juce::Image litEndKey()
{
    return embeddedOrStandIn ({"lit_end_key.png"}, standInEndKeyHash,
                              [] { return StandInArtwork::drawLitKey (142, 122, true); });
}

juce::Image litMiddleKey()
{
    return embeddedOrStandIn ({"lit_middle_key.png"}, standInMiddleKeyHash,
                              [] { return StandInArtwork::drawLitKey (153, 122, false); });
}
} // namespace PanelImages
} // namespace blorva
