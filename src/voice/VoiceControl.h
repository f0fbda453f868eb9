#pragma once

#include "voice/VoiceState.h"

namespace blorva
{
// How notes reach the voice. Each only writes fields, so callers may use them anywhere between samples.

// A new note from the top: no glide, filter envelope and sustain restart, the accent gain jumps to the
// note's. The amplitude envelope is left alone, so the attack starts wherever the last release left it.
void startNote (VoiceState& voice, int note, bool accent) noexcept;

// Legato or slide: only the target pitch, gate and accent change; pitch and envelopes carry on, the accent
// gain glides. Reopening a closed gate restarts the sustain level as a note start does.
void glideToNote (VoiceState& voice, int note, bool accent) noexcept;

// Closes the gate; the amplitude envelope fades out on its own from the sustain level reached.
void releaseNote (VoiceState& voice) noexcept;

// The resets of the voice are in VoiceReset.h.
} // namespace blorva
