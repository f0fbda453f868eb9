/*
 * Checks the reader and writer of the state block directly, without a processor. Text is wrapped
 * as a block and read into an optional result that holds the version, the settings, an optional
 * bank and the tree of parameters. The tests cover how a version is read, a write and read that
 * must end in the same bytes, and input that must read as nothing.
 */
#include "StateTestSupport.h"

#include "patterns/FactoryBank.h"
#include "state/StateFormat.h"

#include <gtest/gtest.h>

using namespace blorva;

// The state block read and written apart from the processor, and the format's version.
namespace
{
using namespace StateTestSupport;

TEST (StateFormat, AStateWithoutAVersionIsTheFirstVersion)
{
    const auto old = readStateBlock (wrapXmlText ("<?xml version=\"1.0\"?><BLORVA1 accentVel=\"110\"/>").getData(), 64);
    ASSERT_TRUE (old.has_value());
    EXPECT_EQ (old->version, 1);
    EXPECT_EQ (old->settings[SettingId::accentVel], 110);
    EXPECT_EQ (old->settings[SettingId::uiWidth], 1280) << "missing settings at their defaults";
    EXPECT_FALSE (old->bank.has_value()) << "no patterns: the bank is left alone";

    // A missing version counts as 1, but one that is present and not a number reads as 0. A higher
    // number such as 7 is passed on and does not make the block unreadable.
    for (const auto& [text, version] : {std::pair{"1", 1}, {"7", 7}, {"x", 0}})
    {
        const auto block = wrapXmlText (std::string ("<BLORVA1 version=\"") + text + "\"/>");
        const auto read = readStateBlock (block.getData(), (int)block.getSize());
        ASSERT_TRUE (read.has_value()) << text;
        EXPECT_EQ (read->version, version) << text;
    }
}

TEST (StateFormat, TheWriterPutsTheVersionLastAndTheReaderGivesBackWhatWasWritten)
{
    Settings settings;
    settings[SettingId::keyMode] = 1;
    settings[SettingId::legato] = 0;
    auto bank = makeFactoryBank();
    bank[9] = bytesNamed ("Nine");
    const auto block = writeStateBlock (juce::ValueTree ("BLORVA1"), settings, bank);
    const auto text = xmlTextOf (block);
    EXPECT_NE (text.find ("uiWidth=\"1280\" version=\"1\">"), std::string::npos) << text.substr (0, 200);

    const auto read = readStateBlock (block.getData(), (int)block.getSize());
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->version, StateFormat::currentVersion);
    EXPECT_EQ (read->settings.values, settings.values);
    ASSERT_TRUE (read->bank.has_value());
    EXPECT_TRUE (*read->bank == bank);
    EXPECT_FALSE (read->parameters.getChildWithName ("PATTERNS").isValid()) << "the bank is taken out of the tree";
    // The parts that were read must write to the same block again. The writer takes the bank as an
    // argument of its own, which is why it may not also stay in the tree.
    EXPECT_EQ (writeStateBlock (read->parameters, read->settings, *read->bank), block);
}

TEST (StateFormat, WhatIsNotAStateOfOursReadsAsNothing)
{
    // The last text has the right root and is still refused, for its DOCTYPE.
    const std::string texts[] = {"<OTHER/>", "<BLORVA1>", "not xml", "<!DOCTYPE x><BLORVA1/>"};
    for (const auto& text : texts)
    {
        const auto block = wrapXmlText (text);
        EXPECT_FALSE (readStateBlock (block.getData(), (int)block.getSize()).has_value()) << text;
    }
    EXPECT_FALSE (readStateBlock (nullptr, 0).has_value());
    // Eight bytes are one short of the smallest frame: 4 magic bytes, 4 for the length and the
    // final zero.
    EXPECT_FALSE (readStateBlock ("12345678", 8).has_value());
}
} // namespace
