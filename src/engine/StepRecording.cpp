/*
 * Turns raw MIDI messages into keys, queues them between threads and writes them into a pattern.
 * recordedKeyOf() classifies a message, post() and take() pass the key through a ring of atomic
 * words, and StepRecorder::apply() fills the steps. The recorder's state carries over from key to
 * key, so the order of presses and releases decides where slides and ties fall.
 */
#include "engine/StepRecording.h"

namespace blorva
{
namespace
{
// kind in bits 14..15, velocity in 7..13, note in 0..6; never 0
constexpr std::uint32_t encode (const RecordedKey& key) noexcept
{
    // A note-on of note 60 at velocity 100 becomes 16384 + 12800 + 60 = 29244.
    return (static_cast<std::uint32_t> (key.kind) << 14) | (static_cast<std::uint32_t> (key.velocity & 0x7f) << 7) |
           static_cast<std::uint32_t> (key.note & 0x7f);
}

constexpr RecordedKey decode (std::uint32_t word) noexcept
{
    return {static_cast<RecordedKey::Kind> ((word >> 14) & 3), static_cast<int> (word & 0x7f),
            static_cast<int> ((word >> 7) & 0x7f)};
}

constexpr int sustainController = 64;
} // namespace

bool RecordedKeys::post (const RecordedKey& key) noexcept
{
    const auto at = written.load (std::memory_order_relaxed);
    // Both counters run on without being reset. Their unsigned difference is the fill count even
    // after one wraps, and 256 divides the counter's range, so the slot index stays continuous
    // there too. The acquire pairs with the release in take(): a slot is reused only after its
    // word was read.
    if (at - read.load (std::memory_order_acquire) >= capacity)
        return false;
    words[at % capacity].store (encode (key), std::memory_order_relaxed);
    // Stored after the word, with release, so a reader that sees the new count also sees the key.
    written.store (at + 1, std::memory_order_release);
    return true;
}

std::optional<RecordedKey> RecordedKeys::take() noexcept
{
    const auto at = read.load (std::memory_order_relaxed);
    if (at == written.load (std::memory_order_acquire))
        return std::nullopt;
    const auto word = words[at % capacity].load (std::memory_order_relaxed);
    read.store (at + 1, std::memory_order_release);
    return decode (word);
}

void RecordedKeys::discard() noexcept
{
    while (take())
    {
    }
}

std::optional<RecordedKey> recordedKeyOf (const std::uint8_t* data, int numBytes, bool& pedalDown) noexcept
{
    if (numBytes < 3)
        return std::nullopt;
    const int status = data[0] & 0xf0, first = data[1] & 0x7f, second = data[2] & 0x7f;
    if (status == 0x90 && second > 0)
        return RecordedKey{RecordedKey::Kind::noteOn, first, second};
    // A note-on with velocity 0 gets here and counts as a release, as MIDI defines it.
    if (status == 0x80 || status == 0x90)
        return RecordedKey{RecordedKey::Kind::noteOff, first, 0};
    if (status == 0xb0 && first == sustainController)
    {
        const bool wasDown = pedalDown;
        pedalDown = second >= 64;
        // Only the crossing to 64 or above yields a key: the values 30, 70, 90, 20 give one pedal
        // press, at 70.
        if (pedalDown && ! wasDown)
            return RecordedKey{RecordedKey::Kind::pedal, 0, 0};
    }
    return std::nullopt;
}

bool StepRecorder::apply (Pattern& pattern, const RecordedKey& key, int accentThreshold) noexcept
{
    switch (key.kind)
    {
        case RecordedKey::Kind::noteOn:
            return note (pattern, key.note, key.velocity, accentThreshold);
        case RecordedKey::Kind::noteOff:
            release (key.note);
            return false;
        case RecordedKey::Kind::pedal:
            return heldKey >= 0 ? tie (pattern) : rest (pattern);
    }
    return false;
}

bool StepRecorder::note (Pattern& pattern, int key, int velocity, int accentThreshold) noexcept
{
    if (finished (pattern))
        return false;
    auto& filled = pattern.steps[static_cast<std::size_t> (step)];
    filled.note = clampStepNote (key);
    filled.rest = false;
    filled.accent = isAccentVelocity (velocity, accentThreshold);
    filled.slide = false;
    // noteBefore is set only once a step has been filled, so step - 1 exists here.
    if (heldKey >= 0 && noteBefore)
        pattern.steps[static_cast<std::size_t> (step - 1)].slide = true;
    // The key as it came, not the clamped step note, so that release() recognises its note-off.
    heldKey = key;
    noteBefore = true;
    ++step;
    return true;
}

void StepRecorder::release (int key) noexcept
{
    // When a second key is pressed before the first is let go, heldKey is already the second, and
    // the first one's note-off changes nothing.
    if (key == heldKey)
        heldKey = -1;
}

bool StepRecorder::rest (Pattern& pattern) noexcept
{
    if (finished (pattern))
        return false;
    auto& filled = pattern.steps[static_cast<std::size_t> (step)];
    filled.rest = true;
    filled.accent = false;
    filled.slide = false;
    heldKey = -1;
    noteBefore = false;
    ++step;
    return true;
}

bool StepRecorder::tie (Pattern& pattern) noexcept
{
    if (finished (pattern))
        return false;
    if (! noteBefore)
        return rest (pattern);
    auto& before = pattern.steps[static_cast<std::size_t> (step - 1)];
    auto& filled = pattern.steps[static_cast<std::size_t> (step)];
    before.slide = true;
    filled.note = before.note;
    filled.rest = false;
    filled.accent = before.accent; // one held note: the accent it began with
    filled.slide = false;
    // heldKey and noteBefore stay as they are, so further pedal presses keep extending the same
    // note.
    ++step;
    return true;
}
} // namespace blorva
