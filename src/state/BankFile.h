#pragma once

#include "patterns/Pattern.h"
#include "state/SavedDocument.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace blorva
{
// The 64 patterns as a file of their own, to take a bank of lines from one song to the next:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//
//   <BLORVA1BANK version="1">
//     <PATTERNS>
//       <P i="0" name="Acid Starter" len="16" steps="36,0,1;36,0,1;..."/>
//       ...
//
// the "PATTERNS" tree exactly as the saved state holds it, read with the state's rules.

namespace BankFormat
{
inline constexpr const char* rootTag = "BLORVA1BANK";
inline constexpr int currentVersion = 1;
inline constexpr const char* fileExtension = ".blorvabank";
inline constexpr SavedDocumentKind kind{rootTag, currentVersion, 1024 * 1024};
} // namespace BankFormat

juce::String bankToText (const PatternBank& bank);

struct BankRead
{
    std::optional<PatternBank> bank;
    FileRefusal refusal = FileRefusal::none;
};

// A bank file's bytes, through the state's bank reader: slots it does not describe are empty, values are
// clamped. Refused: anything that is not our bank, a newer version, and a file whose "PATTERNS" describes
// no slot at all.
BankRead bankFromText (const void* data, std::size_t size);
BankRead readBankFile (const juce::File& file);
bool writeBankFile (const PatternBank& bank, const juce::File& file);

// The status message for a refused bank file ("NOT A BANK FILE", ...).
juce::String bankRefusalStatus (FileRefusal refusal);
} // namespace blorva
