"""Ardour 7 plays and keeps BLORVA-1 as a producer's session would: a MIDI track holding the VST3 or
the LV2, a region from a clip that `blorva1 export` wrote, the session exported to WAV, and the
plug-in's state through a save and a reopen.

Run by CTest, one scenario a test:  test_ardour.py Scenario.test_name
The build hands over BLORVA_TOOL (blorva1), BLORVA_VST3_BUNDLE, BLORVA_LV2_BUNDLE and BLORVA_WORK_DIR."""

import os
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ardour_host as ardour  # noqa: E402

TOOL = os.environ.get("BLORVA_TOOL", "")
WORK = os.environ.get("BLORVA_WORK_DIR", "")

# The clip: the first factory line, accents and slides included, at the panel's default tempo.
CLIP_PATTERN = "A01"
CLIP_TEMPO = 124.0
CLIP_BEATS = 4
# Ardour runs the session for a while before an export starts ("export pre-roll"), notes included:
# two bars of silence keep the clip out of it, so the plug-in meets its first note fresh, as the
# offline render does.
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
    def export(self, kind, clip):
        session = self.session_playing(kind, clip)
        # Ardour reads the clip itself when the session loads: the same notes, moved by the lead-in.
        lead_in = LEAD_IN_BEATS * ardour.TICKS_PER_BEAT
        expected = [(start + lead_in, length, key, velocity)
                    for start, length, key, velocity in ardour.read_midi_notes(clip)]
        self.assertTrue(expected, "the exported clip holds no notes")
        self.assertEqual(session.region_notes(), expected)
        rate, channels = session.export(self.path(kind.lower() + ".wav"))
        self.assertEqual(rate, ardour.SAMPLE_RATE)
        self.assertEqual(len(channels), 2)
        return channels

    def test_vst3_sounds_as_the_offline_render_of_the_clip(self):
        clip = self.clip()
        left, right = self.export("VST3", clip)
        reference_path = self.path("reference.wav")
        tool("render", "--midi", clip, "-o", reference_path, "--rate", str(ardour.SAMPLE_RATE))
        _, (reference, _) = ardour.read_wav(reference_path)

        self.assertEqual(left, right, "the voice is mono: both channels carry it")
        onset, reference_onset = first_onset(left), first_onset(reference)
        self.assertIsNotNone(onset, "Ardour's export is silent")
        # The first note lands on the sample of its beat in the session's tempo.
        lead_in_samples = LEAD_IN_BEATS * 60.0 / CLIP_TEMPO * ardour.SAMPLE_RATE
        self.assertLessEqual(abs(onset - reference_onset - lead_in_samples), 1.0)
        self.assertEqual(max(abs(v) for v in left[:onset]), 0.0, "sound before the first note")

        played = left[onset:onset + len(reference) - reference_onset]
        rendered = reference[reference_onset:reference_onset + len(played)]
        differences = [abs(a - b) for a, b in zip(played, rendered)]
        worst = max(differences)
        print(f"aligned on sample {onset} (offline {reference_onset}); {len(played)} samples compared, "
              f"largest difference {worst:.3g}, {sum(d > 0 for d in differences)} samples differ")
        self.assertLessEqual(worst, 1e-6)

    def test_lv2_renders_the_clip_as_the_vst3_does(self):
        clip = self.clip()
        vst3 = self.export("VST3", clip)
        lv2 = self.export("LV2", clip)
        self.assertIsNotNone(first_onset(lv2[0]), "the LV2's export is silent")
        self.assertEqual(len(lv2[0]), len(vst3[0]))
        self.assertTrue(lv2 == vst3, "the LV2 and the VST3 render the same clip differently")


class ArdourKeepsTheState(ArdourScenario):
    """A knob turned in Ardour and a pattern changed through the state Ardour keeps for the plug-in
    both come back when the session is saved and opened again."""

    changed_line = "C2 D#2a G2s A#2 - C3a C2 G1s"

    def round_trip(self, kind):
        session = ardour.ArdourSession(self.sandbox, kind.lower())
        session.add_instrument_track(kind, CLIP_TEMPO)
        saved = session.plugin_state()
        self.assertIn(CLIP_PATTERN + "  Acid Starter", self.show(saved, "saved"))

        # A new line in the selected slot, written into the state Ardour keeps for the plug-in. The
        # VST3's knobs Ardour keeps beside the state and sets after it: they are turned through
        # Ardour. JUCE's LV2 offers its knobs as patch properties, which Ardour 7 does not list:
        # they travel inside the state.
        changed_path = self.path("changed.bin")
        knob_arguments = ["--set", "cutoff=0.62", "--set", "dirt=1"] if kind == "LV2" else []
        tool("save-state", "-o", changed_path, "--state", self.write(saved, "saved"),
             "--notation", self.changed_line, *knob_arguments)
        with open(changed_path, "rb") as changed_file:
            changed = changed_file.read()
        session.set_plugin_state(changed)
        if kind == "VST3":
            session.set_plugin_parameter("Cutoff", 0.62)
            session.set_plugin_parameter("Dirt", 1.0)
            knobs = dict(session.plugin_parameters())
            self.assertAlmostEqual(knobs["Cutoff"], 0.62, places=6)
            self.assertEqual(knobs["Dirt"], 1.0)

        # Opened and saved once more: the state on disk is the one the plug-in gives back now.
        session.lua("")
        reopened = session.plugin_state()
        shown = self.show(reopened, "reopened")
        self.assertIn("notation: " + self.changed_line, shown)
        self.assertEqual(shown, self.show(changed, "changed"))

        expected_knobs, expected_patterns = knobs_and_patterns(changed)
        reopened_knobs, reopened_patterns = knobs_and_patterns(reopened)
        self.assertEqual(reopened_patterns, expected_patterns, "the bank changed on its way through Ardour")
        expected_knobs.update(cutoff=reopened_knobs["cutoff"], dirt=1.0)
        self.assertAlmostEqual(reopened_knobs["cutoff"], 0.62, places=6)
        self.assertEqual(reopened_knobs, expected_knobs)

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


if __name__ == "__main__":
    unittest.main(verbosity=2)
