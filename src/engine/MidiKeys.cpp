/*
 * Turns raw MIDI bytes into changes of one EngineState, which each handler edits in place.
 * applyMidiMessage splits a message by status and passes notes to the note handlers, which keep
 * the stack of held keys, oldest first, and start, glide or release the voice. While the sequencer
 * runs, a new key stays off the stack, yet a released key is still taken from it.
 * programChangeSlot stands apart: it changes no state and leaves the selected slot to its caller.
 */
#include "engine/MidiKeys.h"

#include "voice/VoiceControl.h"

namespace blorva
{
namespace
{
// Keys transpose the sequencer while it plays, the preview or along the host, and play the voice otherwise.
bool sequencerRuns (const EngineState& engine) noexcept { return engine.previewPlaying || engine.followingHost; }

int& stackEntry (MidiKeyState& keys, int index) noexcept { return keys.noteStack[static_cast<std::size_t> (index)]; }

// The stack must hold at least one note: a count of 0 would read index -1, so callers test the
// count first.
int topOfStack (MidiKeyState& keys) noexcept { return stackEntry (keys, keys.noteStackCount - 1); }

void removeEntry (MidiKeyState& keys, int index) noexcept
{
    // Later entries move down one place, which keeps the order of pressing: removing index 1 from
    // 60, 64, 67 leaves 60, 67.
    for (int i = index; i + 1 < keys.noteStackCount; ++i)
        stackEntry (keys, i) = stackEntry (keys, i + 1);
    --keys.noteStackCount;
}
} // namespace

MidiKeySettings MidiKeySettings::from (const Settings& settings) noexcept
{
    return {settings[SettingId::accentThr], settings[SettingId::keyMode],
            static_cast<float> (settings[SettingId::bendRange]), settings.isOn (SettingId::cc)};
}

float pitchBendSemitones (int lsb, int msb, float bendRange) noexcept
{
    // The two 7-bit halves form one 14-bit number with its centre at 8192. Bytes 0 and 96 give
    // 12288 - 8192 = 4096, half of the range, so +1 semitone when bendRange is 2.
    return static_cast<float> ((msb * 128 + lsb) - 8192) * (1.0f / 8192.0f) * bendRange;
}

void handleNoteOn (EngineState& engine, int note, int velocity, const MidiKeySettings& settings) noexcept
{
    if (sequencerRuns (engine))
    {
        // Key 63 gives a transpose of +3 and key 60 gives 0. The return below applies in every key
        // mode, so the voice and the stack stay untouched.
        if (settings.keyMode == 0)
            engine.sequencer.transpose = note - 60;
        return;
    }

    auto& keys = engine.keys;
    const bool accented = isAccentVelocity (velocity, settings.accentThreshold);
    engine.auditionCountdown = 0;
    keys.lastAccent = accented;

    // A glide needs another key on top of the stack and an open gate; the same key again restarts
    // the note. This test has to run before the push below, which makes the new note the top.
    if (keys.noteStackCount > 0 && engine.voice.gate && topOfStack (keys) != note)
        glideToNote (engine.voice, note, accented);
    else
        startNote (engine.voice, note, accented);

    // A full stack gives up its oldest note, so the newest one fits and the index stays in range.
    if (keys.noteStackCount == noteStackSize)
        removeEntry (keys, 0);
    stackEntry (keys, keys.noteStackCount++) = note;
    keys.keyHeld = true;
}

void handleNoteOff (EngineState& engine, int note) noexcept
{
    auto& keys = engine.keys;
    // Read before the removal, since afterwards the top is already another note.
    const bool wasTop = keys.noteStackCount > 0 && topOfStack (keys) == note;
    for (int i = 0; i < keys.noteStackCount; ++i)
    {
        // Only the oldest match goes. A key stacked twice needs two note-offs to disappear.
        if (stackEntry (keys, i) == note)
        {
            removeEntry (keys, i);
            break;
        }
    }

    // The removal above happens even during playback, so the stack forgets a key let go meanwhile,
    // while the voice is left to the sequencer.
    if (sequencerRuns (engine) || ! keys.keyHeld)
        return;

    if (keys.noteStackCount == 0)
    {
        releaseNote (engine.voice);
        keys.keyHeld = false;
    }
    else if (wasTop && topOfStack (keys) != note)
    {
        // With 60 and then 64 held, letting go of 64 glides back to 60, while letting go of 60
        // changes nothing audible. The accent is that of the last key pressed, because the stack
        // stores no accents.
        glideToNote (engine.voice, topOfStack (keys), keys.lastAccent);
    }
}

void handleAllNotesOff (EngineState& engine) noexcept
{
    engine.keys.noteStackCount = 0;
    engine.keys.keyHeld = false;
    releaseNote (engine.voice);
}

std::optional<int> programChangeSlot (const uint8_t* data, int numBytes) noexcept
{
    if (numBytes < 2 || (data[0] & 0xf0) != 0xc0)
        return std::nullopt;
    return clampPatternIndex (data[1] & 0x7f);
}

void applyMidiMessage (EngineState& engine, const uint8_t* data, int numBytes, const MidiKeySettings& settings,
                       ControllerMoves& controllers) noexcept
{
    if (numBytes < 1)
        return;
    const int status = data[0] & 0xf0;
    const int first = numBytes > 1 ? data[1] & 0x7f : 0;
    const int second = numBytes > 2 ? data[2] & 0x7f : 0;

    switch (status)
    {
        case 0x90:
            // A note-on with velocity 0 counts as a note-off, as MIDI defines it. A message cut
            // short before its velocity byte reads as 0 and ends here too.
            if (second > 0)
                handleNoteOn (engine, first, second, settings);
            else
                handleNoteOff (engine, first);
            break;
        case 0x80:
            handleNoteOff (engine, first);
            break;
        case 0xb0:
            // Tested ahead of the controllers setting, so the all-off messages work even when
            // controllers may not move the knobs.
            if (first == 120 || first == 123)
            {
                handleAllNotesOff (engine);
            }
            else if (settings.controllers)
            {
                if (const int slot = controllerSlot (first); slot >= 0)
                    controllers.post (slot, static_cast<float> (second) / 127.0f);
            }
            break;
        case 0xe0:
            engine.pitchBend = pitchBendSemitones (first, second, settings.bendRange);
            break;
        default:
            break;
    }
}
} // namespace blorva
