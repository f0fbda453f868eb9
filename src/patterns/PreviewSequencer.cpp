#include "voice/EngineState.h"

// Stub until the preview sequencer lands: the preview plays nothing yet.
void EngineState::sequencerTick (const BlockParameters&) noexcept {}
