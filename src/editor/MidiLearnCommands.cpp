// MIDI learn on the panel: the learn menu of a knob or switch, the display's word on a learn, the default
// file new instances start with.
#include "editor/Blorva1Panel.h"
#include "editor/SettingsMenu.h"
#include "processor/PluginProcessor.h"

namespace blorva
{
namespace
{
juce::String upperName (int parameterIndex)
{
    return juce::String (parameterTable[static_cast<std::size_t> (parameterIndex)].name).toUpperCase();
}
} // namespace

// Gives "CC74/2" for controller 74 on channel 2 and plain "CC74" when the binding's channel is 0.
// An unset binding gives an empty string, which openMidiLearnMenu reads as nothing to forget. The
// index is used unchecked, so callers must pass a valid parameter.
juce::String PanelCommands::midiBindingText (int parameterIndex) const
{
    const auto binding = processor().getMidiLearn()[static_cast<std::size_t> (parameterIndex)];
    if (! binding.isSet())
        return {};
    return "CC" + juce::String (binding.controller) +
           (binding.channel != 0 ? "/" + juce::String (binding.channel) : juce::String());
}

void PanelCommands::openMidiLearnMenu (int parameterIndex, juce::Rectangle<int> screenArea)
{
    // The table lookups below do no range check of their own, so a bad index has to stop here.
    if (parameterIndex < 0 || parameterIndex >= numParameters)
        return;
    const auto bound = midiBindingText (parameterIndex);
    juce::PopupMenu menu;
    menu.addSectionHeader (juce::String (parameterTable[static_cast<std::size_t> (parameterIndex)].name) +
                           (bound.isEmpty() ? juce::String() : " (" + bound + ")"));
    menu.addItem (MidiLearnMenu::learn, tr (TextKey::learnMenuLearn));
    menu.addItem (MidiLearnMenu::learnAnyChannel, tr (TextKey::learnMenuAnyChannel));
    menu.addItem (MidiLearnMenu::forget, tr (TextKey::learnMenuForget), bound.isNotEmpty());
    menu.setLookAndFeel (&panel.look);
    // The choice arrives later, when the panel may already be closed. The safe pointer is null by
    // then and the choice is dropped.
    juce::Component::SafePointer<Blorva1Panel> safePanel (&panel);
    panel.presentMenu (menu, juce::PopupMenu::Options().withTargetScreenArea (screenArea),
                       [safePanel, parameterIndex] (int result)
                       {
                           if (auto* open = safePanel.getComponent())
                               open->commands.applyMidiLearnChoice (parameterIndex, result);
                       });
}

// A result that matches none of the three items changes nothing.
void PanelCommands::applyMidiLearnChoice (int parameterIndex, int result)
{
    if (result == MidiLearnMenu::learn || result == MidiLearnMenu::learnAnyChannel)
        learnMidi (parameterIndex, result == MidiLearnMenu::learnAnyChannel);
    else if (result == MidiLearnMenu::forget)
        forgetMidi (parameterIndex);
}

void PanelCommands::learnMidi (int parameterIndex, bool anyChannel)
{
    processor().startMidiLearn (parameterIndex, anyChannel);
    // long enough to reach for the controller; the learn's own word replaces it
    panel.status.show (tr (TextKey::statusLearnWaiting, {upperName (parameterIndex)}),
                       juce::Time::getMillisecondCounter(), 8000);
    panel.repaint();
}

void PanelCommands::forgetMidi (int parameterIndex)
{
    // A learn still waiting for this same parameter is cancelled first, or the next controller
    // moved could bind it again right after the forget. A learn waiting for another parameter goes
    // on.
    if (processor().getMidiLearnParameter() == parameterIndex)
        processor().cancelMidiLearn();
    processor().forgetMidi (parameterIndex);
    panel.showStatus (tr (TextKey::statusLearnNoController, {upperName (parameterIndex)}));
}

void PanelCommands::saveMidiLearnDefault (const juce::File& file)
{
    const auto status = processor().saveDefaultMidiLearn (file);
    // An empty text from the processor counts as success and gets the panel's own message.
    panel.showStatus (status.isNotEmpty() ? status : tr (TextKey::statusMidiLearnSaved));
}

// Meant to be called repeatedly: the learn count is compared with the one last shown, so a learn
// is announced once. If several finish between two calls, only the last is named.
void PanelCommands::showMidiLearnNews()
{
    if (const auto status = processor().takeMidiLearnStatus(); status.isNotEmpty())
        panel.showStatus (status);
    if (processor().getMidiLearnCount() == panel.learning.shownCount)
        return;
    panel.learning.shownCount = processor().getMidiLearnCount();
    // A negative index means there is no parameter to name, and it must not reach the table
    // lookups.
    if (const int learned = processor().getLastLearnedParameter(); learned >= 0)
        panel.showStatus (midiBindingText (learned) + " " + upperName (learned));
}
} // namespace blorva
