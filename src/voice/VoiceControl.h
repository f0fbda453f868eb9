#pragma once

#include "voice/VoiceState.h"

// How notes reach the voice. Each only writes fields, so callers may use them anywhere between samples.

// A new note from the top: no glide, filter envelope and sustain restart, the accent gain jumps to the
// note's. The amplitude envelope is left alone, so the attack starts wherever the last release left it.
void startNote (VoiceState& voice, int note, bool accent) noexcept;

// Legato or slide: only the target pitch, gate and accent change; pitch and envelopes carry on, the accent
// gain glides. Reopening a closed gate restarts the sustain level as a note start does.
void glideToNote (VoiceState& voice, int note, bool accent) noexcept;

// Closes the gate; the amplitude envelope fades out on its own from the sustain level reached.
void releaseNote (VoiceState& voice) noexcept;

// Silences the voice for a fresh start of playback (construction, prepareToPlay): filter stages, phase,
// envelopes, accent level, gate, DC blocker and mode-0 high-pass; the next sample takes its accent gain at
// once. Pitch, target pitch, sustain level, accent flag and the dirt high-pass memory keep their values.
void resetVoiceForPlayback (VoiceState& voice) noexcept;
