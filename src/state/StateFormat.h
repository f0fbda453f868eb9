#pragma once

#include "engine/MidiLearn.h"
#include "engine/Settings.h"
#include "patterns/Pattern.h"
#include "patterns/PatternChain.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <optional>

namespace blorva
{
// The saved state block, read and written apart from the processor: the framework's binary wrapper
// around one single-line XML document whose root "BLORVA1" holds a "PARAM" child per host parameter,
// the "PATTERNS" child last, the settings as root attributes, the chain as the root attribute "chain"
// (slot labels, written only when there is one) and, from the first versioned state on, the format's
// version.

namespace StateFormat
{
inline constexpr const char* versionKey = "version";
inline constexpr const char* chainKey = "chain";
// the learned controllers ("cutoff:74 tune:21/3"), written only when there are any
inline constexpr const char* midiLearnKey = "midiLearn";
// The format this build writes. A state without a version attribute is the first version.
inline constexpr int currentVersion = 1;
// A bigger block is refused unread: ours stay under 20 KB.
inline constexpr std::size_t maxBytes = 4 * 1024 * 1024;
} // namespace StateFormat

struct SavedState
{
    juce::ValueTree parameters;      // the root with its "PARAM" children, the "PATTERNS" child removed
    Settings settings;               // as read, missing ones at their defaults; nothing clamped
    std::optional<PatternBank> bank; // none when the block has no "PATTERNS" child
    PatternChain chain;              // the slot labels read, the first 16; empty when there is none
    MidiLearnMap midiLearn{};        // none when the block holds none
    int version = 1;                 // above currentVersion: written by a later format, read for what this one knows
};

// What a block holds, or nothing when it is not a state of ours: too short or bigger than maxBytes,
// another magic number, a stored length of 0 or less, text that is not one plain well-formed document,
// another root type. Everything else degrades to defaults and clamps; repeated attributes count once,
// the first copy. What the bank cannot hold of the "PATTERNS" child (attributes a later format added)
// stays in the tree as a "PATTERNS" child of its own, for the writer to put back.
std::optional<SavedState> readStateBlock (const void* data, int sizeInBytes);

// The block for a parameter tree (the processor's, or one read back), the settings and the bank. The
// tree is copied; its "PATTERNS" children and setting attributes are replaced. Empty if the tree cannot
// be written as XML. Settings that came later are written only off their defaults, and so is the chain.
// A tree read from a later format keeps its version and everything this one did not understand, unless
// the block would then exceed maxBytes: it then holds only the parameters' values and this version.
juce::MemoryBlock writeStateBlock (const juce::ValueTree& parameters, const Settings& settings, const PatternBank& bank,
                                   const PatternChain& chain = {}, const MidiLearnMap& midiLearn = {});
} // namespace blorva
