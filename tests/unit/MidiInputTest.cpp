/*
 * Feeds MIDI messages through the processor and then looks at the engine's voice, note stack,
 * pitch bend and transposition. Held keys form a stack whose newest note sounds, and releasing it
 * falls back to the one below. While a preview plays, it owns the voice and keys transpose it or
 * do nothing. Controllers take a longer way: the audio side only leaves a value and a flag, and
 * the parameter changes when applyPendingControllers runs.
 */
#include "ProcessorDriver.h"

#include "processor/MidiInput.h"

namespace
{
using juce::MidiMessage;

struct MidiKeys : ProcessorDriver
{
    void press (int note, int velocity = 100, int channel = 1)
    {
        // The cast picks the overload taking a velocity from 0 to 127; a plain int would be
        // ambiguous between that one and the float one.
        send (MidiMessage::noteOn (channel, note, static_cast<juce::uint8> (velocity)));
    }
    // Releases on channel 1 only, the default of press; a test using other channels sends its own
    // note-off.
    void lift (int note) { send (MidiMessage::noteOff (1, note)); }
    // Processes a short block after the start so that the engine has taken up the preview before a
    // test looks at it.
    void playPreview (const char* notation)
    {
        storePattern (0, notation);
        processor.startPreview();
        process (64);
    }
};

TEST_F (MidiKeys, LegatoGlidesKeepTheFilterEnvelopeAndReleaseFallsBack)
{
    press (36, 100);
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_FLOAT_EQ (engine.voice.pitch, 36.0f);
    // The envelope falls while it runs. A later value below this one therefore means it went on,
    // whereas a retrigger would have lifted it.
    const float envelopeBeforeLegato = engine.voice.filterEnvelope;

    press (40, 120); // accented
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 40.0f);
    EXPECT_LT (engine.voice.pitch, 38.0f) << "a legato note glides";
    EXPECT_LT (engine.voice.filterEnvelope, envelopeBeforeLegato) << "and keeps the running filter envelope";
    EXPECT_TRUE (engine.voice.accent);

    // Gives the glide and the envelope time to move on before the fallback is examined.
    process (4800);
    const float envelopeBeforeFallBack = engine.voice.filterEnvelope;
    lift (40);
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 36.0f);
    EXPECT_TRUE (engine.voice.accent) << "the fallback plays with the accent of the last note-on";
    EXPECT_LT (engine.voice.filterEnvelope, envelopeBeforeFallBack);

    lift (36);
    EXPECT_FALSE (engine.voice.gate);
    EXPECT_FALSE (engine.keyHeld);
}

TEST_F (MidiKeys, SameKeyAgainRetriggers)
{
    press (36);
    process (4800);
    // Without this fall below 0.9, the check for a value near 1 could pass with no retrigger at
    // all.
    ASSERT_LT (engine.voice.filterEnvelope, 0.9f);
    send (MidiMessage::noteOn (1, 36, (juce::uint8)100), 1);
    EXPECT_GT (engine.voice.filterEnvelope, 0.999f);
    EXPECT_FLOAT_EQ (engine.voice.pitch, 36.0f);
}

TEST_F (MidiKeys, ReleasingAKeyThatIsNotSoundingChangesNothing)
{
    press (36);
    press (40);
    // Key 36 is held but not sounding. It silently leaves the stack, so releasing 40 later finds
    // nothing to fall back to and closes the gate.
    lift (36);
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 40.0f);
    lift (50); // never pressed
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_EQ (engine.noteStackCount, 1);
    lift (40);
    EXPECT_FALSE (engine.voice.gate);
}

TEST_F (MidiKeys, SeventeenthKeyDropsTheOldest)
{
    // Presses 40 to 56, seventeen keys for sixteen places. Index 0 is the oldest, so 40 is gone
    // and 41 has moved there.
    for (int note = 40; note < 57; ++note)
        press (note);
    EXPECT_EQ (engine.noteStackCount, 16);
    EXPECT_EQ (engine.noteStack[0], 41);
    // Lifts 56 down to 42, the sounding key each time, which leaves 41 alone on the stack.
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
    // A velocity equal to the threshold already counts as accented: 110 against 110 is, 109 is
    // not.
    const struct
    {
        int threshold, velocity;
        bool accented;
    } cases[] = {{110, 110, true}, {110, 109, false}, {100, 100, true}, {120, 119, false}, {120, 127, true}};
    for (const auto& c : cases)
    {
        processor.setSetting (SettingId::accentThr, c.threshold);
        press (36, c.velocity);
        EXPECT_EQ (engine.voice.accent, c.accented) << c.velocity << " against " << c.threshold;
        // Empties the stack, so the next row starts a new note instead of a legato one.
        lift (36);
    }
}

TEST_F (MidiKeys, AllNotesOffAndAllSoundOffEmptyTheStack)
{
    for (int controller : {120, 123})
    {
        press (36);
        press (40);
        // Sent on channel 3 although the keys were pressed on channel 1: the stack is shared by
        // the channels.
        send (MidiMessage::controllerEvent (3, controller, 0));
        EXPECT_FALSE (engine.voice.gate) << controller;
        EXPECT_EQ (engine.noteStackCount, 0);
        EXPECT_FALSE (engine.keyHeld);
    }
}

TEST_F (MidiKeys, PitchBendLimitsFollowTheRange)
{
    // The wheel runs from 0 to 16383 around 8192, and the bend is (value - 8192) / 8192 * range.
    // The lower end reaches the full range, while the upper stops just short: 8191 / 8192 * 2 is
    // about 1.9998.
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
        // The range has to be set before the wheel message, which is converted with it.
        processor.setSetting (SettingId::bendRange, c.range);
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

TEST_F (MidiKeys, ControllersReachTheirKnobsThroughTheTimerOnlyWhileEnabled)
{
    const struct
    {
        int controller;
        const char* parameter;
    } map[] = {{74, "cutoff"}, {71, "resonance"}, {70, "envmod"}, {75, "decay"},
               {76, "accent"}, {77, "drive"},     {7, "volume"}};
    for (const auto& entry : map)
    {
        // The old value is kept to show that processing the message alone leaves the parameter
        // untouched.
        const float before = processor.getParameterValue (entry.parameter);
        send (MidiMessage::controllerEvent (1, entry.controller, 127));
        EXPECT_FLOAT_EQ (processor.getParameterValue (entry.parameter), before) << "nothing is set on the audio thread";
        processor.applyPendingControllers();
        EXPECT_FLOAT_EQ (processor.getParameterValue (entry.parameter), 1.0f) << entry.parameter;
        send (MidiMessage::controllerEvent (1, entry.controller, 0));
        processor.applyPendingControllers();
        EXPECT_FLOAT_EQ (processor.getParameterValue (entry.parameter), 0.0f) << entry.parameter;
    }

    processor.setSetting (SettingId::cc, false);
    // The loop above left the cutoff at 0, so a controller that got through while disabled would
    // show as 1.
    send (MidiMessage::controllerEvent (1, 74, 127));
    processor.applyPendingControllers();
    EXPECT_FLOAT_EQ (processor.getParameterValue ("cutoff"), 0.0f);

    processor.setSetting (SettingId::cc, true);
    send (MidiMessage::controllerEvent (1, 1, 127)); // not in the map
    // The earlier calls have taken what was waiting, so a raised flag could only come from the
    // unmapped controller.
    for (const auto& flag : processor.pendingControllerFlags)
        EXPECT_FALSE (flag.load());
}

TEST_F (MidiKeys, ControllerIsWaitingUntilTheTimerTakesIt)
{
    send (MidiMessage::controllerEvent (1, 74, 127));
    // Slot 0 belongs to controller 74, the cutoff. The value is already normalised, 127 becoming
    // 1, while the parameter keeps its initial 0.35.
    EXPECT_TRUE (processor.pendingControllerFlags[0].load());
    EXPECT_FLOAT_EQ (processor.pendingControllerValues[0].load(), 1.0f);
    EXPECT_FLOAT_EQ (processor.getParameterValue ("cutoff"), 0.35f);
}

TEST_F (MidiKeys, KeysTransposeThePreviewOrAreIgnored)
{
    playPreview ("C2 C2 C2 C2 C2 C2 C2 C2");
    press (72);
    EXPECT_EQ (engine.transpose, 12);
    EXPECT_EQ (engine.noteStackCount, 0) << "a key on the preview does not sound";
    // The transposition reaches the voice with a new step, so C2, note 36, then aims at 36 + 12 =
    // 48.
    process (6000); // into the next step
    EXPECT_FLOAT_EQ (engine.voice.targetPitch, 48.0f);

    lift (72);
    EXPECT_EQ (engine.transpose, 12) << "the transposition stays until the preview stops";
    processor.stopPreview();
    // The engine resets the transposition while processing, not inside the stop call itself.
    process (64);
    EXPECT_EQ (engine.transpose, 0);

    // In this key mode, keys pressed during a preview are ignored instead of transposing it.
    processor.setSetting (SettingId::keyMode, 1);
    playPreview ("C2 C2 C2 C2 C2 C2 C2 C2");
    press (72);
    EXPECT_EQ (engine.transpose, 0);
}

TEST_F (MidiKeys, KeyReleasedDuringThePreviewLeavesItsNoteAlone)
{
    press (30);
    playPreview ("C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4");
    // Makes sure the preview has taken the voice from key 30; otherwise the open gate below would
    // prove nothing.
    ASSERT_FLOAT_EQ (engine.voice.targetPitch, 36.0f);
    lift (30);
    EXPECT_TRUE (engine.voice.gate) << "the preview owns the voice";
    EXPECT_EQ (engine.noteStackCount, 0) << "but the key leaves the stack";
}

TEST_F (MidiKeys, PitchBendAndControllersActDuringThePreview)
{
    playPreview ("C2 C2 C2 C2 C2 C2 C2 C2");
    send (MidiMessage::pitchWheel (1, 16383));
    // The range is left at its initial value; with 2 semitones the full wheel gives about 1.9998.
    EXPECT_GT (engine.pitchBend, 1.99f);
    send (MidiMessage::controllerEvent (1, 74, 127));
    processor.applyPendingControllers();
    EXPECT_FLOAT_EQ (processor.getParameterValue ("cutoff"), 1.0f);
}

TEST_F (MidiKeys, AllNotesOffClosesThePreviewGateUntilItsNextStep)
{
    playPreview ("C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4 C2.4");
    ASSERT_TRUE (engine.voice.gate);
    send (MidiMessage::allNotesOff (1), 16);
    EXPECT_FALSE (engine.voice.gate);
    // Runs into the next step, which opens the gate again: the message silences the current note
    // but does not stop the preview.
    process (6000);
    EXPECT_TRUE (engine.voice.gate);
}

TEST_F (MidiKeys, MessagesThatAreNotKeysOrMappedControllersAreIgnored)
{
    press (36);
    const auto before = engine.voice.targetPitch;
    send (MidiMessage::programChange (1, 5));
    send (MidiMessage::aftertouchChange (1, 36, 100));
    send (MidiMessage::channelPressureChange (1, 90));
    const juce::uint8 sysex[] = {0x7e, 0x7f, 0x09, 0x01};
    // JUCE adds the start and end bytes itself, so the array holds only what lies between them.
    send (MidiMessage::createSysExMessage (sysex, 4));
    EXPECT_TRUE (engine.voice.gate);
    EXPECT_EQ (engine.voice.targetPitch, before);
    EXPECT_EQ (engine.noteStackCount, 1);
}

TEST (ControllerMap, SlotsInKnobOrder)
{
    // The position in this list is the slot, which also indexes the processor's pending values and
    // flags. Reordering the map would send waiting values to other knobs.
    const int controllers[] = {74, 71, 70, 75, 76, 77, 7};
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ (controllerSlot (controllers[slot]), slot);
    // 120 and 123 have no slot because they act on the note stack instead.
    for (int other : {0, 1, 64, 120, 123, 127})
        EXPECT_EQ (controllerSlot (other), -1);
}
} // namespace
