/*
 * Turns raw MIDI bytes into changes of the engine state and calls on the voice. applyMidiMessage
 * sorts a message by its status; the note handlers keep the held keys in noteStack, oldest first,
 * and start, glide or release the voice from what is on top. While the preview plays, keys leave
 * the voice alone, though releases still clear their stack entries.
 */
#include "processor/MidiInput.h"

#include "voice/VoiceControl.h"

namespace
{
bool previewRuns (const EngineState& engine) noexcept
{
    return engine.published.previewPlaying.load (std::memory_order_relaxed);
}

int& stackEntry (EngineState& engine, int index) noexcept { return engine.noteStack[static_cast<std::size_t> (index)]; }

int topOfStack (EngineState& engine) noexcept { return stackEntry (engine, engine.noteStackCount - 1); }

// Closes the gap by shifting the later entries down, so the order of key presses survives; index
// must be below noteStackCount.
void removeEntry (EngineState& engine, int index) noexcept
{
    for (int i = index; i + 1 < engine.noteStackCount; ++i)
        stackEntry (engine, i) = stackEntry (engine, i + 1);
    --engine.noteStackCount;
}
} // namespace

float pitchBendSemitones (int lsb, int msb, float bendRange) noexcept
{
    // The two 7-bit halves make 0 to 16383 with 8192 as centre: msb 96, lsb 0 gives 4096 / 8192,
    // so 1 semitone at a range of 2.
    return static_cast<float> ((msb * 128 + lsb) - 8192) * (1.0f / 8192.0f) * bendRange;
}

void handleNoteOn (EngineState& engine, int note, int velocity, const MidiKeySettings& settings) noexcept
{
    if (previewRuns (engine))
    {
        // Note 63 transposes by +3. The key is not pushed on the stack, so it cannot sound once
        // the preview stops.
        if (settings.keyMode == 0)
            engine.transpose = note - 60;
        return;
    }

    const bool accented = velocity >= settings.accentThreshold;
    engine.auditionCountdown = 0;
    engine.lastAccent = accented;

    // Legato needs a held key and an open gate; striking the top note again restarts it instead of
    // gliding to itself.
    if (engine.noteStackCount > 0 && engine.voice.gate && topOfStack (engine) != note)
        glideToNote (engine.voice, note, accented);
    else
        startNote (engine.voice, note, accented);

    // A full stack drops its oldest key, which keeps the write below inside the array.
    if (engine.noteStackCount == kNoteStackSize)
        removeEntry (engine, 0);
    stackEntry (engine, engine.noteStackCount++) = note;
    engine.keyHeld = true;
}

void handleNoteOff (EngineState& engine, int note) noexcept
{
    // Must be read before the removal, which changes the top.
    const bool wasTop = engine.noteStackCount > 0 && topOfStack (engine) == note;
    for (int i = 0; i < engine.noteStackCount; ++i)
    {
        if (stackEntry (engine, i) == note)
        {
            removeEntry (engine, i);
            break;
        }
    }

    // The entry is already gone by here, so a key let go during the preview does not stay held.
    if (previewRuns (engine) || ! engine.keyHeld)
        return;

    if (engine.noteStackCount == 0)
    {
        releaseNote (engine.voice);
        engine.keyHeld = false;
    }
    else if (wasTop && topOfStack (engine) != note)
    {
        // With 48 held under 55, letting go of 55 glides back to 48 with the accent of the latest
        // key press; letting go of 48 first changes nothing audible.
        glideToNote (engine.voice, topOfStack (engine), engine.lastAccent);
    }
}

void handleAllNotesOff (EngineState& engine) noexcept
{
    engine.noteStackCount = 0;
    engine.keyHeld = false;
    releaseNote (engine.voice);
}

void applyMidiMessage (EngineState& engine, const uint8_t* data, int numBytes, const MidiKeySettings& settings,
                       ControllerInbox& controllers) noexcept
{
    if (numBytes < 1)
        return;
    const int status = data[0] & 0xf0;
    // A missing data byte counts as 0, so a note-on cut short ends up as a note-off.
    const int first = numBytes > 1 ? data[1] & 0x7f : 0;
    const int second = numBytes > 2 ? data[2] & 0x7f : 0;

    switch (status)
    {
        case 0x90:
            // By the MIDI standard, a note-on with velocity 0 is a note-off.
            if (second > 0)
                handleNoteOn (engine, first, second, settings);
            else
                handleNoteOff (engine, first);
            break;
        case 0x80:
            handleNoteOff (engine, first);
            break;
        case 0xb0:
            // Tested before the enabled flag, so both all-off controllers work with the controller
            // map switched off.
            if (first == 120 || first == 123)
            {
                handleAllNotesOff (engine);
            }
            else if (controllers.enabled)
            {
                const int slot = controllerSlot (first);
                if (slot >= 0)
                {
                    // Value first, then flag: a reader that sees the flag finds this value or a
                    // newer one. 127 becomes 1.0.
                    controllers.values[static_cast<std::size_t> (slot)].store (static_cast<float> (second) / 127.0f);
                    controllers.flags[static_cast<std::size_t> (slot)].store (true);
                }
            }
            break;
        case 0xe0:
            engine.pitchBend = pitchBendSemitones (first, second, settings.bendRange);
            break;
        default:
            break;
    }
}
