#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

// Writes a WAV file of a length known in advance, so the header is written once, before the samples,
// in the form readers expect of each kind: 16-bit PCM with the plain format chunk, 24-bit PCM with the
// extensible one (channel mask and sub-format), 32-bit float with the format chunk's extension size and
// the fact chunk that every format but PCM carries; RF64 past 4 GB.
class WavFileWriter final
{
public:
    WavFileWriter (juce::OutputStream& output, int sampleRate, int channels, int bits, int64_t totalFrames);

    // False once anything failed to write.
    bool write (const juce::AudioBuffer<float>& buffer, int numFrames);
    // Pads the data to an even length; false unless exactly the promised frames were written.
    bool finish();

private:
    juce::OutputStream& output;
    const int channels, bits;
    const int64_t totalFrames;
    int64_t framesWritten = 0;
    bool ok = true;
    std::vector<char> interleaved;

    void writeHeader (int sampleRate);
};
