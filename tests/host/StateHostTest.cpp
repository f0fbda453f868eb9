#include "HostedPlugin.h"

#include <gtest/gtest.h>

// The hosted instance is reachable only through its state and parameters. Its state, as JUCE's
// VST3 hosting returns it, is an XML wrapper whose "IComponent" text (base64) holds the plug-in's own
// block followed by the framework's private data; these helpers take that block out and put one in.
namespace
{
struct HostState
{
    juce::MemoryBlock pluginBlock; // the plug-in's own block: magic, length, XML, zero
    juce::MemoryBlock privateTail; // what the framework appended after it
    std::unique_ptr<juce::XmlElement> wrapper;
};

HostState readHostState (juce::AudioPluginInstance& instance)
{
    HostState result;
    juce::MemoryBlock hostBlock;
    instance.getStateInformation (hostBlock);
    result.wrapper = juce::AudioProcessor::getXmlFromBinary (hostBlock.getData(), (int)hostBlock.getSize());
    if (result.wrapper == nullptr)
        return result;
    auto* component = result.wrapper->getChildByName ("IComponent");
    juce::MemoryBlock componentData;
    if (component == nullptr || ! componentData.fromBase64Encoding (component->getAllSubText()) ||
        componentData.getSize() < 9)
        return result;
    const auto storedLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (componentData.getData(), 4));
    const auto blockSize = juce::jmin ((std::size_t)storedLength + 9, componentData.getSize());
    result.pluginBlock = juce::MemoryBlock (componentData.getData(), blockSize);
    result.privateTail = juce::MemoryBlock (juce::addBytesToPointer (componentData.getData(), blockSize),
                                            componentData.getSize() - blockSize);
    return result;
}

void writeHostState (juce::AudioPluginInstance& instance, const HostState& like, const juce::MemoryBlock& pluginBlock)
{
    juce::MemoryBlock componentData (pluginBlock);
    componentData.append (like.privateTail.getData(), like.privateTail.getSize());
    juce::XmlElement wrapper (*like.wrapper);
    wrapper.getChildByName ("IComponent")->deleteAllTextElements();
    wrapper.getChildByName ("IComponent")->addTextElement (componentData.toBase64Encoding());
    juce::MemoryBlock hostBlock;
    juce::AudioProcessor::copyXmlToBinary (wrapper, hostBlock);
    instance.setStateInformation (hostBlock.getData(), (int)hostBlock.getSize());
}

std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& pluginBlock)
{
    return juce::AudioProcessor::getXmlFromBinary (pluginBlock.getData(), (int)pluginBlock.getSize());
}

juce::MemoryBlock blockOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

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
        for (int k = 0; k < 32; ++k)
            steps.add (juce::String (24 + (slot * 7 + k * 5) % 61) + "," + juce::String ((slot + k) % 8) + "," +
                       juce::String ((slot + k) % 4));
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
    EXPECT_EQ (readHostState (*first.instance).pluginBlock, edited);

    juce::MemoryBlock hostBlock;
    first.instance->getStateInformation (hostBlock);
    second.instance->setStateInformation (hostBlock.getData(), (int)hostBlock.getSize());
    const auto restored = readHostState (*second.instance);
    EXPECT_EQ (restored.pluginBlock, edited) << "every pattern, name and setting comes back byte for byte";

    const auto restoredXml = xmlOf (restored.pluginBlock);
    ASSERT_NE (restoredXml, nullptr);
    auto* slot1 = restoredXml->getChildByName ("PATTERNS")->getChildElement (1);
    EXPECT_EQ (slot1->getStringAttribute ("name"), "A & <B> \"q\" 'a'1");
    EXPECT_EQ (slot1->getStringAttribute ("len"), "32");
}

TEST (HostedState, DamagedBlocksLeaveTheInstanceAsItWas)
{
    auto hosted = HostedPlugin::load();
    ASSERT_NE (hosted.instance, nullptr);
    auto& plugin = *hosted.instance;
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
    const juce::MemoryBlock damaged[] = {
        juce::MemoryBlock (before.pluginBlock.getData(), before.pluginBlock.getSize() / 2),
        juce::MemoryBlock (before.pluginBlock.getData(), 60),
        garbage,
        deepBlock,
    };
    for (const auto& block : damaged)
    {
        writeHostState (plugin, before, block);
        EXPECT_EQ (readHostState (plugin).pluginBlock, before.pluginBlock);
    }
    EXPECT_NEAR (plugin.getParameters()[1]->getValue(), 0.8f, 1e-6);
}
} // namespace
