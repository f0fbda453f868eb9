#include "PanelTestSupport.h"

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
    processor.previewCommand = 0;

    click (centreOf (PanelGeometry::playButton));
    EXPECT_EQ (processor.previewCommand.load(), 0);
    EXPECT_EQ (panel.status.text, "NO AUDIO DEVICE");
    panel.status.clear();
    EXPECT_TRUE (key (juce::KeyPress::spaceKey));
    EXPECT_EQ (processor.previewCommand.load(), 0);
    EXPECT_EQ (panel.status.text, "NO AUDIO DEVICE");

    panel.grid.cursorStep = 3;
    EXPECT_TRUE (key ('a'));
    EXPECT_TRUE (stepOf (3).accent);
    click (gateOf (5));
    EXPECT_EQ (undoName(), "Gate");

    renderABlock(); // a device came up
    click (centreOf (PanelGeometry::playButton));
    EXPECT_EQ (processor.previewCommand.load(), 1);

    processor.previewCommand = 0;
    juce::Thread::sleep (600); // and went quiet again
    EXPECT_TRUE (key (juce::KeyPress::spaceKey));
    EXPECT_EQ (processor.previewCommand.load(), 0);
    EXPECT_EQ (panel.status.text, "NO AUDIO DEVICE");
}
} // namespace
