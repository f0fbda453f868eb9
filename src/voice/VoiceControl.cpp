#include "voice/VoiceControl.h"

namespace blorva
{
void startNote (VoiceState& voice, int note, bool accent) noexcept
{
    voice.pitch = static_cast<float> (note);
    voice.targetPitch = static_cast<float> (note);
    voice.filterEnvelope = 1.0f;
    voice.sustainLevel = 1.0f;
    voice.gate = true;
    voice.accent = accent;
    voice.accentGainSnap = true;
}

void glideToNote (VoiceState& voice, int note, bool accent) noexcept
{
    // A glide that reopens a closed gate (a held key returned to after the preview stopped or a safety
    // reset) starts its sustain afresh, as a note start would.
    if (! voice.gate)
        voice.sustainLevel = 1.0f;
    voice.targetPitch = static_cast<float> (note);
    voice.gate = true;
    voice.accent = accent;
}

void releaseNote (VoiceState& voice) noexcept { voice.gate = false; }
} // namespace blorva
