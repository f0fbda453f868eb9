/*
 * A JUCE plugin that does next to nothing: it has a stereo output that it fills with silence,
 * accepts MIDI without reading it, and opens an editor painted in one flat colour.
 * createPluginFilter hands the processor to the JUCE wrapper, which then asks it for the editor.
 */
#include <juce_audio_utils/juce_audio_utils.h>

namespace
{
class FloorEditor final : public juce::AudioProcessorEditor
{
public:
    explicit FloorEditor (juce::AudioProcessor& owner) : juce::AudioProcessorEditor (owner)
    {
        // An opaque component promises to paint all of its area, since JUCE draws nothing behind
        // it. The fillAll in paint keeps that promise.
        setOpaque (true);
        setSize (1280, 640);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1b1a18)); }
};

class FloorProcessor final : public juce::AudioProcessor
{
public:
    FloorProcessor() : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo()))
    {
    }
    const juce::String getName() const override { return "BLORVA-1"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    // The buffer may arrive with old samples in it, so it has to be cleared to give silence.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
    juce::AudioProcessorEditor* createEditor() override { return new FloorEditor (*this); }
    bool hasEditor() const override { return true; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new FloorProcessor(); }
