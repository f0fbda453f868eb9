"""Ardour 7 plays and keeps BLORVA-1 as a producer's session would: a MIDI track holding the VST3 or
the LV2, a region from a clip that `blorva1 export` wrote, the session exported to WAV, and the
plug-in's state through a save and a reopen.

Run by CTest, one scenario a test:  test_ardour.py Scenario.test_name  (--list names them all)
The build hands over BLORVA_TOOL (blorva1), BLORVA_VST3_BUNDLE, BLORVA_LV2_BUNDLE, BLORVA_WORK_DIR and
BLORVA_PARAMETER_TABLE (the parameter table as JSON)."""

import os
import collections
import json
from fractions import Fraction
import math
import re
import shutil
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ardour_host as ardour  # noqa: E402

TOOL = os.environ.get("BLORVA_TOOL", "")
WORK = os.environ.get("BLORVA_WORK_DIR", "")

# The clip: the first factory line, accents and slides included, at the panel's default tempo, as a
# region that starts on the third bar (a clip seldom starts at the session's very first sample).
CLIP_PATTERN = "A01"
CLIP_TEMPO = 124.0
CLIP_BEATS = 4
LEAD_IN_BEATS = 8
TAIL_SECONDS = 1.0
SILENCE = 1e-7


def tool(*arguments):
    done = subprocess.run([TOOL, *arguments], stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(f"blorva1 {' '.join(arguments)}: exit {done.returncode}\n{done.stdout}{done.stderr}")
    return done.stdout


def first_onset(samples):
    return next((i for i, value in enumerate(samples) if abs(value) > SILENCE), None)


def state_document(state):
    """The plug-in's state block (JUCE's "VC2!" binary XML) as an element tree."""
    if state[:4] != b"VC2!":
        raise AssertionError(f"not a BLORVA-1 state block: {state[:16]!r}")
    size = int.from_bytes(state[4:8], "little")
    return ElementTree.fromstring(state[8:8 + size].rstrip(b"\0"))


def knobs_and_patterns(state):
    root = state_document(state)
    knobs = {param.get("id"): float(param.get("value")) for param in root.iter("PARAM")}
    patterns = [ElementTree.tostring(pattern) for pattern in root.find("PATTERNS")]
    return knobs, patterns


class ArdourScenario(unittest.TestCase):
    def setUp(self):
        if not TOOL or not WORK:
            self.fail("run through CTest: BLORVA_TOOL and BLORVA_WORK_DIR are not set")
        if shutil.which("ardour7-lua") is None:
            self.skipTest("no Ardour 7 here (scripts/setup.sh installs Debian's ardour)")
        self.folder = os.path.join(WORK, self.id().split(".", 1)[1])
        self.vst3 = ardour.Plugin("VST3", os.environ["BLORVA_VST3_BUNDLE"])
        self.lv2 = ardour.Plugin("LV2", os.environ["BLORVA_LV2_BUNDLE"])
        self.sandbox = ardour.Sandbox(self.folder, vst3=self.vst3, lv2=self.lv2)

    def path(self, name):
        return os.path.join(self.folder, name)

    def clip(self):
        clip = self.path("clip.mid")
        tool("export", "--pattern", CLIP_PATTERN, "--bpm", str(CLIP_TEMPO), "-o", clip)
        return clip

    def session_playing(self, kind, clip):
        session = ardour.ArdourSession(self.sandbox, kind.lower())
        session.add_instrument_track(kind, CLIP_TEMPO)
        session.place_midi_clip(clip, LEAD_IN_BEATS, CLIP_BEATS, TAIL_SECONDS)
        return session


class ArdourPlaysTheClip(ArdourScenario):
    """Ardour's export of the clip is the offline render of the same performance, bit for bit.

    The oscillator and the filter run on between notes, as the instrument is made, so what the first
    note sounds like depends on how long the plug-in ran before it. Ardour's exporter activates the
    plug-in afresh and runs it through a stopped pre-roll and the lead-in before the first note,
    where an offline render of the bare clip starts that note on a voice at rest (its filter rising
    from nothing: a much softer attack than Ardour's). So the reference plays the notes on the very
    samples Ardour plays them, after the same stopped pre-roll; then nothing is left to differ: the
    same code hears the same events after the same history, and the voice does not depend on the
    block size (Ardour's 1024 samples, the tool's 512).

    The LV2's export and the VST3's are thus one function of the history: equal, given the same
    one. As Ardour runs them they differ, from the first note on, by the two blocks more it runs
    the LV2 before rolling (the oscillator's phase at the first note, carried on by every later
    note), side by side in one session too."""

    def export(self, kind, clip):
        session = self.session_playing(kind, clip)
        # Ardour reads the clip itself when the session loads: the same notes, moved by the lead-in.
        lead_in = LEAD_IN_BEATS * ardour.TICKS_PER_BEAT
        expected = [(start + lead_in, length, key, velocity)
                    for start, length, key, velocity in ardour.read_midi_notes(clip)]
        self.assertTrue(expected, "the exported clip holds no notes")
        notes = session.region_notes()
        self.assertEqual(notes, expected)
        rate, channels = session.export(self.path(kind.lower() + ".wav"))
        self.assertEqual(rate, ardour.SAMPLE_RATE)
        self.assertEqual(len(channels), 2)
        self.assertEqual(channels[0], channels[1], "the voice is mono: both channels carry it")
        played = channels[0]
        # The first note lands on the sample of its beat in the session's tempo, after silence.
        self.assertEqual(first_onset(played), int(LEAD_IN_BEATS * 60 * ardour.SAMPLE_RATE / CLIP_TEMPO),
                         "the first note is not where its beat is")
        return session, notes, played

    def offline_render(self, kind, session, notes, length, *settings, stopped_blocks=None):
        """blorva1's render of what Ardour's export plays: the stopped pre-roll, then the notes on
        the samples Ardour plays them, as long as the export; settings are --set ID=VALUE pairs."""
        stopped = (stopped_blocks or ardour.EXPORT_STOPPED_BLOCKS[kind]) * ardour.EXPORT_BLOCK
        events = [(stopped + sample, message) for sample, message in session.note_events_in_samples(notes)]
        performance = self.path(kind.lower() + "-as-ardour-plays-it.mid")
        ardour.write_sample_exact_midi(performance, events)
        rendered = self.path(kind.lower() + "-offline.wav")
        tool("render", "--midi", performance, "-o", rendered, "--rate", str(ardour.SAMPLE_RATE),
             "--seconds", repr((stopped + length) / ardour.SAMPLE_RATE),
             *[argument for setting in settings for argument in ("--set", setting)])
        _, (left, _) = ardour.read_wav(rendered)
        self.assertEqual(len(left), stopped + length)
        self.assertEqual(max(abs(value) for value in left[:stopped]), 0.0, "sound in the stopped pre-roll")
        return left[stopped:]

    def assertSameAudio(self, played, rendered, what):
        self.assertEqual(len(played), len(rendered), what)
        differing = [i for i, (a, b) in enumerate(zip(played, rendered)) if a != b]
        if differing:
            worst = max(abs(played[i] - rendered[i]) for i in differing)
            self.fail(f"{what}: {len(differing)} of {len(played)} samples differ, the first at sample "
                      f"{differing[0]}, the largest by {worst:.3g}")

    def plays_as_offline(self, kind):
        session, notes, played = self.export(kind, self.clip())
        rendered = self.offline_render(kind, session, notes, len(played))
        if played != rendered:
            # Say whether only Ardour's start-up moved: a pre-roll a few blocks longer or shorter.
            measured = ardour.EXPORT_STOPPED_BLOCKS[kind]
            for blocks in sorted(range(max(1, measured - 8), measured + 9), key=lambda b: abs(b - measured)):
                if blocks != measured and played == self.offline_render(kind, session, notes, len(played),
                                                                         stopped_blocks=blocks):
                    self.fail(f"the {kind}'s export is the offline render after {blocks} stopped blocks, "
                              f"not {measured}: Ardour's export starts otherwise now (EXPORT_STOPPED_BLOCKS)")
        self.assertSameAudio(played, rendered, f"Ardour's export of the {kind} and the offline render")

    def plays_the_automation(self, kind):
        """Cutoff automated at 0.9 over the whole session sounds as the offline render at 0.9. The
        VST3's value is there from the plug-in's activation on: the same bits. The LV2 hears it
        later, as a message on its atom input, so its filter idles at the saved cutoff for a while
        and glides: from the first note on, a remainder of 5e-5, far below what the automation
        itself changes (0.5 against the saved cutoff)."""
        clip = self.clip()
        session = self.session_playing(kind, clip)
        session.automate_plugin_parameter(kind, "Cutoff", 0.9, 60.0)
        notes = session.region_notes()
        _, (played, _) = session.export(self.path(kind.lower() + "-automated.wav"))
        at_the_line = self.offline_render(kind, session, notes, len(played), "cutoff=0.9")
        if kind == "VST3":
            self.assertSameAudio(played, at_the_line, "the automated VST3 and the offline render at 0.9")
        else:
            remainder = max(abs(a - b) for a, b in zip(played, at_the_line))
            self.assertLess(remainder, 1e-4, "the automated LV2 and the offline render at 0.9")
        at_the_knob = self.offline_render(kind, session, notes, len(played))
        self.assertGreater(max(abs(a - b) for a, b in zip(played, at_the_knob)), 0.1,
                           "the automation did not reach the plug-in")

    def test_vst3_sounds_as_the_offline_render_of_the_clip(self):
        self.plays_as_offline("VST3")

    def test_lv2_sounds_as_the_offline_render_of_the_clip(self):
        self.plays_as_offline("LV2")

    def test_vst3_plays_its_cutoff_automation(self):
        self.plays_the_automation("VST3")

    def test_lv2_plays_its_cutoff_automation(self):
        self.plays_the_automation("LV2")


class ArdourKeepsTheState(ArdourScenario):
    """Knobs turned through Ardour's controls and a pattern changed through the state Ardour keeps
    for the plug-in all come back when the session is saved and opened again."""

    changed_line = "C2 D#2a G2s A#2 - C3a C2 G1s"
    # label, state id, the value in the knob's own units (the LV2's controls), the VST3's control (0..1)
    knobs_turned = [("Cutoff", "cutoff", 0.62, 0.62), ("Swing", "swing", 62.0, 0.48),
                    ("Filter Mode", "filtermode", 2.0, 2 / 3), ("Dirt", "dirt", 1.0, 1.0)]

    def round_trip(self, kind):
        session = ardour.ArdourSession(self.sandbox, kind.lower())
        session.add_instrument_track(kind, CLIP_TEMPO)
        saved = session.plugin_state()
        self.assertIn(CLIP_PATTERN + "  Acid Starter", self.show(saved, "saved"))

        # A new line in the selected slot, written into the state Ardour keeps for the plug-in.
        changed_path = self.path("changed.bin")
        tool("save-state", "-o", changed_path, "--state", self.write(saved, "saved"), "--notation", self.changed_line)
        with open(changed_path, "rb") as changed_file:
            changed = changed_file.read()
        session.set_plugin_state(changed)
        # Knobs Ardour sets after the state: the VST3's parameters in 0..1, the LV2's in their units.
        values = {label: (value if kind == "LV2" else normalised) for label, _, value, normalised in self.knobs_turned}
        held = session.set_plugin_parameters(kind, values)
        for label, value in values.items():
            self.assertAlmostEqual(held[label], value, places=6, msg=label)

        # Opened and saved once more: the state on disk is the one the plug-in gives back now.
        session.lua("")
        reopened = session.plugin_state()
        shown = self.show(reopened, "reopened")
        self.assertIn("notation: " + self.changed_line, shown)

        expected_knobs, expected_patterns = knobs_and_patterns(changed)
        reopened_knobs, reopened_patterns = knobs_and_patterns(reopened)
        self.assertEqual(reopened_patterns, expected_patterns, "the bank changed on its way through Ardour")
        for _, knob, value, _ in self.knobs_turned:
            self.assertAlmostEqual(reopened_knobs[knob], value, places=6, msg=knob)
            expected_knobs[knob] = reopened_knobs[knob]
        self.assertEqual(reopened_knobs, expected_knobs, "a knob nobody turned changed")

    def write(self, state, name):
        path = self.path(name + ".bin")
        with open(path, "wb") as out:
            out.write(state)
        return path

    def show(self, state, name):
        return tool("show", "--state", self.write(state, name))

    def test_vst3_state_survives_save_and_reopen(self):
        self.round_trip("VST3")

    def test_lv2_state_survives_save_and_reopen(self):
        self.round_trip("LV2")


class ArdourOffersTheKnobs(ArdourScenario):
    """Every knob of the plug-in is a control in Ardour, named as the plug-in names it and
    automatable, in both formats (the names as the LV2's TTL lists them, which JUCE writes from the
    processor's parameters)."""

    def knob_names(self):
        with open(os.path.join(self.lv2.bundle, "dsp.ttl"), encoding="utf-8") as text:
            turtle = text.read()
        names = re.findall(r"\ta lv2:Parameter ;\n\trdfs:label \"([^\"]+)\"", turtle)
        with open(os.environ["BLORVA_PARAMETER_TABLE"], encoding="utf-8") as table:
            count = len(json.load(table)["parameters"])
        self.assertEqual(len(names), count, "the TTL lists a parameter more or less than the plug-in has")
        return names

    def offered(self, kind):
        session = ardour.ArdourSession(self.sandbox, kind.lower())
        session.add_instrument_track(kind, CLIP_TEMPO)
        return session.plugin_control_labels(kind)

    def test_vst3_knobs_are_automatable_controls(self):
        offered = self.offered("VST3")
        self.assertEqual([label for label, _ in offered if label in self.knob_names()], self.knob_names())
        self.assertEqual({how for label, how in offered if label in self.knob_names()}, {"automatable"})

    def test_lv2_knobs_are_automatable_controls(self):
        self.assertEqual(self.offered("LV2"), [(name, "automatable") for name in self.knob_names()])


class ArdourHandsOverTheBend(ArdourScenario):
    """Ardour hands a region's pitch bend to a VST3 as a move of the parameter the plug-in maps it to
    (asked of the plug-in's edit controller): the bend must bend the notes, on any channel."""

    def clip_bent(self, name, bend):
        """Four notes on channel 3 in CLIP_BEATS, after a pitch bend there (bytes, or none)."""
        track = b"\x00\xff\x51\x03" + round(60e6 / CLIP_TEMPO).to_bytes(3, "big")
        if bend is not None:
            track += b"\x00\xe2" + bytes([bend & 0x7F, bend >> 7])
        for key in (36, 43, 48, 43):
            track += b"\x00\x92" + bytes([key, 100]) + b"\x87\x40\x82" + bytes([key, 0])  # a beat, 960 ticks
        track += b"\x00\xff\x2f\x00"
        path = self.path(name)
        with open(path, "wb") as out:
            out.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big")
                      + (960).to_bytes(2, "big") + b"MTrk" + len(track).to_bytes(4, "big") + track)
        return path

    def test_vst3_bends_the_notes_of_its_region(self):
        played = []
        for name, bend in (("plain.mid", None), ("bent.mid", 16383)):
            session = ardour.ArdourSession(self.sandbox, name.split(".")[0])
            session.add_instrument_track("VST3", CLIP_TEMPO)
            session.place_midi_clip(self.clip_bent(name, bend), LEAD_IN_BEATS, CLIP_BEATS, TAIL_SECONDS)
            _, (left, _) = session.export(self.path(name.replace(".mid", ".wav")))
            played.append(left)
        plain, bent = played
        self.assertGreater(max(abs(value) for value in plain), 0.05, "the notes did not sound")
        self.assertGreater(max(abs(a - b) for a, b in zip(plain, bent)), 0.05, "the bend did not reach the VST3")


def onsets(samples, rise=8.0, floor=0.005, look_back=480, settle=24):
    """The samples where notes start: a level above floor and rise times anything in the look_back
    samples before the last settle (the attack's own first samples), taken back to where that rise
    began. Found on a decaying tail between notes too."""
    level = [abs(value) for value in samples]
    found, window, i = [], collections.deque(), 0  # window: indices of the look-back's falling maxima
    while i < len(level):
        newest = i - settle - 1
        if newest >= 0:
            while window and level[window[-1]] <= level[newest]:
                window.pop()
            window.append(newest)
        while window and window[0] < i - settle - look_back:
            window.popleft()
        before = level[window[0]] if window else 0.0
        if level[i] > floor and level[i] > rise * before:
            start = i
            while start > 0 and before < level[start - 1] < level[start]:
                start -= 1
            found.append(start)
            i += look_back
            window.clear()
            for index in range(max(0, i - settle - look_back), max(0, i - settle - 1)):
                while window and level[window[-1]] <= level[index]:
                    window.pop()
                window.append(index)
        else:
            i += 1
    return found


class SongScenario(ArdourScenario):
    """With "patterns follow the host transport" on, Ardour's transport plays the selected pattern over
    a track without a region, in step with the session's tempo (not the panel's): the export is the
    offline render of a host that plays from the song's start at that tempo.

    The render runs Ardour's stopped blocks first (--host-wait), so the voice has the same history when
    the song starts, and the two are equal bit for bit: the same code follows the same positions. That
    holds because the processor runs the song position on from the host's clock, where Ardour hands
    the VST3 a position rounded to its 1920 ticks a beat (up to 11 samples off at 133 BPM; taken as it
    is, every block would be a jump that cuts the note) and JUCE's LV2 wrapper hands no position in
    quarter notes at all (Ardour sends the bar and the beat in the bar; JUCE reads only time:beat), only
    the bar, the time in samples and the tempo: the position from those is exact in a session at one
    tempo, such as this one."""

    tempo = 133.0
    slot = "A05"
    # rests between the notes, so that every start stands out of the tail before it
    line = "C2 - C2a - D#2 - - C3 - G1 - C2 - - A#1a -"
    length = 16
    steps_a_beat = 4
    bars = 4
    # The detected start lies this close after the step's first sample (a third of a millisecond, a
    # fifteenth of a step's 5414 samples): the attack rises out of the last note's tail, and where that
    # tail still moves the detector finds the rise a few samples in.
    onset_slack = 16

    def following_state(self, session):
        base = self.path("saved.bin")
        with open(base, "wb") as out:
            out.write(session.plugin_state())
        selected, following = self.path("selected.bin"), self.path("following.bin")
        tool("save-state", "-o", selected, "--state", base, "--pattern", self.slot, "--follow", "on")
        tool("save-state", "-o", following, "--state", selected, "--notation", self.line)
        with open(following, "rb") as state:
            return following, state.read()

    def step_starts(self):
        """The first sample of every step that starts a note, at the session's tempo."""
        steps = self.line.split()
        samples_per_step = Fraction(ardour.SAMPLE_RATE * 60) / Fraction(self.tempo) / self.steps_a_beat
        return [math.ceil(step * samples_per_step)
                for step in range(0, self.bars * 4 * self.steps_a_beat) if steps[step % self.length] != "-"]

    def plays_the_song(self, kind):
        session = ardour.ArdourSession(self.sandbox, kind.lower())
        session.add_instrument_track(kind, self.tempo)
        state_file, state = self.following_state(session)
        session.set_plugin_state(state)
        session.set_session_range(self.bars * 4 * 60 / self.tempo)
        playlists = ElementTree.parse(session.file).getroot().find("Playlists")
        self.assertEqual([region.get("name") for region in playlists.iter("Region")], [], "the track holds a region")
        _, (played, right) = session.export(self.path(kind.lower() + ".wav"))
        self.assertEqual(played, right)

        stopped = ardour.EXPORT_STOPPED_BLOCKS[kind]
        rendered_path = self.path(kind.lower() + "-offline.wav")
        tool("render", "--state", state_file, "--host-play", "--host-bpm", repr(self.tempo), "--host-wait", str(stopped),
             "--block", str(ardour.EXPORT_BLOCK), "--rate", str(ardour.SAMPLE_RATE),
             "--seconds", repr((stopped * ardour.EXPORT_BLOCK + len(played)) / ardour.SAMPLE_RATE), "-o", rendered_path)
        _, (rendered, _) = ardour.read_wav(rendered_path)
        rendered = rendered[stopped * ardour.EXPORT_BLOCK:]

        expected = self.step_starts()
        found = onsets(played)
        self.assertEqual(len(found), len(expected), f"note starts in Ardour's export: {found}")
        late = [(at, step) for at, step in zip(found, expected) if not 0 <= at - step < self.onset_slack]
        self.assertEqual(late, [], "notes that do not start on their steps at the session's tempo (found, step)")
        self.assertEqual(onsets(rendered), found, "the offline render starts its notes elsewhere")
        ArdourPlaysTheClip.assertSameAudio(self, played, rendered, f"Ardour's export of the {kind} and the offline render")


class ArdourPlaysTheSong(SongScenario):
    """A line of sixteen sixteenths (SongScenario)."""

    def test_vst3_plays_the_selected_pattern_with_the_transport(self):
        self.plays_the_song("VST3")

    def test_lv2_plays_the_selected_pattern_with_the_transport(self):
        self.plays_the_song("LV2")


class ArdourPlaysTripletsInTheSong(SongScenario):
    """A pattern of thirteen triplets in song mode: six steps a beat, so that it phases against the bar, each
    note on the first sample at or after its triplet's place in the session's tempo, and the export the
    offline render of the same song bit for bit."""

    line = "C2 - - C2a - - D#2 - - C3 - G1 -"
    length = 13
    steps_a_beat = 6

    def following_state(self, session):
        following, _ = super().following_state(session)
        tool("save-state", "-o", following, "--state", following, "--length", str(self.length), "--timing", "triplet")
        with open(following, "rb") as state:
            return following, state.read()

    def test_vst3_plays_triplets_of_an_odd_length_with_the_transport(self):
        self.plays_the_song("VST3")

    def test_lv2_plays_triplets_of_an_odd_length_with_the_transport(self):
        self.plays_the_song("LV2")


class ArdourPlaysTheTempoMap(ArdourScenario):
    """Song mode in a session whose tempo changes: 128 BPM, then from bar 5 140, 100, or a ramp over bars 5 to 8
    to 140. Ardour tells each format less than the song: the VST3 gets its position rounded to ticks and, as
    the LV2 does, the tempo of the tempo marker it is in (through a ramp, the ramp's first, 128); the LV2 gets
    no position in quarter notes, only the bar, the time and that tempo.

    From those the processor counts the song on at each block's tempo and, without quarter notes, keeps the
    count in the host's bar, a new tempo taking over at the bar line the last block crossed: at a tempo change
    on a bar line both formats start every note on its step (the step's sample from Ardour's own tempo map), and
    the export is `blorva1 render --host-play --host-tempo-map` of the same map, the host telling its position
    as Ardour tells that format. A ramp is another matter: the LV2 hears nothing of it but the bar, so its line
    keeps to the bars only (see the README's host notes), and the VST3 follows the ticks block by block."""

    slot = ArdourPlaysTheSong.slot
    line = ArdourPlaysTheSong.line
    onset_slack = ArdourPlaysTheSong.onset_slack
    bars = 12
    maps = {"rises": [(0, 128, False), (16, 140, False)],
            "falls": [(0, 128, False), (16, 100, False)],
            "ramps": [(0, 128, False), (16, 128, True), (32, 140, False)]}
    positions = {"VST3": "ticks", "LV2": "bars"}

    def plays(self, kind, name):
        points = self.maps[name]
        session = ardour.ArdourSession(self.sandbox, kind.lower())
        session.add_instrument_track(kind, points[0][1])
        session.set_tempo_map(points)
        state_file, state = ArdourPlaysTheSong.following_state(self, session)
        session.set_plugin_state(state)
        steps = session.samples_at_ticks([step * ardour.TICKS_PER_BEAT // 4 for step in range(self.bars * 16 + 1)])
        session.set_session_range(steps[-1] / ardour.SAMPLE_RATE)
        _, (played, right) = session.export(self.path(kind.lower() + ".wav"))
        self.assertEqual(played, right)

        stopped = ardour.EXPORT_STOPPED_BLOCKS[kind]
        tempo_map = ",".join(f"{beat:g}:{bpm:g}" + ("~" if ramps else "") for beat, bpm, ramps in points)
        rendered_path = self.path(kind.lower() + "-offline.wav")
        tool("render", "--state", state_file, "--host-play", "--host-tempo-map", tempo_map,
             "--host-position", self.positions[kind], "--host-wait", str(stopped),
             "--block", str(ardour.EXPORT_BLOCK), "--rate", str(ardour.SAMPLE_RATE),
             "--seconds", repr((stopped * ardour.EXPORT_BLOCK + len(played)) / ardour.SAMPLE_RATE), "-o", rendered_path)
        _, (rendered, _) = ardour.read_wav(rendered_path)
        rendered = rendered[stopped * ardour.EXPORT_BLOCK:]

        notes = self.line.split()
        expected = [steps[step] for step in range(self.bars * 16) if notes[step % len(notes)] != "-"]
        found = onsets(played)
        off_step = [(step, min(found, key=lambda at: abs(at - step)) - step) for step in expected
                    if not any(0 <= at - step < self.onset_slack for at in found)]
        self.samples_at_the_ramp = steps[16 * 4]
        print(f"{kind}, tempo {name}: {len(expected) - len(off_step)} of {len(expected)} notes on their steps; "
              f"{len(found)} note starts; off (step, by): {off_step}")
        return played, rendered, expected, found, off_step

    def plays_on_the_steps(self, kind, name):
        played, rendered, expected, found, off_step = self.plays(kind, name)
        self.assertEqual(len(found), len(expected), f"note starts in Ardour's export: {found}")
        self.assertEqual(off_step, [], "notes that do not start on their steps (step's sample, off by)")
        ArdourPlaysTheClip.assertSameAudio(self, played, rendered, f"Ardour's export of the {kind} and the offline render")

    def test_vst3_follows_a_tempo_rise_on_a_bar_line(self):
        self.plays_on_the_steps("VST3", "rises")

    def test_lv2_follows_a_tempo_rise_on_a_bar_line(self):
        self.plays_on_the_steps("LV2", "rises")

    def test_vst3_follows_a_tempo_fall_on_a_bar_line(self):
        self.plays_on_the_steps("VST3", "falls")

    def test_lv2_follows_a_tempo_fall_on_a_bar_line(self):
        self.plays_on_the_steps("LV2", "falls")

    # Measured on Ardour 7.3: the VST3 starts 65 of the 84 notes on their steps, those in the ramp up to 67
    # samples late (it follows Ardour's ticks, block by block, at the tempo Ardour names); the LV2 29, every
    # note before the ramp, then falls behind inside each bar of the ramp by what the ramp gained (up to 6500
    # samples in its last bar), skips the notes it passes when the bar line puts it back, and plays 36 samples
    # late after it (the ramp's end lies somewhere in the block where Ardour names the new tempo).
    def test_vst3_follows_a_tempo_ramp(self):
        played, rendered, expected, found, off_step = self.plays("VST3", "ramps")
        self.assertEqual(len(found), len(expected), f"note starts in Ardour's export: {found}")
        self.assertLessEqual(len(off_step), 19, "notes off their steps")
        ArdourPlaysTheClip.assertSameAudio(self, played, rendered, "Ardour's export of the VST3 and the offline render")

    def test_lv2_keeps_to_the_bars_of_a_tempo_ramp(self):
        played, rendered, expected, found, off_step = self.plays("LV2", "ramps")
        ramp = self.samples_at_the_ramp
        self.assertEqual([step for step, _ in off_step if step < ramp], [], "notes before the ramp off their steps")
        ArdourPlaysTheClip.assertSameAudio(self, played, rendered, "Ardour's export of the LV2 and the offline render")


def write_select_clip(path, notes, tempo):
    """A one-track MIDI file of select notes: (start beat, length in beats, slot), the key C1 + slot."""
    events = []
    for start, length, slot in notes:
        key = 24 + slot
        events.append((round(start * ardour.TICKS_PER_BEAT), 1, bytes([0x90, key, 100])))
        events.append((round((start + length) * ardour.TICKS_PER_BEAT), 0, bytes([0x80, key, 0])))
    track, last = b"\x00\xff\x51\x03" + round(60e6 / tempo).to_bytes(3, "big"), 0
    for tick, _, message in sorted(events):
        track += ardour._variable_length(tick - last) + message
        last = tick
    track += b"\x00\xff\x2f\x00"
    with open(path, "wb") as out:
        out.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, ardour.TICKS_PER_BEAT) + b"MTrk" +
                  struct.pack(">I", len(track)) + track)


class ArdourPlaysSelectNotes(ArdourScenario):
    """With the keys selecting patterns (keyMode 2) and the switches at the next bar, a MIDI region of
    select notes on the track chooses the slots while the transport plays the song: A02 asked for in
    bar 1, A03 in bar 3 and A05 back in bar 4 take over on the bar lines after them. Ardour sends no
    program change to a VST3 in an export; the notes are what it plays as it plays any clip.

    The export is the offline render of the same song with the clip played by the tool's host, and the
    render with program changes on those bar lines, bit for bit, after Ardour's stopped blocks."""

    tempo = 133.0
    slot = "A05"
    line = "C2 - C2a - D#2 - - C3 - G1 - C2 - - A#1a -"
    bars = 5
    # (beat, length, slot): mid-bar, so the bar line decides, not the sample the host puts the note on
    notes = [(2.0, 0.5, 1), (9.0, 1.0, 2), (14.5, 0.25, 4)]
    programs = ["4:A02", "12:A03", "16:A05"]

    def plays_the_notes(self, kind):
        session = ardour.ArdourSession(self.sandbox, kind.lower())
        session.add_instrument_track(kind, self.tempo)
        base, selected, state_file = self.path("saved.bin"), self.path("selected.bin"), self.path("selecting.bin")
        with open(base, "wb") as out:
            out.write(session.plugin_state())
        tool("save-state", "-o", selected, "--state", base, "--pattern", self.slot, "--follow", "on",
             "--setting", "keyMode=2", "--setting", "switchTiming=1")
        tool("save-state", "-o", state_file, "--state", selected, "--notation", self.line)
        with open(state_file, "rb") as state:
            session.set_plugin_state(state.read())
        clip = self.path("select.mid")
        write_select_clip(clip, self.notes, self.tempo)
        session.place_midi_clip(clip, 0, self.bars * 4, 0.0)
        self.assertEqual([(start, key) for start, _, key, _ in session.region_notes()],
                         [(round(beat * ardour.TICKS_PER_BEAT), 24 + slot) for beat, _, slot in self.notes])
        _, (played, right) = session.export(self.path(kind.lower() + ".wav"))
        self.assertEqual(played, right)

        stopped = ardour.EXPORT_STOPPED_BLOCKS[kind]

        def offline(name, *song):
            rendered_path = self.path(f"{kind.lower()}-{name}.wav")
            tool("render", "--state", state_file, "--host-play", "--host-bpm", repr(self.tempo), "--host-wait",
                 str(stopped), "--block", str(ardour.EXPORT_BLOCK), "--rate", str(ardour.SAMPLE_RATE), "--seconds",
                 repr((stopped * ardour.EXPORT_BLOCK + len(played)) / ardour.SAMPLE_RATE), "-o", rendered_path, *song)
            _, (rendered, _) = ardour.read_wav(rendered_path)
            return rendered[stopped * ardour.EXPORT_BLOCK:]

        switched = offline("programs", *[word for at in self.programs for word in ("--program", at)])
        ArdourPlaysTheClip.assertSameAudio(self, played, switched,
                                           f"Ardour's export of the {kind} and the render with program changes")
        ArdourPlaysTheClip.assertSameAudio(self, played, offline("clip", "--midi", clip),
                                           f"Ardour's export of the {kind} and the render of the clip")
        # the switches are heard: from the first bar line on, the song without them sounds otherwise
        samples_per_bar = round(4 * 60 * ardour.SAMPLE_RATE / self.tempo)
        unswitched = offline("alone")
        self.assertEqual(played[:samples_per_bar], unswitched[:samples_per_bar], "bar 1 plays A05")
        self.assertNotEqual(played[samples_per_bar:2 * samples_per_bar], unswitched[samples_per_bar:2 * samples_per_bar],
                            "A02 from bar 2")

    def test_vst3_plays_the_slots_its_select_notes_choose(self):
        self.plays_the_notes("VST3")

    def test_lv2_plays_the_slots_its_select_notes_choose(self):
        self.plays_the_notes("LV2")


def scenario_names():
    """Every test of this file as Class.test_name: the build makes each a CTest test of its own."""
    def walk(suite):
        for item in suite:
            yield from walk(item) if isinstance(item, unittest.TestSuite) else [item.id().split(".", 1)[1]]
    return list(walk(unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__])))


if __name__ == "__main__":
    if sys.argv[1:] == ["--list"]:
        print("\n".join(scenario_names()))
    else:
        unittest.main(verbosity=2)
