/*
 * Drives the engine with MIDI messages and checks what they do to the voice, the stack of held
 * keys, pitch bend and the controller slots, with and without the preview running. The fixture's
 * helpers send a message or start a preview through EngineDriver, and the tests then read the
 * engine's state directly. State carries over from one send to the next within a test, so the
 * order of presses and lifts is part of each case. Calls to process() let envelopes decay or the
 * preview move on before the next check.
 */
#include "EngineDriver.h"

#include "engine/MidiKeys.h"

using namespace blorva;

namespace
{
using juce::MidiMessage;

struct MidiKeys : EngineDriver
{
    void press (int note, int velocity = 100, int channel = 1)
    {
        send (MidiMessage::noteOn (channel, note, static_cast<juce::uint8> (velocity)));
    }
    // Releases on channel 1 only, the default channel of press(); a key pressed on another channel
    // needs its own note-off.
    void lift (int note) { send (MidiMessage::noteOff (1, note)); }
    // Uses slot 0 and runs a short block after the start, so the first step already holds the
    // voice when the caller goes on.
    void playPreview (const char* notation)
    {
        storePattern (0, notation);
        startPreview();
        process (64);
    }
};

TEST_F (MidiKeys, LegatoGlidesKeepTheFilterEnvelopeAndReleaseFallsBack)
{
    press (36, 100);
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_FLOAT_EQ (engine.voice.pitch, 36.0f);
    // Read before the second press: a retrigger would lift the envelope back to about 1, so a
    // lower reading afterwards shows that it ran on.
    const float envelopeBeforeLegato = engine.voice.filterEnvelope;

    press (40, 120); // accented
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 40.0f);
    // 38 is half way from 36 to 40, so the pitch must still be in the lower half of the glide.
    EXPECT_LT (engine.voice.pitch, 38.0f) << "a legato note glides";
    EXPECT_LT (engine.voice.filterEnvelope, envelopeBeforeLegato) << "and keeps the running filter envelope";
    EXPECT_TRUE (engine.voice.accent);

    process (4800);
    const float envelopeBeforeFallBack = engine.voice.filterEnvelope;
    // Key 36 is still held beneath 40, so the release hands the voice back to it instead of
    // closing the gate.
    lift (40);
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 36.0f);
    EXPECT_TRUE (engine.voice.accent) << "the fallback plays with the accent of the last note-on";
    EXPECT_LT (engine.voice.filterEnvelope, envelopeBeforeFallBack);

    lift (36);
    EXPECT_FALSE (engine.voice.gate);
    EXPECT_FALSE (engine.keys.keyHeld);
}

TEST_F (MidiKeys, SameKeyAgainRetriggers)
{
    press (36);
    process (4800);
    // Without this decay, the reading above 0.999 below would not prove that the envelope started
    // again.
    ASSERT_LT (engine.voice.filterEnvelope, 0.9f);
    send (MidiMessage::noteOn (1, 36, (juce::uint8)100), 1);
    EXPECT_GT (engine.voice.filterEnvelope, 0.999f);
    EXPECT_FLOAT_EQ (engine.voice.pitch, 36.0f);
}

TEST_F (MidiKeys, ReleasingAKeyThatIsNotSoundingChangesNothing)
{
    press (36);
    press (40);
    // Takes 36 out from under the sounding key: the voice stays on 40, and 36 is no longer there
    // to fall back to when 40 is lifted.
    lift (36);
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 40.0f);
    lift (50); // never pressed
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_EQ (engine.keys.noteStackCount, 1);
    lift (40);
    EXPECT_FALSE (engine.voice.gate);
}

TEST_F (MidiKeys, SeventeenthKeyDropsTheOldest)
{
    // Keys 40 to 56 make seventeen presses for sixteen places, so 40 goes and 41 moves down to
    // index 0.
    for (int note = 40; note < 57; ++note)
        press (note);
    EXPECT_EQ (engine.keys.noteStackCount, 16);
    EXPECT_EQ (engine.keys.noteStack[0], 41);
    // Lifts the newest key each time, from 56 down to 42, which leaves 41 as the last fallback.
    for (int note = 56; note > 41; --note)
        lift (note);
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 41.0f);
    lift (40); // dropped from the stack: its release is a key that is not sounding
    EXPECT_TRUE (engine.voice.gate);
    lift (41);
    EXPECT_FALSE (engine.voice.gate);
}

TEST_F (MidiKeys, AccentFromVelocityAgainstTheThreshold)
{
    // A velocity equal to the threshold counts as accented: 110 against 110 is, 109 is not.
    const struct
    {
        int threshold, velocity;
        bool accented;
    } cases[] = {{110, 110, true}, {110, 109, false}, {100, 100, true}, {120, 119, false}, {120, 127, true}};
    for (const auto& c : cases)
    {
        setSetting (SettingId::accentThr, c.threshold);
        press (36, c.velocity);
        EXPECT_EQ (engine.voice.accent, c.accented) << c.velocity << " against " << c.threshold;
        // Empties the stack, so the next case starts from a fresh key and not from a repeat of a
        // held one.
        lift (36);
    }
}

TEST_F (MidiKeys, AllNotesOffAndAllSoundOffEmptyTheStack)
{
    for (int controller : {120, 123})
    {
        press (36);
        press (40);
        // Sent on channel 3 although the keys were pressed on channel 1: the stack is cleared
        // whatever the channel.
        send (MidiMessage::controllerEvent (3, controller, 0));
        EXPECT_FALSE (engine.voice.gate) << controller;
        EXPECT_EQ (engine.keys.noteStackCount, 0);
        EXPECT_FALSE (engine.keys.keyHeld);
    }
}

TEST_F (MidiKeys, PitchBendLimitsFollowTheRange)
{
    // The wheel is centred on 8192, so a bend is (value - 8192) / 8192 * range. With range 2,
    // value 0 gives exactly -2, while 16383 gives 8191 / 8192 * 2 and stops just short of +2.
    const struct
    {
        int value, range;
        float semitones;
    } cases[] = {{16383, 2, 8191.0f / 8192.0f * 2.0f},
                 {0, 2, -2.0f},
                 {8192, 2, 0.0f},
                 {16383, 12, 8191.0f / 8192.0f * 12.0f},
                 {0, 12, -12.0f}};
    for (const auto& c : cases)
    {
        // The range has to be in place before the wheel moves, since the bend is read straight
        // after the message.
        setSetting (SettingId::bendRange, c.range);
        send (MidiMessage::pitchWheel (5, c.value));
        EXPECT_FLOAT_EQ (engine.pitchBend, c.semitones) << c.value << " range " << c.range;
    }
}

TEST_F (MidiKeys, EveryChannelPlays)
{
    for (int channel : {1, 10, 16})
    {
        press (45, 100, channel);
        EXPECT_TRUE (engine.voice.gate) << channel;
        send (MidiMessage::noteOff (channel, 45));
        EXPECT_FALSE (engine.voice.gate) << channel;
    }
}

TEST_F (MidiKeys, ControllersWaitInTheirKnobsSlotsOnlyWhileEnabled)
{
    auto& moves = audioEngine.controllerMoves();
    const int controllers[] = {74, 71, 70, 75, 76, 77, 7}; // cutoff .. volume
    // Two moves arrive before each take: 64 replaces 127, and taking the value empties the slot.
    for (int slot = 0; slot < 7; ++slot)
    {
        send (MidiMessage::controllerEvent (1, controllers[slot], 127));
        send (MidiMessage::controllerEvent (1, controllers[slot], 64));
        EXPECT_EQ (moves.take (slot), 64.0f / 127.0f) << "the latest move of slot " << slot;
        EXPECT_FALSE (moves.take (slot).has_value()) << "taken once";
    }

    // With the setting off a mapped controller leaves nothing behind, so no old move turns up when
    // it is switched on again.
    setSetting (SettingId::cc, 0);
    send (MidiMessage::controllerEvent (1, 74, 127));
    EXPECT_FALSE (moves.take (0).has_value());

    setSetting (SettingId::cc, 1);
    send (MidiMessage::controllerEvent (1, 1, 127)); // not in the map
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_FALSE (moves.take (slot).has_value()) << slot;
    EXPECT_FLOAT_EQ (engine.targetValues[0], 0.35f) << "the knobs themselves move only through their parameters";
}

TEST_F (MidiKeys, KeysTransposeThePreviewOrAreIgnored)
{
    playPreview ("C2 C2 C2 C2 C2 C2 C2 C2");
    // Transposition counts from key 60: 72 - 60 = 12, which turns the pattern's C2 (36) into 48 at
    // its next step.
    press (72);
    EXPECT_EQ (engine.sequencer.transpose, 12);
    EXPECT_EQ (engine.keys.noteStackCount, 0) << "a key on the preview does not sound";
    process (6000); // into the next step
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 48.0f);

    lift (72);
    EXPECT_EQ (engine.sequencer.transpose, 12) << "the transposition stays until the preview stops";
    stopPreview();
    // The stop takes effect in a processed block, and the transposition is cleared there.
    process (64);
    EXPECT_EQ (engine.sequencer.transpose, 0);

    // In this mode a key pressed during the preview leaves the transposition at 0.
    setSetting (SettingId::keyMode, 1);
    playPreview ("C2 C2 C2 C2 C2 C2 C2 C2");
    press (72);
    EXPECT_EQ (engine.sequencer.transpose, 0);
}

TEST_F (MidiKeys, KeyReleasedDuringThePreviewLeavesItsNoteAlone)
{
    // Held before the preview starts, so it is on the stack when the pattern takes over the voice.
    press (30);
    playPreview ("C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4");
    ASSERT_FLOAT_EQ (engine.voice.targetPitch, 36.0f);
    lift (30);
    EXPECT_TRUE (engine.voice.gate) << "the preview owns the voice";
    EXPECT_EQ (engine.keys.noteStackCount, 0) << "but the key leaves the stack";
}

TEST_F (MidiKeys, PitchBendAndControllersActDuringThePreview)
{
    playPreview ("C2 C2 C2 C2 C2 C2 C2 C2");
    send (MidiMessage::pitchWheel (1, 16383));
    EXPECT_GT (engine.pitchBend, 1.99f);
    // Full controller travel arrives as 127 / 127 = 1.0, waiting in slot 0 just as it does without
    // a preview.
    send (MidiMessage::controllerEvent (1, 74, 127));
    EXPECT_EQ (audioEngine.controllerMoves().take (0), 1.0f);
}

TEST_F (MidiKeys, AllNotesOffClosesThePreviewGateUntilItsNextStep)
{
    playPreview ("C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4");
    ASSERT_TRUE (engine.voice.gate);
    // Closes the gate of the current step but does not stop the preview: its next step opens the
    // gate again.
    send (MidiMessage::allNotesOff (1), 16);
    EXPECT_FALSE (engine.voice.gate);
    process (6000);
    EXPECT_TRUE (engine.voice.gate);
}

TEST_F (MidiKeys, MessagesThatAreNotKeysOrMappedControllersAreIgnored)
{
    press (36);
    const auto before = engine.voice.targetPitch;
    send (MidiMessage::programChange (1, 5));
    // Aimed at the very key that is held, so a handler that mistook it for a note message would
    // show up in the checks below.
    send (MidiMessage::aftertouchChange (1, 36, 100));
    send (MidiMessage::channelPressureChange (1, 90));
    // Only the body of the message: JUCE adds the start and end bytes itself.
    const juce::uint8 sysex[] = {0x7e, 0x7f, 0x09, 0x01};
    send (MidiMessage::createSysExMessage (sysex, 4));
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_EQ (engine.voice.targetPitch, before);
    EXPECT_EQ (engine.keys.noteStackCount, 1);
}

TEST (ControllerMap, SlotsInKnobOrderFromTheParameterTable)
{
    // The position in this array is the slot number, and the map is checked in both directions:
    // controller to slot, then slot to controller.
    const int controllers[] = {74, 71, 70, 75, 76, 77, 7};
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ (controllerSlot (controllers[slot]), slot);
    // Unmapped controllers give -1, so callers must test the result before using it as an index.
    for (int other : {0, 1, 64, 120, 123, 127})
        EXPECT_EQ (controllerSlot (other), -1);
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ (knobSlotParameter (slot).controller, controllers[slot]);
}
} // namespace
