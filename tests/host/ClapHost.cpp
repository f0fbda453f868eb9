/*
 * Loads a built CLAP and drives it the way a host would, on top of the raw C interface. Loading
 * opens the library, initialises its entry, asks the factory for the single plug-in and
 * initialises that instance; the destructor undoes these steps in reverse. A caller then
 * activates, processes blocks and deactivates, while parameters, texts and state go through
 * extensions looked up at each call. The plug-in reaches back through the clap_host struct, whose
 * host_data is the ClapInstance, so timers it registers land in that object until idle runs them.
 * Activation and processing are tracked by flags, which keeps deactivate harmless when repeated.
 */
#include "ClapHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>

juce::File ClapInstance::file()
{
    // The environment is read at run time and wins over the path compiled in, so the same test
    // binary can be pointed at another build of the plug-in.
    if (auto* overridePath = std::getenv ("BLORVA_CLAP_FILE"))
        return juce::File (overridePath);
    return juce::File (BLORVA_CLAP_FILE);
}

const void* ClapInstance::hostExtension (const clap_host* host, const char* id)
{
    // Static because the plug-in may keep the returned pointer for as long as it lives. The
    // lambdas capture nothing, as C function pointers require, and find their instance through
    // host_data.
    static const clap_host_timer_support timerSupport{
        [] (const clap_host_t* h, uint32_t, clap_id* timerId)
        {
            // The period the plug-in asks for is ignored: a registered timer fires once per idle
            // call, however much time has passed.
            auto& timers = static_cast<ClapInstance*> (h->host_data)->timers;
            *timerId = static_cast<clap_id> (timers.size() + 1);
            timers.push_back (*timerId);
            return true;
        },
        [] (const clap_host_t* h, clap_id timerId)
        {
            auto& timers = static_cast<ClapInstance*> (h->host_data)->timers;
            timers.erase (std::remove (timers.begin(), timers.end(), timerId), timers.end());
            return true;
        }};
    juce::ignoreUnused (host);
    if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
        return &timerSupport;
    // Null is how a CLAP host says it lacks an extension, so the plug-in sees timer support and
    // nothing else.
    return nullptr;
}

std::unique_ptr<ClapInstance> ClapInstance::load (std::string& error)
{
    // On the heap from the start: the plug-in keeps the address of the host member, which must not
    // move. Each early return below destroys this half-built instance, and the destructor undoes
    // just the steps that succeeded.
    std::unique_ptr<ClapInstance> instance (new ClapInstance());
    const auto path = file().getFullPathName();
    if (! instance->library.open (path))
    {
        error = "cannot load " + path.toStdString();
        return nullptr;
    }
    instance->entry = static_cast<const clap_plugin_entry*> (instance->library.getFunction ("clap_entry"));
    // The version is checked before any function of the entry is called, since an incompatible
    // entry may lay out its functions differently.
    if (instance->entry == nullptr || ! clap_version_is_compatible (instance->entry->clap_version))
    {
        error = "no compatible clap_entry in " + path.toStdString();
        return nullptr;
    }
    if (! instance->entry->init (path.toRawUTF8()))
    {
        error = "clap_entry.init failed";
        return nullptr;
    }
    // Set only after init succeeded, because deinit must not be called for an entry that never
    // initialised.
    instance->entryInitialised = true;
    const auto* factory =
        static_cast<const clap_plugin_factory*> (instance->entry->get_factory (CLAP_PLUGIN_FACTORY_ID));
    // Exactly one plug-in is required, which is why index 0 below needs no search by id.
    if (factory == nullptr || factory->get_plugin_count (factory) != 1)
    {
        error = "the plug-in factory does not offer one plug-in";
        return nullptr;
    }
    const auto* descriptor = factory->get_plugin_descriptor (factory, 0);

    // The whole host struct is filled before create_plugin, since the plug-in may call back from
    // there or from its init, for instance to register a timer.
    auto& host = instance->host;
    host.clap_version = CLAP_VERSION;
    host.host_data = instance.get();
    host.name = "BLORVA-1 test host";
    host.vendor = "BLORVA";
    host.url = "https://blorva.example";
    host.version = "1";
    host.get_extension = hostExtension;
    // The three requests are accepted and dropped. idle calls on_main_thread whether or not a
    // callback was requested.
    host.request_restart = [] (const clap_host_t*) {};
    host.request_process = [] (const clap_host_t*) {};
    host.request_callback = [] (const clap_host_t*) {};

    instance->plugin = factory->create_plugin (factory, &host, descriptor->id);
    // When init fails, plugin is already set, so the destructor still destroys the instance.
    if (instance->plugin == nullptr || ! instance->plugin->init (instance->plugin))
    {
        error = "the factory did not create an instance that initialises";
        return nullptr;
    }
    return instance;
}

ClapInstance::~ClapInstance()
{
    // The order is fixed: stop and deactivate, destroy the plug-in, then deinitialise the entry.
    // The library member closes after this body, so the code being called is still loaded.
    deactivate();
    if (plugin != nullptr)
        plugin->destroy (plugin);
    if (entryInitialised)
        entry->deinit();
}

bool ClapInstance::activate (double sampleRate, uint32_t maxFrames)
{
    // Blocks may hold from 1 to maxFrames frames. The result is kept so that deactivate is called
    // only after an activation that succeeded.
    active = plugin->activate (plugin, sampleRate, 1, maxFrames);
    return active;
}

void ClapInstance::deactivate()
{
    // CLAP wants processing stopped before deactivation. Both flags are cleared, so the call from
    // the destructor does nothing after an explicit one.
    if (processing)
        plugin->stop_processing (plugin);
    processing = false;
    if (active)
        plugin->deactivate (plugin);
    active = false;
}

namespace
{
// Body is a CLAP event struct with a header member at its start. Copying it to bytes lets events
// of different sizes share one vector, and the header's size field tells the reader how many bytes
// belong to it.
template <typename Body>
ClapInstance::Event eventOf (uint16_t type, uint32_t time, Body body)
{
    body.header = {sizeof (Body), time, CLAP_CORE_EVENT_SPACE_ID, type, 0};
    ClapInstance::Event event;
    event.bytes.resize (sizeof (Body));
    std::memcpy (event.bytes.data(), &body, sizeof (Body));
    return event;
}
} // namespace

ClapInstance::Event ClapInstance::midi (uint32_t time, uint8_t status, uint8_t data1, uint8_t data2)
{
    clap_event_midi body{};
    body.port_index = 0;
    body.data[0] = status;
    body.data[1] = data1;
    body.data[2] = data2;
    return eventOf (CLAP_EVENT_MIDI, time, body);
}

ClapInstance::Event ClapInstance::note (uint16_t type, uint32_t time, int16_t key, double velocity)
{
    clap_event_note body{};
    // -1 means the host gives this note no id, so a note off finds its note by port, channel and
    // key.
    body.note_id = -1;
    body.port_index = 0;
    body.channel = 0;
    body.key = key;
    body.velocity = velocity;
    return eventOf (type, time, body);
}

ClapInstance::Event ClapInstance::parameter (uint32_t time, clap_id id, double value)
{
    clap_event_param_value body{};
    body.param_id = id;
    // -1 in note, port, channel and key is CLAP's wildcard: the value applies to the whole
    // parameter and not to one voice.
    body.note_id = -1;
    body.port_index = -1;
    body.channel = -1;
    body.key = -1;
    body.value = value;
    return eventOf (CLAP_EVENT_PARAM_VALUE, time, body);
}

clap_process_status ClapInstance::process (float* left, float* right, uint32_t frames, const std::vector<Event>& events,
                                           const clap_event_transport* transport)
{
    // Started with the first block after activation, so callers only have to call activate
    // beforehand.
    if (! processing)
        processing = plugin->start_processing (plugin);

    float* channels[] = {left, right};
    clap_audio_buffer output{};
    output.data32 = channels;
    output.channel_count = 2;

    clap_input_events input{};
    // The cast only fits the vector into a void pointer; the callbacks below read it as const. It
    // needs to live just for this call.
    input.ctx = const_cast<std::vector<Event>*> (&events);
    input.size = [] (const clap_input_events* list)
    { return static_cast<uint32_t> (static_cast<const std::vector<Event>*> (list->ctx)->size()); };
    input.get = [] (const clap_input_events* list, uint32_t index)
    { return &(*static_cast<const std::vector<Event>*> (list->ctx))[index].header(); };
    clap_output_events sent{};
    // Events the plug-in sends are reported as taken and then discarded.
    sent.try_push = [] (const clap_output_events*, const clap_event_header*) { return true; };

    clap_process data{};
    data.steady_time = steadyTime;
    data.frames_count = frames;
    data.transport = transport;
    data.audio_outputs = &output;
    data.audio_outputs_count = 1;
    data.in_events = &input;
    data.out_events = &sent;
    // The block carries the time of its first frame, then the counter moves on: two blocks of 750
    // frames get 0 and 750. It runs on while the transport is stopped.
    steadyTime += frames;
    return plugin->process (plugin, &data);
}

std::vector<clap_param_info> ClapInstance::parameters() const
{
    std::vector<clap_param_info> found;
    if (const auto* params = extension<clap_plugin_params> (CLAP_EXT_PARAMS))
        for (uint32_t i = 0; i < params->count (plugin); ++i)
        {
            clap_param_info info{};
            // An index the plug-in gives no info for is skipped, so a position in the result
            // equals the plug-in's index only when every call succeeds.
            if (params->get_info (plugin, i, &info))
                found.push_back (info);
        }
    return found;
}

std::optional<double> ClapInstance::value (clap_id id) const
{
    double held = 0.0;
    // Empty both when the extension is absent and when the plug-in refuses the id, so a held 0.0
    // stays distinct from a failure.
    if (const auto* params = extension<clap_plugin_params> (CLAP_EXT_PARAMS);
        params && params->get_value (plugin, id, &held))
        return held;
    return std::nullopt;
}

std::string ClapInstance::text (clap_id id, double value) const
{
    char display[CLAP_NAME_SIZE] = {};
    if (const auto* params = extension<clap_plugin_params> (CLAP_EXT_PARAMS);
        params && params->value_to_text (plugin, id, value, display, sizeof (display)))
        return display;
    return "(no text)";
}

std::vector<uint8_t> ClapInstance::saveState() const
{
    std::vector<uint8_t> saved;
    const auto* state = extension<clap_plugin_state> (CLAP_EXT_STATE);
    if (state == nullptr)
        return saved;
    clap_ostream stream{};
    stream.ctx = &saved;
    stream.write = [] (const clap_ostream* s, const void* buffer, uint64_t size) -> int64_t
    {
        auto& bytes = *static_cast<std::vector<uint8_t>*> (s->ctx);
        // a host hands out what it likes to take at a time: a few bytes, to catch a writer that assumes all
        const auto taken = std::min<uint64_t> (size, 4096);
        bytes.insert (bytes.end(), static_cast<const uint8_t*> (buffer), static_cast<const uint8_t*> (buffer) + taken);
        // The count tells the writer how far it got, and it must call again for the rest: 10000
        // bytes in one request arrive as 4096, 4096 and 1808.
        return static_cast<int64_t> (taken);
    };
    // A failed save drops the partial bytes, so an empty result stands for failure and for a
    // missing extension alike.
    if (! state->save (plugin, &stream))
        saved.clear();
    return saved;
}

bool ClapInstance::loadState (const std::vector<uint8_t>& saved)
{
    const auto* state = extension<clap_plugin_state> (CLAP_EXT_STATE);
    if (state == nullptr)
        return false;
    struct Reading
    {
        const std::vector<uint8_t>& bytes;
        size_t at = 0;
    } reading{saved};
    clap_istream stream{};
    stream.ctx = &reading;
    stream.read = [] (const clap_istream* s, void* buffer, uint64_t size) -> int64_t
    {
        auto& r = *static_cast<Reading*> (s->ctx);
        // The smallest of the request, what is left and 4096. At the end nothing is left, and the
        // returned 0 is CLAP's end of stream.
        const auto taken = std::min<uint64_t> ({size, r.bytes.size() - r.at, 4096});
        std::memcpy (buffer, r.bytes.data() + r.at, taken);
        r.at += taken;
        return static_cast<int64_t> (taken);
    };
    return state->load (plugin, &stream);
}

void ClapInstance::idle()
{
    if (const auto* timerSupport = extension<clap_plugin_timer_support> (CLAP_EXT_TIMER_SUPPORT))
        for (const auto id : std::vector<clap_id> (timers))
            timerSupport->on_timer (plugin, id);
    plugin->on_main_thread (plugin);
}

clap_event_transport clapTransport (double ppq, double bpm, bool playing, int64_t sample, double sampleRate)
{
    clap_event_transport transport{};
    transport.header = {sizeof (transport), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0};
    transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE | CLAP_TRANSPORT_HAS_TIME_SIGNATURE |
                      CLAP_TRANSPORT_HAS_SECONDS_TIMELINE | (playing ? uint32_t{CLAP_TRANSPORT_IS_PLAYING} : 0u);
    // CLAP holds beats and seconds as fixed point with 31 fractional bits. Sample 750 at 48000 Hz
    // is 1/64 s, exactly 2 to the 25th; other times round to the nearest unit.
    transport.song_pos_beats =
        static_cast<clap_beattime> (std::llround (ppq * static_cast<double> (CLAP_BEATTIME_FACTOR)));
    transport.song_pos_seconds = static_cast<clap_sectime> (
        std::llround (static_cast<double> (sample) / sampleRate * static_cast<double> (CLAP_SECTIME_FACTOR)));
    transport.tempo = bpm;
    // Bars count from 0 in a fixed 4/4: position 9.5 lies in bar 2, which starts at beat 8. Floor
    // instead of truncation puts positions before the start in negative bars.
    transport.bar_number = static_cast<int32_t> (std::floor (ppq / 4.0));
    transport.bar_start = static_cast<clap_beattime> (transport.bar_number) * 4 * CLAP_BEATTIME_FACTOR;
    transport.tsig_num = 4;
    transport.tsig_denom = 4;
    return transport;
}
