"""Ardour 7 as a host for the built BLORVA-1 plug-ins, headless: sessions made with Ardour's own
command-line tools, edited through its Lua session tool on the Dummy audio backend, and exported
with its exporter. Every session lives in a sandbox folder with a home of its own, so that nothing
of the user's Ardour setup is read or written."""

import base64
import os
import re
import shutil
import struct
import subprocess
import xml.etree.ElementTree as ElementTree
from fractions import Fraction

SAMPLE_RATE = 48000
# Ardour keeps beat positions in ticks of this size, whatever the file's resolution.
TICKS_PER_BEAT = 1920
# ardour7-export activates the plug-in afresh (prepareToPlay), then runs it this many blocks of
# EXPORT_BLOCK samples with the transport stopped before it rolls from the session's start: 93 of its
# export pre-roll ("export-preroll", 2 s), 6 of its start-up (all it runs with the pre-roll at 0), and for
# the LV2, activated sooner, 2 more. Measured on Ardour 7.3 with a build of the plug-in that logged
# every block; the same in every run, on a loaded machine too.
EXPORT_BLOCK = 1024
EXPORT_STOPPED_BLOCKS = {"VST3": 99, "LV2": 101}
# Ardour's automation type of an LV2 plug-in's patch properties (PluginPropertyAutomation), which its
# Lua bindings do not name; the property's URID is the parameter's id.
LUA_PROPERTY_AUTOMATION = 8
# URIDs are handed out from 1 in the order they are mapped; Ardour maps a few hundred of its own.
LUA_HIGHEST_URID = 4096
# How long one Ardour program may take before the run counts as hung (an export takes about 5 s
# alone; on a machine loaded by the rest of the suite it has taken over 120).
PROGRAM_TIMEOUT_SECONDS = 240

ARDOUR_LIBRARIES = "/usr/lib/ardour7"
VST3_SCANNER = ARDOUR_LIBRARIES + "/ardour-vst3-scanner"


class HostError(AssertionError):
    pass


class CrashedHost(HostError):
    pass


class HungHost(HostError):
    pass


def run(command, env, what, timeout=PROGRAM_TIMEOUT_SECONDS, errors_apart=False):
    """Runs an Ardour program and returns what it printed. With errors_apart, only its standard output:
    the libraries' warnings on standard error can land in the middle of a line of the script's results."""
    try:
        done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE if errors_apart else subprocess.STDOUT, timeout=timeout,
                              text=True, errors="replace")
    except subprocess.TimeoutExpired as expired:
        raise HungHost(f"{what}: no end after {timeout} s\n{expired.output or ''}")
    printed = done.stdout + (done.stderr or "")
    if done.returncode < 0:
        raise CrashedHost(f"{what}: killed by signal {-done.returncode}\n{printed}")
    if done.returncode != 0:
        raise HostError(f"{what}: exit {done.returncode}\n{printed}")
    return done.stdout


def run_again_after_a_crash(command, env, what, folder, errors_apart=False):
    """Runs an Ardour program on the session in folder; if Ardour itself dies by a signal, which
    ardour7-lua now and then does while it adds a track on a heavily loaded machine (a SIGSEGV in
    Ardour, seen about once in ten full runs of the suite), or hangs, which ardour7-export now and
    then does on such a machine (its main thread waiting for the butler, the butler in its transport
    work, no thread in the plug-in: twice in 22 runs of the suite beside the sanitizer shards), or
    aborts in its allocator ("double free or corruption", seen with no plug-in in the session too;
    "munmap_chunk(): invalid pointer"), runs it again on the session as it was before the first try,
    up to twice: a suite makes dozens of these calls, so one retry alone still leaves a lost run likely
    enough to matter.
    Any other failure fails at once."""
    kept = folder + ".before-" + what
    shutil.rmtree(kept, ignore_errors=True)
    shutil.copytree(folder, kept, symlinks=True)
    try:
        for retries_left in (2, 1):
            try:
                return run(command, env, what, errors_apart=errors_apart)
            except (CrashedHost, HungHost) as crash:
                print(f"{what} crashed or hung ({crash}); running it again on the session as it was "
                      f"({retries_left} more {'try' if retries_left == 1 else 'tries'})")
                shutil.rmtree(folder)
                shutil.copytree(kept, folder, symlinks=True)
        return run(command, env, what, errors_apart=errors_apart)
    finally:
        shutil.rmtree(kept, ignore_errors=True)


class Plugin:
    """One built format of the plug-in, as Ardour finds and names it."""

    def __init__(self, kind, bundle):
        self.kind = kind  # "VST3" or "LV2"
        self.bundle = os.path.abspath(bundle)
        if not os.path.isdir(self.bundle):
            raise HostError(f"no {kind} bundle at {self.bundle}")
        self.identifier = None  # the VST3 class id or the LV2 URI, read from what the build wrote

    def lua_type(self):
        return "ARDOUR.PluginType." + self.kind


class Sandbox:
    """A home folder for Ardour with the plug-ins where Ardour looks for them."""

    def __init__(self, folder, vst3=None, lv2=None):
        self.folder = os.path.abspath(folder)
        shutil.rmtree(self.folder, ignore_errors=True)
        self.home = os.path.join(self.folder, "home")
        os.makedirs(self.home)
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith(("XDG_", "ARDOUR_", "LV2_", "VST3_", "DISPLAY", "WAYLAND"))}
        self.env.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"), LANG="C.UTF-8", LC_ALL="C.UTF-8")
        # Without DISPLAY, JUCE inside the plug-in falls back to :0 and dies with whatever X server a
        # parallel test has there once it closes; a display that never exists keeps it headless.
        self.env["DISPLAY"] = ":65000"
        self.plugins = {}
        if vst3:
            self._install_vst3(vst3)
        if lv2:
            self._install_lv2(lv2)

    def _install_vst3(self, plugin):
        # Ardour finds VST3 bundles in ~/.vst3 and lists those that its scanner has indexed; the
        # scanner is what Ardour runs when it discovers plug-ins.
        installed = os.path.join(self.home, ".vst3", os.path.basename(plugin.bundle))
        shutil.copytree(plugin.bundle, installed)
        scanner_env = dict(self.env, LD_LIBRARY_PATH=ARDOUR_LIBRARIES)
        report = run([VST3_SCANNER, "-f", "-v", installed], scanner_env, "ardour-vst3-scanner")
        found = re.search(r'<VST3Info uid="([0-9A-F]{32})"', report)
        if not found:
            raise HostError(f"Ardour's VST3 scanner found no plug-in in {installed}\n{report}")
        plugin.identifier = found.group(1)
        self.plugins["VST3"] = plugin

    def _install_lv2(self, plugin):
        manifest = os.path.join(plugin.bundle, "manifest.ttl")
        with open(manifest, encoding="utf-8") as text:
            found = re.search(r"<([^>]+)>\s*a\s+lv2:Plugin", text.read())
        if not found:
            raise HostError(f"{manifest} names no lv2:Plugin")
        plugin.identifier = found.group(1)
        # Ardour's own plug-ins stay in the path: a session without them warns on every load.
        self.env["LV2_PATH"] = os.path.dirname(plugin.bundle) + ":/usr/lib/lv2"
        self.plugins["LV2"] = plugin


class ArdourSession:
    """A session folder and what Ardour's tools and our edits do to it."""

    def __init__(self, sandbox, name):
        self.sandbox = sandbox
        self.name = name
        self.folder = os.path.join(sandbox.folder, name)
        self.file = os.path.join(self.folder, name + ".ardour")
        run(["ardour7-new_empty_session", "-s", str(SAMPLE_RATE), self.folder, name], sandbox.env,
            "ardour7-new_empty_session")

    # -- Lua --------------------------------------------------------------------------------------

    def lua(self, body, save=True):
        """Loads the session on the Dummy backend, runs body and saves; returns what body printed
        on lines that start with "=" (the rest is Ardour's own talk)."""
        script = f"""
assert(not AudioEngine:set_backend("None (Dummy)", "", ""):isnil(), "no Dummy backend")
assert(load_session({lua_string(self.folder)}, {lua_string(self.name)}), "the session did not load")
function result(...) print("= " .. table.concat({{...}}, " ")) end
-- What reaches a plug-in through its audio thread (the LV2's property changes) needs cycles to run.
function let_the_engine_run(samples)
  local start = Session:engine():processed_samples()
  for _ = 1, 1000 do
    if Session:engine():processed_samples() >= start + samples then return end
    ARDOUR.LuaAPI.usleep(10000)
  end
  error("the audio engine does not run")
end
{body}
{"Session:save_state('', false, false, false, false, false)" if save else ""}
close_session()
print("= done")
"""
        path = os.path.join(self.sandbox.folder, self.name + "-script.lua")
        with open(path, "w", encoding="utf-8") as out:
            out.write(script)
        output = run_again_after_a_crash(["ardour7-lua", path], self.sandbox.env, "ardour7-lua", self.folder,
                                         errors_apart=True)
        results = [line[2:] for line in output.splitlines() if line.startswith("= ")]
        if not results or results[-1] != "done":
            raise HostError(f"the Lua script stopped before its end\n{output}")
        return results[:-1]

    def add_instrument_track(self, kind, tempo):
        """A stereo master bus, one MIDI track holding the plug-in, and the session's tempo."""
        plugin = self.sandbox.plugins[kind]
        self.lua(f"""
assert(Session:add_master_bus(ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2)) == 0, "no master bus")
local info = ARDOUR.LuaAPI.new_plugin_info({lua_string(plugin.identifier)}, {plugin.lua_type()})
assert(not info:isnil(), "Ardour does not list the {kind} plug-in")
local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
    ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), true, info, nil, nil, 1, "Bass",
    ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
local track = tracks:front()
assert(not track:nth_plugin(0):isnil(), "the track holds no plug-in")
-- Headless, nothing connects new tracks to the master bus as the editor does.
assert(track:output():audio(0):connect("Master/audio_in 1") == 0)
assert(track:output():audio(1):connect("Master/audio_in 2") == 0)
local map = Temporal.TempoMap.fetch_writable()
map:set_tempo(Temporal.Tempo({tempo}, {tempo}, 4), Temporal.timepos_t(0))
Temporal.TempoMap.update(map)
""")

    def set_tempo_map(self, points):
        """The session's tempo map: (beat, bpm, ramps) points, each tempo from its beat on, ramping to the next
        point's where ramps is true (Ardour ramps linearly in quarter notes)."""
        body = "local map = Temporal.TempoMap.fetch_writable()\n"
        # a ramp's end is the tempo of the point after it: that point goes in first
        for index in reversed(range(len(points))):
            beat, bpm, ramps = points[index]
            end = points[index + 1][1] if ramps else bpm
            body += (f"map:set_tempo(Temporal.Tempo({bpm!r}, {end!r}, 4), "
                     f"Temporal.timepos_t.from_ticks({round(beat * TICKS_PER_BEAT)}))\n")
        self.lua(body + "Temporal.TempoMap.update(map)\n")

    def samples_at_ticks(self, ticks):
        """The samples where the session's tempo map puts these positions (in ticks from its start)."""
        body = "local map = Temporal.TempoMap.read()\n" + "".join(
            f"result(map:sample_at_beats(Temporal.Beats({tick // TICKS_PER_BEAT}, {tick % TICKS_PER_BEAT})))\n"
            for tick in ticks)
        return [int(line) for line in self.lua(body, save=False)]

    # A knob as Ardour offers it: the VST3's parameters are control ports with values 0..1; JUCE's LV2
    # offers them as patch properties in their own units, which Ardour makes into controls of their
    # own (automatable too), found by their labels.
    _FIND_CONTROL = """
local insert = Session:route_by_name("Bass"):nth_plugin(0):to_insert()
local function plugin_control(label)
  if {is_lv2} then
    for id = 1, {highest_urid} do
      local control = insert:to_automatable():automation_control(
          Evoral.Parameter({property_automation}, 0, id), false)
      if not control:isnil() and control:desc().label == label then return control end
    end
  else
    local plugin = insert:plugin(0)
    for i = 0, plugin:parameter_count() - 1 do
      local index = plugin:nth_parameter(i, true)
      if plugin:parameter_is_input(index) and plugin:parameter_is_control(index)
          and plugin:parameter_label(index) == label then
        return insert:to_automatable():automation_control(
            Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, index), false)
      end
    end
  end
  error("Ardour offers no control named " .. label)
end
"""

    def _control_script(self, kind, body):
        return self._FIND_CONTROL.format(is_lv2="true" if kind == "LV2" else "false", highest_urid=LUA_HIGHEST_URID,
                                         property_automation=LUA_PROPERTY_AUTOMATION) + body

    def set_plugin_parameters(self, kind, values):
        """Turns knobs through Ardour's controls: {label: value}, in the units the format's controls
        take. Returns what the controls hold afterwards."""
        body = "".join(f"""
local control = plugin_control({lua_string(label)})
control:set_value({value!r}, PBD.GroupControlDisposition.NoGroup)
result(string.format("%.9g", control:get_value()), {lua_string(label)})
""" for label, value in values.items()) + f"let_the_engine_run({2 * EXPORT_BLOCK})\n"
        lines = self.lua(self._control_script(kind, body))
        return {line.split(" ", 1)[1]: float(line.split(" ", 1)[0]) for line in lines}

    def automate_plugin_parameter(self, kind, label, value, seconds):
        """A knob automated in Ardour: an automation line at value from the session's start to
        seconds, played back (the units as set_plugin_parameters takes them)."""
        self.lua(self._control_script(kind, f"""
local control = plugin_control({lua_string(label)})
control:alist():add(Temporal.timepos_t(0), {value!r}, false, true)
control:alist():add(Temporal.timepos_t({round(seconds * SAMPLE_RATE)}), {value!r}, false, true)
control:set_automation_state(ARDOUR.AutoState.Play)
"""))

    def plugin_control_labels(self, kind):
        """The labels of the knobs Ardour offers for the plug-in, in Ardour's order."""
        if kind == "LV2":
            body = f"""
for id = 1, {LUA_HIGHEST_URID} do
  local control = insert:to_automatable():automation_control(Evoral.Parameter({LUA_PROPERTY_AUTOMATION}, 0, id), false)
  if not control:isnil() then
    result(control:alist():isnil() and "fixed" or "automatable", control:desc().label)
  end
end
"""
        else:
            body = """
local plugin = insert:plugin(0)
for i = 0, plugin:parameter_count() - 1 do
  local index = plugin:nth_parameter(i, true)
  if plugin:parameter_is_input(index) and plugin:parameter_is_control(index) then
    local control = insert:to_automatable():automation_control(
        Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, index), false)
    result(control:alist():isnil() and "fixed" or "automatable", plugin:parameter_label(index))
  end
end
"""
        lines = self.lua(self._control_script(kind, body), save=False)
        return [tuple(reversed(line.split(" ", 1))) for line in lines]

    def region_notes(self):
        """The notes of the track's regions as Ardour holds them: (start in beat ticks of the
        session, length in ticks, key, velocity)."""
        lines = self.lua("""
for region in Session:route_by_name("Bass"):to_track():playlist():region_list():iter() do
  for note in ARDOUR.LuaAPI.note_list(region:to_midiregion():midi_source(0):model()):iter() do
    result(region:position():str(), region:start():str(), note:time():str(), note:length():str(),
           note:note(), note:velocity())
  end
end
""", save=False)
        notes = []
        for line in lines:
            position, start, time, length, key, velocity = line.split()
            notes.append((beat_ticks(position) - beat_ticks(start) + beat_ticks(time), beat_ticks(length),
                          int(key), int(velocity)))
        return sorted(notes)

    def note_events_in_samples(self, notes):
        """The MIDI events Ardour plays for notes (start and length in beat ticks of the session), on
        the samples of the session's one tempo: each event on the sample its beat position falls
        in, as Ardour's tempo map rounds (a note's end before a note's start on the same sample)."""
        samples_per_tick = Fraction(60 * SAMPLE_RATE) / Fraction(self.tempo()) / TICKS_PER_BEAT
        events = []
        for start, length, key, velocity in notes:
            events.append((int(start * samples_per_tick), 1, bytes([0x90, key, velocity])))
            events.append((int((start + length) * samples_per_tick), 0, bytes([0x80, key, 0])))
        return [(sample, message) for sample, _, message in sorted(events)]

    # -- The session file -------------------------------------------------------------------------

    def _edit(self, change):
        tree = ElementTree.parse(self.file)
        change(tree.getroot())
        tree.write(self.file, encoding="UTF-8", xml_declaration=True)

    def place_midi_clip(self, clip, at_beat, length_beats, tail_seconds):
        """The clip as a MIDI region of the track from at_beat on, and the session range up to its end
        and tail_seconds more.

        Headless Ardour has no import command: this does what its import leaves behind, a copy of
        the file among the session's MIDI files with a source and a region that name it. Ardour
        then reads the clip with its own MIDI file reader when the session loads."""
        midi_folder = os.path.join(self.folder, "interchange", self.name, "midifiles")
        os.makedirs(midi_folder, exist_ok=True)
        file_name = "clip.mid"
        shutil.copyfile(clip, os.path.join(midi_folder, file_name))
        seconds_per_beat = 60.0 / self.tempo()

        def change(root):
            counter = int(root.get("id-counter"))
            source_id, region_id, playlist_region_id = (str(counter + i) for i in range(1, 4))
            root.set("id-counter", str(counter + 10))
            length = f"b{length_beats * TICKS_PER_BEAT}"
            region = {"muted": "0", "opaque": "1", "locked": "0", "automatic": "0", "import": "1",
                      "external": "0", "hidden": "0", "start": "b0", "sync-position": "b0",
                      "ancestral-start": "b0", "stretch": "1", "shift": "1", "layering-index": "0",
                      "type": "midi", "first-edit": "nothing", "layer": "0", "source-0": source_id,
                      "master-source-0": source_id}
            sources = root.find("Sources")
            ElementTree.SubElement(sources, "Source", {"name": file_name, "type": "midi", "flags": "",
                                                       "id": source_id, "origin": clip})
            ElementTree.SubElement(root.find("Regions"), "Region", dict(
                region, name="clip", id=region_id, **{"whole-file": "1", "length": length + "@b0",
                                                      "ancestral-length": length + "@b0"}))
            playlist = next(p for p in root.find("Playlists") if p.get("type") == "midi")
            ElementTree.SubElement(playlist, "Region", dict(
                region, name="clip.1", id=playlist_region_id,
                **{"whole-file": "0", "length": f"{length}@b{at_beat * TICKS_PER_BEAT}",
                   "ancestral-length": length + "@b0"}))

        self._edit(change)
        self.set_session_range((at_beat + length_beats) * seconds_per_beat + tail_seconds)

    def set_session_range(self, seconds):
        """The session from its start to seconds: what ardour7-export exports."""
        end_samples = round(seconds * SAMPLE_RATE)

        def change(root):
            superclocks = int(root.find("TempoMap").get("superclocks-per-second"))
            locations = root.find("Locations")
            for old in [location for location in locations if "IsSessionRange" in location.get("flags", "")]:
                locations.remove(old)
            counter = int(root.get("id-counter")) + 1
            root.set("id-counter", str(counter))
            ElementTree.SubElement(locations, "Location", {
                "id": str(counter), "name": "session", "start": "a0",
                "end": f"a{end_samples * superclocks // SAMPLE_RATE}", "flags": "IsSessionRange",
                "locked": "0", "timestamp": "0", "cue": "0"})

        self._edit(change)

    def tempo(self):
        tempo = ElementTree.parse(self.file).getroot().find("TempoMap/Tempos/Tempo")
        return float(tempo.get("npm"))

    def plugin_state(self):
        """The state block the plug-in gave Ardour to keep (what getStateInformation wrote)."""
        kind, node = self._plugin_node(ElementTree.parse(self.file).getroot())
        if kind == "VST3":
            return vst3_component_state(base64.b64decode(node.find("vst3/chunk").text))
        return from_juce_base64(self._lv2_state_string(node)[1])

    def set_plugin_state(self, state):
        """Hands the plug-in another state block the next time the session loads."""
        def change(root):
            kind, node = self._plugin_node(root)
            if kind == "VST3":
                chunk = node.find("vst3/chunk")
                chunk.text = base64.b64encode(with_vst3_component_state(base64.b64decode(chunk.text),
                                                                        state)).decode("ascii")
            else:
                path, old = self._lv2_state_string(node)
                with open(path, encoding="utf-8") as text:
                    turtle = text.read()
                with open(path, "w", encoding="utf-8") as out:
                    out.write(turtle.replace(old, to_juce_base64(state), 1))
        self._edit(change)

    def _plugin_node(self, root):
        for processor in root.iter("Processor"):
            if processor.get("type") in ("vst3", "lv2") and processor.get("name") == "BLORVA-1":
                return processor.get("type").upper(), processor
        raise HostError(f"no BLORVA-1 in {self.file}")

    def _lv2_state_string(self, node):
        # Ardour keeps an LV2 plug-in's state in a state.ttl of its own folder; JUCE's LV2 client
        # stores the state block there as base64 text under its "StateString" key.
        folder = os.path.join(self.folder, "plugins", node.get("id"), node.find("lv2").get("state-dir"))
        path = os.path.join(folder, "state.ttl")
        with open(path, encoding="utf-8") as text:
            found = re.search(r'StateString>\s+"([0-9]+\.[A-Za-z0-9.+]*)"', text.read())
        if not found:
            raise HostError(f"no JUCE state string in {path}")
        return path, found.group(1)

    def export(self, output):
        run_again_after_a_crash(["ardour7-export", "-b", "float", "-o", output, self.folder, self.name],
                                self.sandbox.env, "ardour7-export", self.folder)
        return read_wav(output)


def beat_ticks(text):
    """Ticks of a position in beat time as Ardour writes it: "b15360" or "8:0" (beats:ticks)."""
    if text.startswith("b"):
        return int(text[1:])
    beats, ticks = text.split(":")
    return int(beats) * TICKS_PER_BEAT + int(ticks)


def lua_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


# -- VST3 state chunks ----------------------------------------------------------------------------
# Ardour keeps a VST3 plug-in's state as a VST3 preset stream: "VST3", a version, the class id, the
# offset of a chunk list, the chunks, and the list ("List", a count, then id, offset and size of
# each). JUCE's component chunk is the plug-in's own state block followed by JUCE's private data: a
# zero int64, the data, its size as an int64 and the text "JUCEPrivateData".

def _vst3_chunks(stream):
    if stream[:4] != b"VST3":
        raise HostError("the VST3 chunk is no preset stream")
    list_offset = struct.unpack_from("<q", stream, 40)[0]
    if stream[list_offset:list_offset + 4] != b"List":
        raise HostError("the VST3 preset stream has no chunk list")
    count = struct.unpack_from("<i", stream, list_offset + 4)[0]
    chunks = []
    for i in range(count):
        entry = list_offset + 8 + 20 * i
        chunk_id = stream[entry:entry + 4]
        offset, size = struct.unpack_from("<qq", stream, entry + 4)
        chunks.append((chunk_id, stream[offset:offset + size]))
    return chunks


def _split_component(component):
    marker = b"JUCEPrivateData"
    if not component.endswith(marker):
        return component, b""
    private_size = struct.unpack_from("<Q", component, len(component) - len(marker) - 8)[0]
    private_start = len(component) - len(marker) - 8 - private_size - 8
    return component[:private_start], component[private_start:]


def vst3_component_state(stream):
    component = dict(_vst3_chunks(stream)).get(b"Comp")
    if component is None:
        raise HostError("the VST3 preset stream has no component chunk")
    return _split_component(component)[0]


def with_vst3_component_state(stream, state):
    chunks = []
    for chunk_id, data in _vst3_chunks(stream):
        chunks.append((chunk_id, state + _split_component(data)[1] if chunk_id == b"Comp" else data))
    body = b"".join(data for _, data in chunks)
    header = stream[:40]
    listing = b"List" + struct.pack("<i", len(chunks))
    offset = 48
    for chunk_id, data in chunks:
        listing += chunk_id + struct.pack("<qq", offset, len(data))
        offset += len(data)
    return header + struct.pack("<q", 48 + len(body)) + body + listing


# -- JUCE's base64 -------------------------------------------------------------------------------
# JUCE's LV2 client writes the state block as MemoryBlock::toBase64Encoding does: the size, a dot,
# and the bytes as one little-endian bit string cut into 6-bit digits of its own alphabet.

JUCE_BASE64 = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def to_juce_base64(data):
    digits = (len(data) * 8 + 5) // 6
    value = int.from_bytes(data, "little")
    return f"{len(data)}." + "".join(JUCE_BASE64[(value >> (6 * i)) & 63] for i in range(digits))


def from_juce_base64(text):
    size, digits = text.split(".", 1)
    value = 0
    for i, digit in enumerate(digits):
        value |= JUCE_BASE64.index(digit) << (6 * i)
    return (value & ((1 << (8 * int(size))) - 1)).to_bytes(int(size), "little")


# -- WAV files ------------------------------------------------------------------------------------

def read_wav(path):
    """The channels of a 32-bit float WAV file as lists of floats."""
    with open(path, "rb") as wav:
        data = wav.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise HostError(f"{path} is no WAV file")
    position, fmt, samples = 12, None, None
    while position + 8 <= len(data):
        chunk_id = data[position:position + 4]
        size = struct.unpack_from("<I", data, position + 4)[0]
        if chunk_id == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", data, position + 8)
        elif chunk_id == b"data":
            samples = data[position + 8:position + 8 + size]
        position += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise HostError(f"{path} has no format or no samples")
    tag, channels, rate, _, _, bits = fmt
    if bits != 32 or tag not in (3, 0xFFFE):
        raise HostError(f"{path} holds {bits}-bit samples of format {tag:#x}, not 32-bit float")
    values = struct.unpack(f"<{len(samples) // 4}f", samples)
    return rate, [list(values[channel::channels]) for channel in range(channels)]


# -- Standard MIDI files --------------------------------------------------------------------------

def write_sample_exact_midi(path, events):
    """A MIDI file whose events (sample, message bytes) land on exactly those samples when read at
    SAMPLE_RATE: a tempo of 10 ms a beat at 960 ticks a beat makes a tick half a sample, and each
    event sits half a sample into its own, so rounding down in any reader gives the sample."""
    ticks_per_beat, microseconds_per_beat = 960, 10000
    assert Fraction(microseconds_per_beat, 10**6) * SAMPLE_RATE / ticks_per_beat == Fraction(1, 2)
    track, last = b"\x00\xff\x51\x03" + microseconds_per_beat.to_bytes(3, "big"), 0
    for sample, message in events:
        tick = 2 * sample + 1
        track += _variable_length(tick - last) + message
        last = tick
    track += b"\x00\xff\x2f\x00"
    with open(path, "wb") as out:
        out.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks_per_beat) + b"MTrk" + struct.pack(">I", len(track)) + track)


def _variable_length(value):
    digits = [value & 0x7F]
    value >>= 7
    while value:
        digits.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(digits))


def read_midi_notes(path):
    """The notes of a MIDI file: (start in ticks of TICKS_PER_BEAT, length, key, velocity)."""
    with open(path, "rb") as midi:
        data = midi.read()
    if data[:4] != b"MThd":
        raise HostError(f"{path} is no MIDI file")
    _, track_count, division = struct.unpack_from(">HHH", data, 8)
    position = 8 + struct.unpack_from(">I", data, 4)[0]
    notes, sounding = [], {}
    for _ in range(track_count):
        size = struct.unpack_from(">I", data, position + 4)[0]
        track, position = data[position + 8:position + 8 + size], position + 8 + size
        tick, index, status = 0, 0, 0
        while index < len(track):
            delta = 0
            while True:
                byte = track[index]
                index += 1
                delta = (delta << 7) | (byte & 0x7F)
                if byte < 0x80:
                    break
            tick += delta
            if track[index] >= 0x80:
                status = track[index]
                index += 1
            if status == 0xFF:
                index += 1
                length = 0
                while True:
                    byte = track[index]
                    index += 1
                    length = (length << 7) | (byte & 0x7F)
                    if byte < 0x80:
                        break
                index += length
                continue
            kind = status & 0xF0
            size_of = 1 if kind in (0xC0, 0xD0) else 2
            key, velocity = track[index], track[index + 1] if size_of == 2 else 0
            index += size_of
            if kind == 0x90 and velocity > 0:
                sounding[key] = (tick, velocity)
            elif kind in (0x80, 0x90) and key in sounding:
                start, on_velocity = sounding.pop(key)
                notes.append((start * TICKS_PER_BEAT // division, (tick - start) * TICKS_PER_BEAT // division,
                              key, on_velocity))
    return sorted(notes)
