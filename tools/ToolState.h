#pragma once

#include "ToolOptions.h"

using namespace blorva;

namespace blorva
{
class BLORVA1AudioProcessor;
}

// Brings a fresh processor to what the command line asks for, in this order: the saved state
// (--state), the sound preset (--preset), the parameters (--set), the selected slot (--pattern), the chain
// (--chain) and the setting "followHost" (--follow), the notation stored into the selected slot
// (--notation), its length and timing (--length, --timing), then the random generator on it (--random,
// with the generator's options of the settings, stored as the panel would, with undo).
// Throws ToolError for a state file that is not a BLORVA-1 state and for unknown parameter IDs.
void prepareProcessor (BLORVA1AudioProcessor& processor, const PatternChoice& choice,
                       const std::vector<std::pair<juce::String, float>>& settings = {},
                       const std::optional<SoundPreset>& preset = {});

// Writes the processor's state block to the file, replacing it only once the whole block is written.
void writeStateFile (BLORVA1AudioProcessor& processor, const juce::File& file);

// Writes a bank file; throws "cannot write FILE" when it cannot, a missing folder included: the tool's
// writers make no folders, so a mistyped path is an error, not a new folder.
void writeToolBankFile (const PatternBank& bank, const juce::File& file);
