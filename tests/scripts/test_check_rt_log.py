#!/usr/bin/env python3
"""The validators' real-time log check, judged on small logs whose stacks point into the built
plug-in module: a violation in our code fails, the known ones of JUCE pass, anything else fails.

usage: test_check_rt_log.py PLUGIN_MODULE.so"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "scripts", "check-rt-log.py")
HOST = "/opt/host/bin/validator"  # a host executable; its frames never name plug-in code


def symbol_offsets(plugin):
    """Offset inside each function the test needs, from the module's symbol table."""
    wanted = {
        "processBlock": r"BLORVA1AudioProcessor::processBlock\(juce::AudioBuffer<float>&, juce::MidiBuffer&\)$",
        "addEvent": r"juce::MidiBuffer::addEvent\(void const\*, int, int\)$",
        "parameterChanges": r"juce::JuceVST3Component::processParameterChanges\(",
        "vstProcess": r"juce::JuceVST3Component::process\(Steinberg::Vst::ProcessData&\)$",
    }
    listing = subprocess.run(["nm", "-C", "--defined-only", plugin], capture_output=True, text=True,
                             check=True).stdout
    found = {}
    for line in listing.splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 3:
            continue
        for key, pattern in wanted.items():
            if key not in found and re.search(pattern, parts[2]):
                found[key] = hex(int(parts[0], 16) + 4)
    # inlined into process() where the wrapper has no MIDI-controller parameters
    missing = set(wanted) - set(found) - {"parameterChanges"}
    if missing:
        raise RuntimeError(f"symbols not found in {plugin}: {sorted(missing)}")
    return found


class RtLogCheck(unittest.TestCase):
    plugin = None

    @classmethod
    def setUpClass(cls):
        cls.offsets = symbol_offsets(cls.plugin)

    def frame(self, key):
        return f"{self.plugin}(+{self.offsets[key]}) [0x0]"

    def judge(self, function, frames):
        lines = [
            "Starting tests in: pluginval / Audio processing...",
            f"Real-time violation: intercepted call to real-time unsafe function {function} in real-time "
            "context! Stack trace:",
            "rtc::get_stacktrace[abi:cxx11]()",
            " rtc::log_function_if_realtime_context(char const*)",
            f"  {function}",
        ] + [" " * (3 + i) + frame for i, frame in enumerate(frames)] + ["", ""]
        return self.judge_text("\n".join(lines))

    def test_cases(self):
        host = f"{HOST}(+0x1234) [0x0]"
        libc = "/lib/x86_64-linux-gnu/libc.so.6(+0x8e057) [0x0]"
        cases = [
            # (what, function, frames, passes, the output names)
            ("an allocation in our block processing", "malloc",
             [libc, self.frame("processBlock"), self.frame("vstProcess"), host], False,
             "our own code: blorva::BLORVA1AudioProcessor::processBlock"),
            ("our code below JUCE's own allocation", "realloc",
             [self.frame("addEvent"), self.frame("processBlock"), self.frame("vstProcess"), host], False,
             "our own code: blorva::BLORVA1AudioProcessor::processBlock"),
            ("a plug-in frame that cannot be named", "free",
             [f"{self.plugin}(+0x7fffffff) [0x0]", self.frame("vstProcess"), host], False, "our own code: ??"),
            ("glibc's thread-local block, parameter changes inlined", "malloc",
             ["/lib64/ld-linux-x86-64.so.2(+0x10e4e) [0x0]", "__tls_get_addr", self.frame("vstProcess"), host],
             True, "0 faults"),
            ("JUCE code that the list does not know", "malloc",
             [self.frame("addEvent"), self.frame("vstProcess"), host], False, "not a known violation"),
        ]
        if "parameterChanges" in self.offsets:
            cases += [
                ("the wrapper's MIDI-controller parameters", "realloc",
                 [self.frame("addEvent"), self.frame("parameterChanges"), self.frame("vstProcess"), host], True,
                 "0 faults"),
                ("glibc's thread-local block", "malloc",
                 ["/lib64/ld-linux-x86-64.so.2(+0x10e4e) [0x0]", "__tls_get_addr", self.frame("parameterChanges"),
                  self.frame("vstProcess"), host], True, "0 faults"),
                ("the same known stack with another function", "pthread_mutex_lock",
                 [self.frame("addEvent"), self.frame("parameterChanges"), self.frame("vstProcess"), host], False,
                 "not a known violation"),
            ]
        for what, function, frames, passes, mentions in cases:
            with self.subTest(what):
                result = self.judge(function, frames)
                self.assertEqual(result.returncode, 0 if passes else 1, result.stdout + result.stderr)
                self.assertIn(mentions, result.stdout)

    def test_a_log_without_violations_passes(self):
        result = self.judge_text("Starting tests in: pluginval / Audio processing...\nSUCCESS\n")
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertTrue(result.stdout.startswith("0 real-time violations: 0 faults"), result.stdout)

    def judge_text(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".log", delete=False) as log:
            log.write(text)
        try:
            return subprocess.run([sys.executable, CHECK, log.name], capture_output=True, text=True)
        finally:
            os.unlink(log.name)


if __name__ == "__main__":
    RtLogCheck.plugin = os.path.abspath(sys.argv.pop(1))
    unittest.main()
