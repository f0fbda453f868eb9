#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The hosted instance is reachable only through its state and parameters. Its state, as JUCE's
// VST3 hosting returns it, is an XML wrapper whose "IComponent" text (base64) holds the plug-in's own
// block followed by the framework's private data; these helpers take that block out and put one in.
struct HostState
{
    juce::MemoryBlock pluginBlock; // the plug-in's own block: magic, length, XML, zero
    juce::MemoryBlock privateTail; // what the framework appended after it
    std::unique_ptr<juce::XmlElement> wrapper;
};

inline HostState readHostState (juce::AudioPluginInstance& instance)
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

inline void writeHostState (juce::AudioPluginInstance& instance, const HostState& like,
                            const juce::MemoryBlock& pluginBlock)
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

inline std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& pluginBlock)
{
    return juce::AudioProcessor::getXmlFromBinary (pluginBlock.getData(), (int)pluginBlock.getSize());
}

inline juce::MemoryBlock blockOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}
