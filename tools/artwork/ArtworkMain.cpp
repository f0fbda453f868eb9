// Writes the panel pictures into the folder given as the only argument (default: assets).
#include "KeyPictures.h"
#include "KnobPicture.h"
#include "PanelBackground.h"

#include <iostream>

namespace
{
bool writeImage (const juce::Image& image, juce::ImageFileFormat& format, const juce::File& file)
{
    // FileOutputStream appends to an existing file, so the old picture has to be deleted first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    auto written = stream.openedOk() && format.writeImageToStream (image, stream);
    std::cout << (written ? "wrote " : "FAILED ") << file.getFullPathName() << "\n";
    return written;
}
} // namespace

int main (int argc, char* argv[])
{
    // Lives until main returns, so JUCE stays initialised while the pictures are drawn and
    // written.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // getChildFile also accepts an absolute path, so the argument need not lie below the working
    // directory.
    auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "assets");
    folder.createDirectory();

    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (0.86f);
    auto ok = writeImage (artwork::makePanelBackground (2.0f), jpeg, folder.getChildFile ("background.jpg"));
    // The call stands left of && so that it runs even after an earlier failure: every picture is
    // tried, and one failure is enough for exit code 1. Keys and knob are PNG because JPEG would
    // lose their transparency.
    ok = writeImage (artwork::makeKnobPicture (320), png, folder.getChildFile ("knob.png")) && ok;
    ok = writeImage (artwork::makeLitKeyPicture (142, 122, true), png, folder.getChildFile ("lit_end_key.png")) && ok;
    ok = writeImage (artwork::makeLitKeyPicture (153, 122, false), png, folder.getChildFile ("lit_middle_key.png")) &&
         ok;
    return ok ? 0 : 1;
}
