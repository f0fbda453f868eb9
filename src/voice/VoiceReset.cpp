/*
 * Zeroes the voice's running signal and envelope memories in place, from one list that both kinds
 * of reset share and the safety kind extends.
 */
#include "voice/VoiceReset.h"

namespace blorva
{
void resetVoice (VoiceState& voice, VoiceReset reset) noexcept
{
    voice.stage1 = voice.stage2 = voice.stage3 = voice.stage4 = 0.0f;
    voice.phase = 0.0f;
    voice.ampEnvelope = 0.0f;
    voice.filterEnvelope = 0.0f;
    voice.accentLevel = 0.0f;
    // A held note is dropped as well.
    voice.gate = false;
    voice.accentGainSnap = true;
    voice.dcInput = voice.dcOutput = 0.0f;
    voice.highPassInput = voice.highPassOutput = 0.0f;
    if (reset == VoiceReset::safety)
    {
        voice.dirtHighPassInput = voice.dirtHighPassOutput = 0.0f;
        ++voice.safetyResets;
    }
}
} // namespace blorva
