#pragma once

#include "patterns/Pattern.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace blorva
{
// Step recording: keys from the MIDI input fill a pattern one step at a time. The audio thread only hands
// the keys on (RecordedKeys); the message thread, which owns the bank and its undo history, writes them
// into the pattern (StepRecorder).

// A key the audio thread heard while recording. The pedal is the sustain controller going down.
struct RecordedKey
{
    enum class Kind : std::uint8_t
    {
        noteOn = 1,
        noteOff = 2,
        pedal = 3
    };
    Kind kind = Kind::noteOn;
    int note = 0;     // 0..127
    int velocity = 0; // 1..127 for a note-on
};

// Keys in the order they came, from the audio thread to the message thread: one writer, one reader, no
// lock. A full queue drops the newest key; the message thread empties it every refresh, long before 256
// keys could come.
class RecordedKeys final
{
public:
    static constexpr std::uint32_t capacity = 256;

    bool post (const RecordedKey& key) noexcept; // audio thread; false when full
    std::optional<RecordedKey> take() noexcept;  // message thread
    void discard() noexcept;                     // message thread: forgets what waits

private:
    std::array<std::atomic<std::uint32_t>, capacity> words{};
    std::atomic<std::uint32_t> written{0};
    std::atomic<std::uint32_t> read{0};
};

// The key a raw MIDI message is for recording (note-on, note-off, the sustain pedal pressed), or nothing.
// Pedal state is the caller's: pedalDown is updated by every sustain message.
std::optional<RecordedKey> recordedKeyOf (const std::uint8_t* data, int numBytes, bool& pedalDown) noexcept;

// One take into one pattern, from its step 1 on. A note fills the step (accent at or above the threshold,
// no slide) and moves on; a note that comes while the key of the step before is still held slides that
// step into it. A rest fills the step with a rest. A tie holds the note before on through the step (a
// slide into the same note), and is a rest when the step before is no note of this take. The pedal is a
// tie while the key of the step before is held, a rest otherwise. Each step keeps its gate length.
struct StepRecorder
{
    int step = 0;            // the step the next entry fills; the take is over once it reaches the length
    int heldKey = -1;        // the key that filled the step before, while it is held
    bool noteBefore = false; // the step before is a note of this take

    bool finished (const Pattern& pattern) const noexcept { return step >= pattern.length; }

    // Each returns true when it changed the pattern (nothing changes once the take is over).
    bool apply (Pattern& pattern, const RecordedKey& key, int accentThreshold) noexcept;
    bool note (Pattern& pattern, int key, int velocity, int accentThreshold) noexcept;
    void release (int key) noexcept;
    bool rest (Pattern& pattern) noexcept;
    bool tie (Pattern& pattern) noexcept;
};
} // namespace blorva
