#pragma once

#include "voice/VoiceState.h"

#include <ostream>
#include <vector>

using namespace blorva;

// What the voice did at one sample, as a test sees it from outside: 'S' a note started (filter envelope
// restarted), 'G' a glide to another pitch without a restart, 'R' the gate closed.
struct VoiceEvent
{
    int sample = 0;
    char kind = 0;
    int note = 0;
    bool accent = false;

    bool operator== (const VoiceEvent& other) const
    {
        return sample == other.sample && kind == other.kind && note == other.note && accent == other.accent;
    }
};

inline std::ostream& operator<< (std::ostream& out, const VoiceEvent& e)
{
    return out << e.kind << e.note << (e.accent ? "a" : "") << "@" << e.sample;
}

// Looks at the voice after every sample and notes its events.
struct VoiceWatcher
{
    std::vector<VoiceEvent> events;
    bool gate = false;
    float target = -1.0f;
    float filterEnvelope = 0.0f;

    void look (const VoiceState& voice, int sample)
    {
        const int note = (int)voice.targetPitch;
        if (voice.filterEnvelope > filterEnvelope)
            events.push_back ({sample, 'S', note, voice.accent});
        else if (voice.gate && voice.targetPitch != target)
            events.push_back ({sample, 'G', note, voice.accent});
        else if (gate && ! voice.gate)
            events.push_back ({sample, 'R', note, voice.accent});
        gate = voice.gate;
        target = voice.targetPitch;
        filterEnvelope = voice.filterEnvelope;
    }

    // The note starts only, as (sample, note) pairs.
    std::vector<std::pair<int, int>> starts() const
    {
        std::vector<std::pair<int, int>> result;
        for (const auto& e : events)
            if (e.kind == 'S')
                result.emplace_back (e.sample, e.note);
        return result;
    }
};
