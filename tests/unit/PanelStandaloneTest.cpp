#include "PanelTestSupport.h"

#include "editor/PanelFrame.h"

using namespace blorva;

namespace
{
// The processor the Standalone app creates: the framework's wrapper marks it as having no host.
struct AsStandalone
{
    AsStandalone() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone); }
};

// Bases are built first: the panel fixture's processor is made as the Standalone's.
struct StandalonePanel : AsStandalone, PanelFixture
{
    StandalonePanel() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }

    void renderABlock()
    {
        processor.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }
};

// With no working audio device the Standalone renders nothing: the preview cannot start, and a PLAY that
// does nothing at all reads as a broken instrument.
TEST_F (StandalonePanel, WithoutAudioPlayAndSpaceSaySoAndEditingGoesOn)
{
    ASSERT_FALSE (processor.hasHost());
    useLine ("C2 C2 C2 C2 C2 C2 C2 C2");
    processor.takePreviewCommand();

    click (centreOf (PanelGeometry::playButton));
    EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::none);
    EXPECT_EQ (panel.status.text, "NO AUDIO DEVICE");
    panel.status.clear();
    EXPECT_TRUE (key (juce::KeyPress::spaceKey));
    EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::none);
    EXPECT_EQ (panel.status.text, "NO AUDIO DEVICE");

    panel.grid.cursorStep = 3;
    EXPECT_TRUE (key ('a'));
    EXPECT_TRUE (stepOf (3).accent);
    click (gateOf (5));
    EXPECT_EQ (undoName(), "Gate");

    renderABlock(); // a device came up
    click (centreOf (PanelGeometry::playButton));
    EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::start);

    processor.takePreviewCommand();
    juce::Thread::sleep (600); // and went quiet again
    EXPECT_TRUE (key (juce::KeyPress::spaceKey));
    EXPECT_EQ (processor.takePreviewCommand(), PreviewCommand::none);
    EXPECT_EQ (panel.status.text, "NO AUDIO DEVICE");
}
} // namespace

namespace
{
// With no host there is no DAW tempo to follow: the Standalone's tempo is its own, whatever the "sync"
// parameter says (it starts on DAW, the plug-in's default, and comes back so from saved states).
TEST_F (StandalonePanel, TheTempoIsItsOwnWithoutAHost)
{
    processor.setParameterValue ("sync", 1.0f);
    processor.setParameterValue ("bpm", 120.0f);

    const auto frame = readPanelFrame (processor);
    EXPECT_FALSE (frame.tempoFollowsHost);
    EXPECT_STREQ (tempoSourceText (frame), "TEMPO: INTERNAL");
    EXPECT_EQ (panel.tooltipAt (centreOf (PanelGeometry::tempoDisplay)),
               "Tempo: sleep omhoog/omlaag (Shift = fijn), scrollwiel, of dubbelklik om te typen");

    dragBy (centreOf (PanelGeometry::tempoDisplay), {0.0f, -30.0f});
    EXPECT_FLOAT_EQ (processor.getParameterValue ("bpm"), 130.0f);
    EXPECT_NE (panel.status.text, "TEMPO FOLLOWS DAW");
    wheel (centreOf (PanelGeometry::tempoDisplay), 1.0f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("bpm"), 131.0f);
    panel.mouseDoubleClick (SyntheticInput::mouseAt (panel, centreOf (PanelGeometry::tempoDisplay)));
    EXPECT_EQ (panel.textEntry.mode, InlineTextEntry::Mode::tempo);
    panel.commands.cancelInlineEdit();

    // DAW has nothing to follow; INT is taken
    click (keyOf (PanelGeometry::syncButtons, 1));
    EXPECT_EQ (panel.status.text, "NO DAW TO FOLLOW");
    EXPECT_FLOAT_EQ (processor.getParameterValue ("sync"), 1.0f);
    click (keyOf (PanelGeometry::syncButtons, 0));
    EXPECT_FLOAT_EQ (processor.getParameterValue ("sync"), 0.0f);
}

// The tempo keys and display show the tempo source there is: INT lit and TEMPO: INTERNAL, as a plug-in on
// its own tempo shows them.
TEST_F (StandalonePanel, TheTempoKeysAndDisplayShowTheOwnTempo)
{
    BLORVA1AudioProcessor plugin;
    Blorva1Panel pluginPanel (plugin);
    plugin.setParameterValue ("sync", 0.0f);
    processor.setParameterValue ("sync", 1.0f);

    auto render = [] (Blorva1Panel& p)
    {
        p.setBounds (0, 0, 1600, 800);
        return p.createComponentSnapshot (p.getLocalBounds(), true, 1.0f);
    };
    const auto standalone = render (panel);
    const auto ownTempo = render (pluginPanel);
    for (const auto& area : {PanelGeometry::syncButtons.whole(), PanelGeometry::tempoDisplay})
    {
        const auto pixels = area.toFloat().getSmallestIntegerContainer();
        for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
            for (int x = pixels.getX(); x < pixels.getRight(); ++x)
                ASSERT_EQ (standalone.getPixelAt (x, y), ownTempo.getPixelAt (x, y)) << x << ", " << y;
    }
}
} // namespace
