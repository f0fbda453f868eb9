/*
 * Writes a WAV stream from front to back without seeking. The constructor writes the whole header
 * from the promised frame count, write() appends converted samples, and finish() pads the data and
 * compares the counts, so the sizes in the header hold only if exactly that many frames follow.
 * All steps share the flag ok: after one failed write the later ones are skipped and the result
 * stays false. The stream belongs to the caller and must outlive the writer.
 */
#include "WavFileWriter.h"

#include <type_traits>

namespace
{
// With the extensible tag in the format field, the real format moves into the sub-format GUID,
// whose first four bytes are subFormatPcm.
constexpr uint16_t formatPcm = 1, formatIeeeFloat = 3, formatExtensible = 0xfffe;
constexpr uint32_t subFormatPcm = 1;
// The rest of the PCM sub-format GUID: 0000-0010-8000-00aa00389b71.
constexpr unsigned char subFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};
// Each speaker is one bit of the channel mask: left 0x1 and right 0x2 make 0x3.
constexpr uint32_t speakerFrontCentre = 0x4, speakersFrontLeftRight = 0x3;

// Converts native float channels to interleaved little-endian samples, the byte order of WAV. The
// destination must have room for numFrames times the channel count; its pointer type is taken from
// the format's own data member, since it differs between formats.
template <typename DestinationFormat>
void interleave (const juce::AudioBuffer<float>& buffer, int numFrames, void* destination)
{
    using namespace juce;
    AudioData::interleaveSamples (
        AudioData::NonInterleavedSource<AudioData::Format<AudioData::Float32, AudioData::NativeEndian>>{
            buffer.getArrayOfReadPointers(), buffer.getNumChannels()},
        AudioData::InterleavedDest<AudioData::Format<DestinationFormat, AudioData::LittleEndian>>{
            static_cast<std::remove_pointer_t<decltype (DestinationFormat::data)>*> (destination),
            buffer.getNumChannels()},
        numFrames);
}
} // namespace

WavFileWriter::WavFileWriter (juce::OutputStream& outputStream, int sampleRate, int channelCount, int bitsPerSample,
                              int64_t frames) :
    output (outputStream),
    channels (channelCount), bits (bitsPerSample), totalFrames (frames)
{
    writeHeader (sampleRate);
}

void WavFileWriter::writeHeader (int sampleRate)
{
    enum class Layout
    {
        plainPcm,   // 16 bits: the 16-byte format chunk every reader knows
        extensible, // 24 bits: WAVE_FORMAT_EXTENSIBLE with channel mask and sub-format
        ieeeFloat   // 32-bit float: the format chunk with its extension size, and the fact chunk
    };
    // Any depth other than 16 or 24 takes the float layout, so 32 is the only other value that
    // fits; write() makes the same choice.
    const auto layout = bits == 16 ? Layout::plainPcm : bits == 24 ? Layout::extensible : Layout::ieeeFloat;
    // 18 is the plain 16 bytes plus a 2-byte extension size, and 40 is those 18 plus an extension
    // of 22.
    const uint32_t formatSize = layout == Layout::plainPcm ? 16 : layout == Layout::extensible ? 40 : 18;
    const uint32_t factSize = layout == Layout::ieeeFloat ? 8 + 4 : 0;
    const auto blockAlign = static_cast<uint16_t> (channels * bits / 8);
    // Widened before multiplying, so that long files do not overflow 32 bits.
    const uint64_t dataSize = static_cast<uint64_t> (totalFrames) * blockAlign;
    // The 4 is the "WAVE" tag and each 8 a chunk's id and size. The pad byte after odd data counts
    // here but not in the data chunk's own size. 100 mono frames of 16 bits give 200 data bytes
    // and 4 + 24 + 208 = 236.
    const uint64_t riffSize = 4 + (8 + formatSize) + factSize + (8 + dataSize + (dataSize & 1));
    const bool rf64 = riffSize > 0xffffffffull;
    // This value in a 32-bit size field tells the reader to take the size from the ds64 chunk.
    constexpr uint32_t sizeInDs64 = 0xffffffff;

    auto chunk = [this] (const char* id, uint32_t size)
    { ok = ok && output.write (id, 4) && output.writeInt (static_cast<int> (size)); };
    chunk (rf64 ? "RF64" : "RIFF", rf64 ? sizeInDs64 : static_cast<uint32_t> (riffSize));
    ok = ok && output.write ("WAVE", 4);
    if (rf64)
    {
        // 28 bytes: three 64-bit numbers and a 32-bit table length, which is 0 because no further
        // chunk needs a 64-bit size.
        chunk ("ds64", 28);
        ok = ok && output.writeInt64 (static_cast<juce::int64> (riffSize)) &&
             output.writeInt64 (static_cast<juce::int64> (dataSize)) && output.writeInt64 (totalFrames) &&
             output.writeInt (0);
    }

    const uint16_t formatTag = layout == Layout::plainPcm     ? formatPcm
                               : layout == Layout::extensible ? formatExtensible
                                                              : formatIeeeFloat;
    chunk ("fmt ", formatSize);
    ok = ok && output.writeShort (static_cast<short> (formatTag)) &&
         output.writeShort (static_cast<short> (channels)) && output.writeInt (sampleRate) &&
         output.writeInt (sampleRate * blockAlign) && output.writeShort (static_cast<short> (blockAlign)) &&
         output.writeShort (static_cast<short> (bits));
    // The 22 bytes that follow the extension size are 2 for the valid bits, 4 for the channel mask
    // and 16 for the GUID.
    if (layout == Layout::extensible)
        ok = ok && output.writeShort (22) && output.writeShort (static_cast<short> (bits)) &&
             output.writeInt (static_cast<int> (channels == 1 ? speakerFrontCentre : speakersFrontLeftRight)) &&
             output.writeInt (static_cast<int> (subFormatPcm)) && output.write (subFormatTail, sizeof (subFormatTail));
    if (layout == Layout::ieeeFloat)
    {
        // The extension is empty, but its size field is still written, which makes the chunk 18
        // bytes. The fact chunk then counts frames, not samples over all channels.
        ok = ok && output.writeShort (0);
        chunk ("fact", 4);
        ok = ok && output.writeInt (rf64 ? static_cast<int> (sizeInDs64) : static_cast<int> (totalFrames));
    }
    chunk ("data", rf64 ? sizeInDs64 : static_cast<uint32_t> (dataSize));
}

bool WavFileWriter::write (const juce::AudioBuffer<float>& buffer, int numFrames)
{
    jassert (buffer.getNumChannels() == channels);
    const auto bytes = static_cast<std::size_t> (numFrames) * static_cast<std::size_t> (channels * bits / 8);
    // The buffer only grows, so blocks of equal size reuse it; a shorter last block writes just
    // its own bytes.
    if (interleaved.size() < bytes)
        interleaved.resize (bytes);
    if (bits == 16)
        interleave<juce::AudioData::Int16> (buffer, numFrames, interleaved.data());
    else if (bits == 24)
        interleave<juce::AudioData::Int24> (buffer, numFrames, interleaved.data());
    else
        interleave<juce::AudioData::Float32> (buffer, numFrames, interleaved.data());
    ok = ok && output.write (interleaved.data(), bytes);
    framesWritten += numFrames;
    return ok;
}

bool WavFileWriter::finish()
{
    // Chunks start at even offsets, so odd data gets one zero byte: 101 mono frames of 24 bits are
    // 303 bytes. The header has already counted this byte from the promised length.
    const auto dataSize = static_cast<uint64_t> (framesWritten) * static_cast<uint64_t> (channels * bits / 8);
    if ((dataSize & 1) != 0)
        ok = ok && output.writeByte (0);
    output.flush();
    return ok && framesWritten == totalFrames;
}
