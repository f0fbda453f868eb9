#include "engine/EngineCommands.h"
#include "engine/ParameterTable.h"
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The tables the rest of the instrument reads: parameters, settings, and the panel's two commands.
namespace
{
TEST (ParameterTable, EveryRowIsConsistent)
{
    std::set<std::string> ids;
    std::set<int> slots, controllers;
    for (const auto& spec : parameterTable)
    {
        SCOPED_TRACE (spec.id);
        EXPECT_TRUE (ids.insert (spec.id).second) << "one row per ID";
        EXPECT_LT (spec.minimum, spec.maximum);
        EXPECT_GE (spec.defaultValue, spec.minimum);
        EXPECT_LE (spec.defaultValue, spec.maximum);
        EXPECT_EQ (findParameter (spec.id), &spec);
        if (spec.kind == ParameterKind::choice)
        {
            EXPECT_EQ (spec.numChoices, (int)spec.maximum + 1);
            EXPECT_EQ (spec.numSteps(), spec.numChoices);
        }
        if (spec.knobSlot >= 0)
        {
            EXPECT_TRUE (slots.insert (spec.knobSlot).second);
            EXPECT_TRUE (controllers.insert (spec.controller).second);
            EXPECT_EQ (&knobSlotParameter (spec.knobSlot), &spec);
            EXPECT_EQ (controllerSlot (spec.controller), spec.knobSlot);
            EXPECT_FALSE (spec.isStepped()) << "a knob glides";
        }
        // every default shows as a text that reads back as that default
        const auto text = parameterValueText (spec, spec.defaultValue);
        EXPECT_EQ (parameterValueFromText (spec, text), spec.defaultValue) << text;
    }
    EXPECT_EQ (slots.size(), (std::size_t)kNumKnobSlots);
    EXPECT_EQ (findParameter ("nonsense"), nullptr);
}

TEST (ParameterTable, TheBlockSnapshotReadsTheRawValues)
{
    auto raw = defaultParameterValues();
    raw[swingParameter] = 62.0f;
    raw[scaleParameter] = 1.9f;
    raw[syncParameter] = 0.49f;
    raw[dirtParameter] = 0.5f;
    raw[patternParameter] = 70.0f;
    const auto block = blockParametersFrom (raw);
    EXPECT_FLOAT_EQ (block.swing, 0.62f);
    EXPECT_EQ (block.scale, 1) << "truncated";
    EXPECT_FALSE (block.sync);
    EXPECT_TRUE (block.dirt);
    EXPECT_EQ (block.cutoff, 0.35f);
    EXPECT_EQ (block.bpm, 124.0f);
    EXPECT_EQ (selectedSlotFrom (raw), 63);
}

TEST (ParameterTable, ValueTexts)
{
    const struct
    {
        ParameterIndex index;
        float value;
        const char* text;
    } cases[] = {
        {tuneParameter, -3.5f, "-3.50 st"}, {tuneParameter, 0.0f, "+0.00 st"},     {cutoffParameter, 0.5f, "50%"},
        {bpmParameter, 124.0f, "124 BPM"},  {swingParameter, 62.0f, "62%"},        {patternParameter, 17.0f, "B02"},
        {scaleParameter, 2.0f, "1/16"},     {filtermodeParameter, 3.0f, "Modern"}, {syncParameter, 1.0f, "On"},
        {dirtParameter, 0.0f, "Off"},       {waveParameter, 1.0f, "Square"},       {volumeParameter, 0.225f, "22%"}};
    for (const auto& c : cases)
        EXPECT_EQ (parameterValueText (parameterSpec (c.index), c.value), c.text) << c.text;
}

TEST (SettingsTable, RowsDefaultsAndMenuEntries)
{
    const Settings settings;
    std::set<std::string> keys;
    std::set<int> menuIds;
    for (const auto& spec : settingsTable)
    {
        SCOPED_TRACE (spec.stateKey);
        EXPECT_TRUE (keys.insert (spec.stateKey).second);
        EXPECT_EQ (&settingSpec (spec.id), &spec);
        EXPECT_EQ (settings[spec.id], spec.defaultValue);
        EXPECT_GE (spec.defaultValue, spec.minimum);
        EXPECT_LE (spec.defaultValue, spec.maximum);
        EXPECT_EQ (spec.menuCount > 0, spec.section != SettingsMenuSection::none);
        if (spec.isSwitch)
        {
            EXPECT_EQ (spec.menuCount, 1);
        }
        for (int i = 0; i < spec.menuCount; ++i)
        {
            EXPECT_TRUE (menuIds.insert (spec.firstMenuId + i).second) << "one result ID per entry";
            if (! spec.isSwitch)
            {
                EXPECT_GE (spec.menu[(std::size_t)i].value, spec.minimum);
                EXPECT_LE (spec.menu[(std::size_t)i].value, spec.maximum);
            }
        }
    }
    Settings odd;
    odd[SettingId::accentVel] = 500;
    odd[SettingId::randomStyle] = -8;
    EXPECT_EQ (odd.clamped (SettingId::accentVel), 127);
    EXPECT_EQ (odd.clamped (SettingId::randomStyle), 0);
    EXPECT_EQ (odd[SettingId::accentVel], 500) << "kept as set";
}

TEST (EngineCommands, WordsAndBack)
{
    for (const auto command : {PreviewCommand::none, PreviewCommand::start, PreviewCommand::stop})
        EXPECT_EQ (decodePreviewCommand (encodePreviewCommand (command)), command);
    EXPECT_EQ (decodePreviewCommand (7), PreviewCommand::none);

    EXPECT_EQ (encodeAudition ({}), 0);
    EXPECT_EQ (encodeAudition ({true, 48, true}), (48 + 1) | (1 << 12));
    for (const auto& request :
         {AuditionRequest{true, 0, false}, AuditionRequest{true, 84, true}, AuditionRequest{true, 127, false}})
    {
        const auto back = decodeAudition (encodeAudition (request));
        EXPECT_TRUE (back.requested);
        EXPECT_EQ (back.note, request.note);
        EXPECT_EQ (back.accent, request.accent);
    }
    EXPECT_FALSE (decodeAudition (0).requested);
    EXPECT_EQ (decodeAudition (encodeAudition ({true, 300, false})).note, 127) << "a MIDI note";
}
} // namespace
