#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The plug-in's editor opened on the desktop by the host, and what the host hears meanwhile.

inline void letMessagesRun (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// The loudest sample of the left channel over the given time at 44.1 kHz, with no MIDI and no play head.
inline float renderPeak (juce::AudioPluginInstance& plugin, double seconds)
{
    float peak = 0.0f;
    juce::MidiBuffer noMidi;
    juce::AudioBuffer<float> block (2, 512);
    for (int done = 0; done < (int)(seconds * 44100.0); done += block.getNumSamples())
    {
        block.clear();
        plugin.processBlock (block, noMidi);
        peak = juce::jmax (peak, block.getMagnitude (0, block.getNumSamples()));
    }
    return peak;
}

struct OpenEditor
{
    explicit OpenEditor (juce::AudioPluginInstance& plugin) : editor (plugin.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
        letMessagesRun (1500);
    }
    ~OpenEditor()
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

// The panel's play button in its 1600-wide design space: (72.6, 666, 134.4, 68).
constexpr float playButtonX = 72.6f, playButtonY = 666.0f, playButtonWidth = 134.4f, playButtonHeight = 68.0f;

// The button's centre in an editor of the given width.
inline juce::Point<int> playButtonCentre (int editorWidth)
{
    const float scale = (float)editorWidth / 1600.0f;
    return {juce::roundToInt ((playButtonX + playButtonWidth / 2) * scale),
            juce::roundToInt ((playButtonY + playButtonHeight / 2) * scale)};
}
