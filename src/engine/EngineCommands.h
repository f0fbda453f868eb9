#pragma once

#include <algorithm>
#include <cstdint>

namespace blorva
{
// What the panel asks of the audio thread. Each crosses as one atomic word, written on the message
// thread and taken by exchange at the next block; these are the only encoders and decoders of them.

enum class PreviewCommand : int
{
    none = 0,
    start = 1,
    stop = 2
};

constexpr int encodePreviewCommand (PreviewCommand command) noexcept { return static_cast<int> (command); }

// Unknown words are no command.
constexpr PreviewCommand decodePreviewCommand (int word) noexcept
{
    return word == 1 ? PreviewCommand::start : (word == 2 ? PreviewCommand::stop : PreviewCommand::none);
}

// A step sounded for 220 ms while nothing plays, when the user sets a step's note.
struct AuditionRequest
{
    bool requested = false;
    int note = 0; // MIDI note number
    bool accent = false;
};

// The word: bits 0..11 hold the note + 1, bit 12 the accent; 0 is no request.
constexpr int encodeAudition (const AuditionRequest& request) noexcept
{
    if (! request.requested)
        return 0;
    return (std::clamp (request.note, 0, 127) + 1) | (request.accent ? 1 << 12 : 0);
}

constexpr AuditionRequest decodeAudition (int word) noexcept
{
    if (word == 0)
        return {};
    return {true, (word & 4095) - 1, (word & (1 << 12)) != 0};
}
} // namespace blorva
