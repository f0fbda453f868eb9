/*
 * Sends whole states through the VST3 wrapper and compares what comes back byte for byte. One test
 * edits a fresh state's XML, writes it to one instance and carries the host state on to a second;
 * the other feeds in damaged blocks and expects the earlier state to remain. Both first read a
 * valid state, because writeHostState needs its wrapper and private tail to build a new one.
 */
#include "HostedPlugin.h"
#include "HostedState.h"

#include <gtest/gtest.h>

namespace
{
// A state unlike a fresh one in every part: settings, every pattern, and names that need escaping.
juce::MemoryBlock editedState (const juce::XmlElement& fresh)
{
    auto xml = std::make_unique<juce::XmlElement> (fresh);
    const char* settings[][2] = {{"accentVel", "110"}, {"normalVel", "80"},  {"accentThr", "120"},
                                 {"keyMode", "1"},     {"bendRange", "12"},  {"legato", "0"},
                                 {"cc", "0"},          {"randomStyle", "3"}, {"uiWidth", "2000"}};
    for (const auto& s : settings)
        xml->setAttribute (s[0], s[1]);

    const juce::String names[] = {juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x99\xab"), "A & <B> \"q\" 'a'", "", "x"};
    auto* patterns = xml->getChildByName ("PATTERNS");
    int slot = 0;
    for (auto* p : patterns->getChildIterator())
    {
        juce::StringArray steps;
        // Fields vary with slot and step so that swapped patterns or steps would show. Notes run
        // from 24 to 84, the second field from 0 to 7 and the third from 0 to 3: slot 1, step 2
        // has 24 + 17 % 61 = 41, giving "41,3,3".
        for (int k = 0; k < 32; ++k)
            steps.add (juce::String (24 + (slot * 7 + k * 5) % 61) + "," + juce::String ((slot + k) % 8) + "," +
                       juce::String ((slot + k) % 4));
        // The slot number follows the name, so the empty entry becomes "2" in slot 2.
        p->setAttribute ("name", names[slot % 4] + juce::String (slot));
        p->setAttribute ("len", juce::String (slot % 2 == 0 ? 8 : 32));
        p->setAttribute ("steps", steps.joinIntoString (";"));
        ++slot;
    }
    return blockOf (*xml);
}

TEST (HostedState, PatternsAndSettingsSurviveTheWrapperIntoASecondInstance)
{
    auto first = HostedPlugin::load();
    auto second = HostedPlugin::load();
    ASSERT_NE (first.instance, nullptr);
    ASSERT_NE (second.instance, nullptr);

    const auto fresh = readHostState (*first.instance);
    ASSERT_GT (fresh.pluginBlock.getSize(), 9u);
    auto freshXml = xmlOf (fresh.pluginBlock);
    ASSERT_NE (freshXml, nullptr);
    ASSERT_NE (freshXml->getChildByName ("PATTERNS"), nullptr);
    EXPECT_EQ (freshXml->getChildByName ("PATTERNS")->getNumChildElements(), 64);

    const auto edited = editedState (*freshXml);
    writeHostState (*first.instance, fresh, edited);
    // Equality here also needs the edited XML to be laid out just as the plug-in writes it, down
    // to attribute order and spacing.
    EXPECT_EQ (readHostState (*first.instance).pluginBlock, edited);

    juce::MemoryBlock hostBlock;
    first.instance->getStateInformation (hostBlock);
    second.instance->setStateInformation (hostBlock.getData(), (int)hostBlock.getSize());
    const auto restored = readHostState (*second.instance);
    EXPECT_EQ (restored.pluginBlock, edited) << "every pattern, name and setting comes back byte for byte";

    const auto restoredXml = xmlOf (restored.pluginBlock);
    ASSERT_NE (restoredXml, nullptr);
    // Slot 1 takes names[1] plus "1" and, being odd, length 32; the parsed name shows that the
    // escaping is undone.
    auto* slot1 = restoredXml->getChildByName ("PATTERNS")->getChildElement (1);
    EXPECT_EQ (slot1->getStringAttribute ("name"), "A & <B> \"q\" 'a'1");
    EXPECT_EQ (slot1->getStringAttribute ("len"), "32");
}

TEST (HostedState, DamagedBlocksLeaveTheInstanceAsItWas)
{
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
    // Moves cutoff off its default, so a fall back to defaults would be noticed.
    plugin.getParameters()[1]->setValueNotifyingHost (0.8f);
    const auto before = readHostState (plugin);
    ASSERT_GT (before.pluginBlock.getSize(), 9u);

    std::string deep = "<?xml version=\"1.0\"?><BLORVA1><PATTERNS>";
    for (int depth = 0; depth < 100000; ++depth)
        deep += "<P>";
    juce::MemoryBlock deepBlock;
    {
        juce::MemoryOutputStream out (deepBlock, false);
        out.writeInt (0x21324356);
        out.writeInt ((int)deep.size() + 1);
        out << deep.c_str();
        out.writeByte (0);
    }
    juce::MemoryBlock garbage (3000);
    juce::Random (3).fillBitsRandomly (garbage.getData(), garbage.getSize());
    // The two cut blocks keep their header, which still states the uncut length.
    const juce::MemoryBlock damaged[] = {
        juce::MemoryBlock (before.pluginBlock.getData(), before.pluginBlock.getSize() / 2),
        juce::MemoryBlock (before.pluginBlock.getData(), 60),
        garbage,
        deepBlock,
    };
    for (const auto& block : damaged)
    {
        // Wrapper and tail come from the undamaged state each time, so only the inner block is
        // bad.
        writeHostState (plugin, before, block);
        EXPECT_EQ (readHostState (plugin).pluginBlock, before.pluginBlock);
    }
    EXPECT_NEAR (plugin.getParameters()[1]->getValue(), 0.8f, 1e-6);
}
} // namespace
