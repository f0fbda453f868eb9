#pragma once

#include "voice/VoiceState.h"

namespace blorva
{
// The one list of what a reset of the voice clears, for its two occasions. Pitch, target pitch, sustain
// level and the accent flag carry on through both; the next sample takes its accent gain at once.
enum class VoiceReset
{
    playback, // construction, prepareToPlay: a fresh start of playback; the dirt band's memory stays
    safety    // the output was not finite: also the dirt band, which would otherwise stay poisoned
};

void resetVoice (VoiceState& voice, VoiceReset reset) noexcept;

// Silences the voice for a fresh start of playback (construction, prepareToPlay).
inline void resetVoiceForPlayback (VoiceState& voice) noexcept { resetVoice (voice, VoiceReset::playback); }

// Clears what a numerical blow-up can poison.
inline void applySafetyReset (VoiceState& voice) noexcept { resetVoice (voice, VoiceReset::safety); }
} // namespace blorva
