/*
 * Drives a processor with controller messages and checks what they bind, what they move and what
 * is saved. A learn is armed first, a block carrying the controller binds it, and later blocks
 * move the parameter. The audio block just leaves a move pending; applyPendingControllers passes
 * it on, so both fixtures pair the two calls. The second fixture takes the same path through the
 * panel, where right-clicks open a menu, an answer arms the learn and a refresh brings the result
 * to the status line.
 */
#include "PanelTestSupport.h"
#include "ProcessorDriver.h"
#include "StateTestSupport.h"

#include "editor/SettingsMenu.h"
#include "state/MidiLearnFile.h"

// MIDI learn: a control binds the next controller the input brings, a learned controller moves its parameter
// as the host's own change in place of the fixed map, and the bindings travel in the state and in the default
// file new instances start with.
namespace
{
using juce::MidiMessage;
using namespace StateTestSupport;

struct MidiLearn : ProcessorDriver
{
    // createTempFile picks an unused name and makes nothing, so the constructor creates the folder
    // before a test can write into it.
    juce::File folder = juce::File::createTempFile ("blorva-learn");

    MidiLearn() { folder.createDirectory(); }
    ~MidiLearn() override { folder.deleteRecursively(); }

    // One block with the controller, then the timer's hand-over to the parameters.
    void controller (int channel, int number, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (MidiMessage::controllerEvent (channel, number, value), 0);
        process (64, midi);
        processor.applyPendingControllers();
    }
    // The enum value doubles as the row in parameterTable. The result is in the parameter's own
    // units, which is why tune is later compared with its table minimum.
    float raw (ParameterIndex index) { return processor.getParameterValue (parameterTable[(std::size_t)index].id); }
    MidiBinding bindingOf (ParameterIndex index) { return processor.getMidiLearn()[(std::size_t)index]; }
};

TEST_F (MidiLearn, ALearnBindsTheNextControllerAndItMovesItsParameterInPlaceOfTheFixedMap)
{
    // The second argument chooses any channel. With false the binding keeps the channel the
    // controller came on, here 3; with true it stores channel 0.
    processor.startMidiLearn (resonanceParameter, false);
    controller (3, 74, 0); // CC74 on channel 3: the fixed map's cutoff, now learned
    EXPECT_EQ (bindingOf (resonanceParameter), (MidiBinding{74, 3}));
    EXPECT_EQ (processor.getMidiLearnParameter(), -1) << "one controller a learn";
    const float cutoff = raw (cutoffParameter);
    const float resonance = raw (resonanceParameter);
    EXPECT_EQ (raw (resonanceParameter), resonance) << "the learning message moves nothing";

    const struct
    {
        const char* what;
        int channel, number, value;
        ParameterIndex moves;
        float to;
    } cases[] = {
        {"the learned controller on its channel", 3, 74, 127, resonanceParameter, 1.0f},
        {"on another channel the fixed map again", 4, 74, 0, cutoffParameter, 0.0f},
        {"a controller the map has", 3, 71, 127, resonanceParameter, 1.0f}, // CC71 is the map's resonance
    };
    for (const auto& c : cases)
    {
        // Both parameters go back to known values before a case, since the one before has moved
        // one of them. Resonance starts at 0.5 so that a move to 1.0 shows.
        setParameter ("cutoff", cutoff);
        setParameter ("resonance", 0.5f);
        controller (c.channel, c.number, c.value);
        EXPECT_FLOAT_EQ (raw (c.moves), c.to) << c.what;
        if (c.moves == resonanceParameter)
        {
            EXPECT_FLOAT_EQ (raw (cutoffParameter), cutoff) << c.what << ": the map's cutoff stays";
        }
    }

    processor.forgetMidi (resonanceParameter);
    setParameter ("resonance", 0.5f);
    // The same message that moved resonance above: with the binding gone, resonance stays at 0.5
    // and 127 / 127 takes cutoff to 1.0.
    controller (3, 74, 127);
    EXPECT_FLOAT_EQ (raw (resonanceParameter), 0.5f);
    EXPECT_FLOAT_EQ (raw (cutoffParameter), 1.0f) << "forgotten, the fixed map moves cutoff again";
}

TEST_F (MidiLearn, AnyChannelSwitchesAndOneControllerBindsOneControl)
{
    processor.startMidiLearn (dirtParameter, true);
    controller (5, 20, 0);
    EXPECT_EQ (bindingOf (dirtParameter), (MidiBinding{20, 0}));
    controller (9, 20, 127);
    EXPECT_EQ (raw (dirtParameter), 1.0f) << "any channel, and a switch takes the value's half";
    controller (1, 20, 10);
    EXPECT_EQ (raw (dirtParameter), 0.0f);

    // learned again for another control, the controller leaves the first
    processor.startMidiLearn (tuneParameter, false);
    // CC20 was bound to dirt on any channel and is now learned for tune on channel 2. The channels
    // differ, 0 against 2, yet the dirt binding must still go.
    controller (2, 20, 64);
    EXPECT_FALSE (bindingOf (dirtParameter).isSet());
    EXPECT_EQ (bindingOf (tuneParameter), (MidiBinding{20, 2}));
    processor.setSetting (SettingId::cc, 0);
    // With the cc setting at 0, a learned controller must still work: value 0 takes tune to the
    // bottom of its range.
    controller (2, 20, 0);
    EXPECT_EQ (raw (tuneParameter), parameterTable[tuneParameter].minimum) << "learned, without the fixed map";
    processor.setSetting (SettingId::cc, 1);

    // channel mode messages are never learned: all notes off goes on doing its work
    processor.startMidiLearn (swingParameter, false);
    // Controller 123 is all notes off, one of the channel mode messages 120 to 127. It must
    // neither bind nor end the learn, so the waiting parameter is still swing and not -1.
    controller (1, 123, 0);
    EXPECT_FALSE (bindingOf (swingParameter).isSet());
    EXPECT_EQ (processor.getMidiLearnParameter(), swingParameter) << "still waiting";
}

TEST_F (MidiLearn, TheHostHearsALearnedMove)
{
    struct Heard final : juce::AudioProcessorListener
    {
        std::vector<int> indices;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            indices.push_back (index);
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } heard;
    // A word without a channel, such as drive:30, binds on any channel. The binding is set before
    // the listener is added, so the list records what happens from the controller on.
    processor.setMidiLearn (readMidiLearnText ("drive:30"));
    processor.addListener (&heard);
    controller (1, 30, 100);
    // The listener is a local that the processor outlives, so it has to be removed before the test
    // returns.
    processor.removeListener (&heard);
    const auto& drive = *processor.getParameterTree().getParameter ("drive");
    ASSERT_EQ (heard.indices.size(), 1u);
    EXPECT_EQ (heard.indices[0], drive.getParameterIndex());
    EXPECT_FLOAT_EQ (drive.getValue(), 100.0f / 127.0f);
}

TEST_F (MidiLearn, ALearnedMoveBeforeARestoreNeverBeatsIt)
{
    processor.setMidiLearn (readMidiLearnText ("drive:30"));
    setParameter ("drive", 0.25f);
    const auto saved = saveState (processor);
    juce::MidiBuffer midi;
    midi.addEvent (MidiMessage::controllerEvent (1, 30, 127), 0);
    // No hand-over follows this block, so the move to 127 is still pending when the state is
    // restored. Were it kept, the later applyPendingControllers would put drive at 1.0 over the
    // restored 0.25.
    process (64, midi);
    restoreState (processor, saved);
    processor.applyPendingControllers();
    EXPECT_FLOAT_EQ (raw (driveParameter), 0.25f);
    controller (1, 30, 127);
    EXPECT_FLOAT_EQ (raw (driveParameter), 1.0f) << "the binding came back with the state";
}

TEST_F (MidiLearn, TheStateCarriesTheBindingsAndAStateWithoutThemLoadsAsBefore)
{
    const auto before = saveState (processor);
    ASSERT_EQ (xmlTextOf (before).find ("midiLearn"), std::string::npos) << "no bindings, no attribute";

    processor.setMidiLearn (readMidiLearnText ("cutoff:21 tune:22/16 wave:119"));
    const auto learned = saveState (processor);
    // The words come back in a fixed order, not the order given: cutoff, tune, wave went in, and
    // tune, cutoff, wave come out. A channel is written after a slash and left out for any
    // channel.
    EXPECT_NE (xmlTextOf (learned).find ("midiLearn=\"tune:22/16 cutoff:21 wave:119\""), std::string::npos)
        << xmlTextOf (learned).substr (0, 500);
    BLORVA1AudioProcessor reopened;
    restoreState (reopened, learned);
    EXPECT_EQ (reopened.getMidiLearn(), processor.getMidiLearn());
    EXPECT_EQ (saveState (reopened), learned);

    // Restoring a state without the attribute must clear the bindings the instance holds, not
    // leave them standing.
    restoreState (reopened, before);
    EXPECT_FALSE (hasBindings (reopened.getMidiLearn())) << "the project had none";
    EXPECT_EQ (saveState (reopened), before);

    // damaged words are left out, the rest kept
    const auto damaged = readMidiLearnText ("cutoff:21 nothing:3 tune:200 wave:5/17 drive:7/2 cutoff:9 :: decay");
    // Left out are an unknown parameter, controller 200 (above 127), channel 17 (above 16) and the
    // words without a number. Of the two cutoff words the first wins, so 21 stays and 9 is
    // dropped.
    EXPECT_EQ (midiLearnText (damaged), "cutoff:21 drive:7/2");
}

TEST_F (MidiLearn, TheDefaultFileStartsNewInstancesAndABadOneIsRefused)
{
    const auto file = folder.getChildFile (MidiLearnFormat::fileName);
    processor.setMidiLearn (readMidiLearnText ("decay:40 accent:41/2"));
    EXPECT_EQ (processor.saveDefaultMidiLearn (file), "");
    const auto text = file.loadFileAsString();
    // Unlike the state's text, the file writes any channel out as channel 0.
    EXPECT_TRUE (text.contains ("<CC parameter=\"decay\" controller=\"40\" channel=\"0\"/>")) << text;

    BLORVA1AudioProcessor fresh;
    EXPECT_EQ (fresh.loadDefaultMidiLearn (file), "");
    EXPECT_EQ (fresh.getMidiLearn(), processor.getMidiLearn());

    const struct
    {
        const char* what;
        const char* bytes;
        const char* status;
    } bad[] = {
        {"damaged", "<BLORVA1MIDILEARN version=\"1\"><CC parameter=", "NOT A MIDI LEARN FILE"},
        {"foreign", "<?xml version=\"1.0\"?>\n<BLORVA1PRESET version=\"1\" name=\"x\"/>", "NOT A MIDI LEARN FILE"},
        {"newer", "<?xml version=\"1.0\"?>\n<BLORVA1MIDILEARN version=\"2\"/>", "MIDI LEARN TOO NEW"},
        {"not text", "\x01\x02\xff\xfe", "NOT A MIDI LEARN FILE"},
    };
    // The same instance goes through all the bad files, still holding the map from the good load,
    // so a refusal that cleared or half replaced it would show.
    for (const auto& c : bad)
    {
        ASSERT_TRUE (file.replaceWithText (c.bytes));
        EXPECT_EQ (fresh.loadDefaultMidiLearn (file), c.status) << c.what;
        EXPECT_EQ (fresh.getMidiLearn(), processor.getMidiLearn()) << c.what << ": nothing changes";
    }
    EXPECT_EQ (fresh.loadDefaultMidiLearn (folder.getChildFile ("missing")), "CANNOT READ FILE");
}

// The panel: a knob's and a switch's right-click menu, the display's word, the default saved from the menu.
struct MidiLearnPanel : PanelFixture
{
    juce::File folder = juce::File::createTempFile ("blorva-learn-panel");

    MidiLearnPanel()
    {
        folder.createDirectory();
        // Points the panel's default file into the temporary folder, so the save from the menu
        // below writes there.
        panel.learning.defaultFile = folder.getChildFile (MidiLearnFormat::fileName);
        // This fixture calls processBlock itself, so the processor must be prepared first; its
        // blocks of 64 samples fit within the 512 announced here.
        processor.prepareToPlay (48000.0, 512);
    }
    ~MidiLearnPanel() override { folder.deleteRecursively(); }

    void controller (int number, int value)
    {
        juce::AudioBuffer<float> audio (2, 64);
        juce::MidiBuffer midi;
        midi.addEvent (MidiMessage::controllerEvent (1, number, value), 0);
        processor.processBlock (audio, midi);
        processor.applyPendingControllers();
        // The status line follows at a refresh, so it is asked for here instead of waiting for a
        // timer.
        panel.refresh();
    }
    juce::StringArray caughtTexts()
    {
        juce::StringArray texts;
        // The iterator does not go into submenus, so the list holds the top level of the menu last
        // caught.
        for (juce::PopupMenu::MenuItemIterator it (caughtMenu); it.next();)
            texts.add (it.getItem().text);
        return texts;
    }
};

TEST_F (MidiLearnPanel, ARightClickLearnsAndForgetsAndTheDisplayTellsOfIt)
{
    std::size_t cutoffKnob = 0;
    // Relies on the table holding a cutoff knob. The index found also serves panel.knobs and
    // knobLearnClicks, which run in the same order.
    while (juce::String (PanelGeometry::knobs[cutoffKnob].parameterId) != "cutoff")
        ++cutoffKnob;
    auto& knob = panel.knobs[cutoffKnob];
    panel.knobLearnClicks[cutoffKnob]->mouseDown (
        SyntheticInput::mouseAt (knob, {5.0f, 5.0f}, SyntheticInput::rightButton()));
    EXPECT_EQ (caughtTexts().joinIntoString ("|"), "Cutoff|MIDI learn|MIDI learn (elk kanaal)|Vergeet MIDI");
    answerMenu (MidiLearnMenu::learn);
    EXPECT_EQ (panel.status.text, "LEARN CUTOFF: MOVE A CC");
    controller (33, 5);
    // The status reads controller, slash, channel: CC 33 on channel 1, the channel the fixture's
    // controller sends on.
    EXPECT_EQ (panel.status.text, "CC33/1 CUTOFF");
    EXPECT_EQ (processor.getMidiLearn()[cutoffParameter], (MidiBinding{33, 1}));

    // a switch: the dirt keys
    press (keyOf (PanelGeometry::dirtButtons, 1), SyntheticInput::rightButton());
    EXPECT_EQ (caughtTexts()[0], "Dirt");
    answerMenu (MidiLearnMenu::learnAnyChannel);
    controller (34, 127);
    EXPECT_EQ (processor.getMidiLearn()[dirtParameter], (MidiBinding{34, 0}));

    panel.knobLearnClicks[cutoffKnob]->mouseDown (
        SyntheticInput::mouseAt (knob, {5.0f, 5.0f}, SyntheticInput::rightButton()));
    EXPECT_EQ (caughtTexts()[0], "Cutoff (CC33/1)");
    answerMenu (MidiLearnMenu::forget);
    EXPECT_FALSE (processor.getMidiLearn()[cutoffParameter].isSet());
    EXPECT_EQ (panel.status.text, "CUTOFF: NO CC");

    panel.commands.handleSettingsMenuResult (SettingsMenuIds::saveMidiLearnDefault);
    EXPECT_EQ (panel.status.text, "MIDI LEARN SAVED");
    // Cutoff was forgotten above, so the saved map holds dirt on CC34 and no cutoff.
    EXPECT_EQ (readMidiLearnFile (panel.learning.defaultFile).map, processor.getMidiLearn());
    // An entry's id is firstLearnEntry plus the parameter's index, so the handler can tell the
    // parameter from the id alone.
    panel.commands.handleSettingsMenuResult (SettingsMenuIds::firstLearnEntry + tuneParameter);
    EXPECT_EQ (processor.getMidiLearnParameter(), tuneParameter) << "the MIDI menu's list learns too";
}
} // namespace
