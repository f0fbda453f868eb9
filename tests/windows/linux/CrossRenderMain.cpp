/*
 * Gives each scenario its own newly loaded plug-in, writes one .wav per scenario, then one state
 * file at the end. The first failure ends the run, leaving the files already written in place.
 * Exit code 2 means wrong usage, 1 a folder, load or write that failed, and 0 that the whole set
 * is there.
 */
#include "CrossRender.h"

#include <iostream>

// Renders every cross-platform scenario through the Linux bundle into the folder given, with the
// state of the last one, for the Windows hosting test to compare with.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: blorva_cross_render OUTPUT-FOLDER\n";
        return 2;
    }
    // Must outlive each plug-in made below, because its destructor shuts JUCE down.
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    juce::MemoryBlock state;
    for (const auto& scenario : CrossRender::scenarios())
    {
        juce::String error;
        auto plugin = CrossRender::loadPlugin (juce::File (BLORVA_VST3_BUNDLE), error);
        if (plugin == nullptr)
        {
            std::cerr << error << "\n";
            return 1;
        }
        const auto audio = CrossRender::render (*plugin, scenario);
        const auto file = folder.getChildFile (juce::String (scenario.name) + ".wav");
        if (! CrossRender::writeWav (file, audio))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << scenario.name << ": peak " << audio.getMagnitude (0, audio.getNumSamples()) << "\n";
        // Refilled after each render, so the loop leaves the last scenario's state behind.
        state.reset();
        plugin->getStateInformation (state);
    }
    if (! folder.getChildFile (CrossRender::stateFileName).replaceWithData (state.getData(), state.getSize()))
        return 1;
    return 0;
}
