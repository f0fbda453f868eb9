/*
 * Checks the parameter and settings tables row by row against rules that lookups and displays rely
 * on, then the conversions built around them: raw values to a block snapshot, values to text and
 * back, and commands to integers and back. Looping over the tables means a new row is checked
 * without touching these tests, while the case lists pin down exact results. No engine runs here
 * and the tests share no state.
 */
#include "engine/EngineCommands.h"
#include "engine/ParameterTable.h"
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace blorva;

// The tables the rest of the instrument reads: parameters, settings, and the panel's two commands.
namespace
{
TEST (ParameterTable, EveryRowIsConsistent)
{
    std::set<std::string> ids;
    std::set<int> slots, controllers;
    for (const auto& info : parameterTable)
    {
        SCOPED_TRACE (info.id);
        EXPECT_TRUE (ids.insert (info.id).second) << "one row per ID";
        EXPECT_LT (info.minimum, info.maximum);
        EXPECT_GE (info.defaultValue, info.minimum);
        EXPECT_LE (info.defaultValue, info.maximum);
        // Compares addresses, so the lookup must return this very row and not a copy or another
        // row with equal contents.
        EXPECT_EQ (findParameter (info.id), &info);
        if (info.kind == ParameterKind::choice)
        {
            // A choice's value is an index counted from 0, so the highest value is one less than
            // the number of choices.
            EXPECT_EQ (info.numChoices, (int)info.maximum + 1);
            EXPECT_EQ (info.numSteps(), info.numChoices);
        }
        // A negative slot marks a parameter that is not a smoothed knob. Such rows skip the slot
        // and controller checks.
        if (info.knobSlot >= 0)
        {
            EXPECT_TRUE (slots.insert (info.knobSlot).second);
            EXPECT_LT (info.knobSlot, numKnobSlots) << "the slots number the smoothed knobs from 0";
            EXPECT_TRUE (controllers.insert (info.controller).second);
            EXPECT_EQ (&knobSlotParameter (info.knobSlot), &info);
            EXPECT_EQ (controllerSlot (info.controller), info.knobSlot);
            EXPECT_FALSE (info.isStepped()) << "a knob glides";
        }
        // every default shows as a text that reads back as that default
        const auto text = parameterValueText (info, info.defaultValue);
        // The comparison is exact, so a default must survive its own display rounding. A default
        // of 0.225 shown as "22%" would come back changed and fail.
        EXPECT_EQ (parameterValueFromText (info, text), info.defaultValue) << text;
    }
    // The slots are distinct, not negative and below numKnobSlots, so having that many of them
    // means there is no gap.
    EXPECT_EQ (slots.size(), (std::size_t)numKnobSlots);
    EXPECT_EQ (findParameter ("nonsense"), nullptr);
}

TEST (ParameterTable, TheBlockSnapshotReadsTheRawValues)
{
    auto raw = defaultParameterValues();
    // Swing is held in percent and handed on as a fraction. The two switches sit on either side of
    // the threshold: 0.49 is off and 0.5 is on.
    raw[swingParameter] = 62.0f;
    raw[scaleParameter] = 1.9f;
    raw[syncParameter] = 0.49f;
    raw[dirtParameter] = 0.5f;
    // Past the last slot on purpose: 70 must come out as 63, not as an index outside the bank.
    raw[patternParameter] = 70.0f;
    const auto block = blockParametersFrom (raw);
    EXPECT_FLOAT_EQ (block.swing, 0.62f);
    EXPECT_EQ (block.scale, 1) << "truncated";
    EXPECT_FALSE (block.sync);
    EXPECT_TRUE (block.dirt);
    EXPECT_EQ (block.bpm, 124.0f);
    EXPECT_EQ (selectedSlotFrom (raw), 63);
}

TEST (ParameterTable, ValueTexts)
{
    // Slot 17 is 16 + 1, the second place in the second group of 16, hence B02. Tune carries a
    // sign even at zero, and a volume of 22.5 percent shows as 22.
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
        EXPECT_EQ (parameterValueText (parameterInfo (c.index), c.value), c.text) << c.text;
}

TEST (SettingsTable, RowsDefaultsAndMenuEntries)
{
    const Settings settings;
    std::set<std::string> keys;
    for (const auto& info : settingsTable)
    {
        SCOPED_TRACE (info.stateKey);
        EXPECT_TRUE (keys.insert (info.stateKey).second);
        EXPECT_EQ (&settingInfo (info.id), &info);
        EXPECT_EQ (settings[info.id], info.defaultValue);
        EXPECT_GE (info.defaultValue, info.minimum);
        EXPECT_LE (info.defaultValue, info.maximum);
        // A setting has menu entries exactly when it belongs to a menu section. One without the
        // other fails.
        EXPECT_EQ (info.menuCount > 0, info.section != SettingsMenuSection::none);
        if (info.isSwitch)
        {
            EXPECT_EQ (info.menuCount, 1);
        }
        for (int i = 0; i < info.menuCount; ++i)
        {
            if (! info.isSwitch)
            {
                EXPECT_GE (info.menu[(std::size_t)i].value, info.minimum);
                EXPECT_LE (info.menu[(std::size_t)i].value, info.maximum);
            }
        }
    }
    // Assignment stores any integer, and the limits apply only when clamped() reads it: 500 reads
    // as 127 and -8 as 0. Code that needs a legal value must go through clamped().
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
    // An unknown word decodes to no command, so it can neither start nor stop the preview.
    EXPECT_EQ (decodePreviewCommand (7), PreviewCommand::none);

    EXPECT_EQ (encodeAudition ({}), 0);
    // The note is stored plus one, with the accent in bit 12: 49 + 4096 = 4145. The added one
    // keeps a request for note 0, which becomes 1, apart from 0, which means no request.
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
