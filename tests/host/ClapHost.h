#pragma once

#include <clap/clap.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The built CLAP hosted through its C interface alone, as a CLAP host does: the file, its entry, the
// factory, one instance activated and processed with input events and a transport.
class ClapInstance final
{
public:
    static juce::File file();

    // Loads the file and creates its one plug-in; nullptr with the reason in error when that fails.
    static std::unique_ptr<ClapInstance> load (std::string& error);
    ~ClapInstance();

    ClapInstance (const ClapInstance&) = delete;
    ClapInstance& operator= (const ClapInstance&) = delete;

    const clap_plugin_descriptor& descriptor() const { return *plugin->desc; }
    const clap_plugin* handle() const { return plugin; }
    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();

    // One event of a block: the bytes of one clap event, its header first.
    struct Event
    {
        std::vector<uint8_t> bytes;
        const clap_event_header& header() const { return *reinterpret_cast<const clap_event_header*> (bytes.data()); }
    };
    static Event midi (uint32_t time, uint8_t status, uint8_t data1, uint8_t data2);
    static Event note (uint16_t type, uint32_t time, int16_t key, double velocity);
    static Event parameter (uint32_t time, clap_id id, double value);

    // Processes a block into left and right; events in time order; transport null while the host has none.
    clap_process_status process (float* left, float* right, uint32_t frames, const std::vector<Event>& events,
                                 const clap_event_transport* transport);

    std::vector<clap_param_info> parameters() const;
    std::optional<double> value (clap_id id) const;
    std::string text (clap_id id, double value) const;

    std::vector<uint8_t> saveState() const;
    bool loadState (const std::vector<uint8_t>& state);

    // Runs the timers the plug-in asked the host for, as a host's message loop does.
    void idle();

private:
    ClapInstance() = default;

    static const void* hostExtension (const clap_host* host, const char* id);

    juce::DynamicLibrary library;
    const clap_plugin_entry* entry = nullptr;
    bool entryInitialised = false;
    clap_host host{};
    const clap_plugin* plugin = nullptr;
    bool active = false;
    bool processing = false;
    int64_t steadyTime = 0;
    std::vector<clap_id> timers;
};

// A transport at a position in quarter notes and a sample, playing or stopped, at a tempo: what a host sends
// with a block. The wrapper takes the sample from the time in seconds, so only times that the fixed point
// holds exactly give the sample back.
clap_event_transport clapTransport (double ppq, double bpm, bool playing, int64_t sample, double sampleRate);
