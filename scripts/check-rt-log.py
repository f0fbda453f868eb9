#!/usr/bin/env python3
"""Judges a pluginval-rt log: every real-time violation on the audio thread either names a frame of
our own code (a fault), or is one of the known violations of JUCE 7.0.5 and its VST3 host that occur
with any plug-in (listed below with their reason), or is new (a fault too, until someone has looked
at it and listed it). Prints one summary line first; exits 1 when any violation is not known.

usage: check-rt-log.py LOG"""
import collections
import re
import subprocess
import sys

# (intercepted functions, leading frames, reason). The leading frames are substrings of the first
# frames of the stack outside the C library, in order.
KNOWN = [
    ({"malloc", "free"}, ["std::vector<float*, std::allocator<float*> >::_M_realloc_insert",
                          "juce::VST3PluginInstance::processAudio"],
     "the host side: JUCE's VST3PluginInstance grows its vector of channel pointers"),
    ({"malloc"}, ["juce::VST3PluginInstance::processAudio"],
     "the host side: JUCE's VST3PluginInstance allocates before it calls the plug-in"),
    ({"malloc", "realloc"}, ["juce::MidiBuffer::addEvent", "juce::JuceVST3Component::processParameterChanges"],
     "JUCE's VST3 wrapper turns changes of its MIDI-controller parameters into MIDI events and grows "
     "its MidiBuffer for them"),
    # processParameterChanges, or process where the compiler inlined it
    ({"malloc"}, ["__tls_get_addr", "juce::JuceVST3Component::process"],
     "glibc allocates the plug-in module's thread-local block when the audio thread first touches "
     "a thread_local of JUCE's VST3 wrapper"),
]

# Frames of the plug-in module that belong to the libraries it is built from.
LIBRARY_PREFIXES = ("juce::", "Steinberg::", "std::", "__gnu_cxx::", "operator new", "operator delete",
                    "__cxa", "__cxx", "_GLOBAL__", "GetPluginFactory", "ModuleEntry", "ModuleExit")
C_LIBRARY_MODULES = ("libc.so", "ld-linux", "librtcheck.so", "libstdc++", "libgcc_s", "libm.so")

Frame = collections.namedtuple("Frame", "module symbol")

VIOLATION = re.compile(r"Real-time violation: intercepted call to real-time unsafe function (\S+)")
MODULE_FRAME = re.compile(r"^(/[^()\s]+)\(\+(0x[0-9a-f]+)\)")


def read_violations(lines):
    """Yields (intercepted function, test name, [(module path, offset) or symbol])."""
    test, current = None, None
    for line in lines:
        line = line.rstrip("\n")
        if line.startswith("Starting tests in: "):
            test = line[len("Starting tests in: "):].rstrip(".")
        match = VIOLATION.match(line)
        if match:
            current = {"function": match.group(1), "test": test, "frames": [], "seen_function": False}
            yield current
            continue
        if current is None:
            continue
        text = line.strip()
        if not text:
            if current["frames"]:
                current = None
            continue
        if text.startswith("rtc::"):
            continue
        if text == current["function"] and not current["seen_function"]:
            current["seen_function"] = True
            continue
        frame = MODULE_FRAME.match(text)
        current["frames"].append((frame.group(1), frame.group(2)) if frame else text)


def symbolise(violations):
    """Turns (module, offset) pairs into Frames, one addr2line run per module."""
    offsets = collections.defaultdict(set)
    for violation in violations:
        for frame in violation["frames"]:
            if isinstance(frame, tuple):
                offsets[frame[0]].add(frame[1])
    names = {}
    for module, wanted in offsets.items():
        ordered = sorted(wanted)
        try:
            result = subprocess.run(["addr2line", "-f", "-C", "-e", module] + ordered,
                                    capture_output=True, text=True, check=False)
            lines = result.stdout.split("\n")
        except OSError:
            lines = []
        for index, offset in enumerate(ordered):
            # addr2line prints a function line and a file line per address.
            symbol = lines[2 * index] if 2 * index < len(lines) else "??"
            names[(module, offset)] = symbol
    for violation in violations:
        violation["frames"] = [Frame(f[0], names.get(f, "??")) if isinstance(f, tuple) else Frame("", f)
                               for f in violation["frames"]]


def is_plugin_module(module):
    return ".vst3/Contents/" in module


def without_thunk(symbol):
    for prefix in ("non-virtual thunk to ", "virtual thunk to "):
        if symbol.startswith(prefix):
            return symbol[len(prefix):]
    return symbol


def own_frame(frames):
    """The first frame of our own code: a plug-in frame that no library claims, or one that cannot
    be named (it might be ours)."""
    for frame in frames:
        if not is_plugin_module(frame.module):
            continue
        symbol = without_thunk(frame.symbol)
        if symbol == "??" or not symbol.startswith(LIBRARY_PREFIXES):
            return frame
    return None


def known_reason(function, frames):
    leading = [f.symbol for f in frames if not any(m in f.module for m in C_LIBRARY_MODULES)]
    for functions, pattern, reason in KNOWN:
        if function in functions and len(leading) >= len(pattern) and all(
                part in symbol for part, symbol in zip(pattern, leading)):
            return reason
    return None


def judge(violations):
    """Returns (faults, known counts by reason); a fault is (violation, why)."""
    faults, known = [], collections.Counter()
    for violation in violations:
        frames = violation["frames"]
        own = own_frame(frames)
        if own is not None:
            faults.append((violation, "our own code: " + own.symbol))
            continue
        reason = known_reason(violation["function"], frames)
        if reason is None:
            faults.append((violation, "not a known violation of JUCE 7.0.5"))
        else:
            known[reason] += 1
    return faults, known


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(argv[1], errors="replace") as log:
        violations = list(read_violations(log))
    symbolise(violations)
    faults, known = judge(violations)
    print(f"{len(violations)} real-time violations: {len(faults)} faults, "
          f"{sum(known.values())} known ones of JUCE 7.0.5")
    for reason, count in known.most_common():
        print(f"  known ({count}x): {reason}")
    for violation, why in faults:
        print(f"\nFAULT {violation['function']} in test {violation['test']}: {why}")
        for frame in violation["frames"][:16]:
            module = frame.module.rsplit("/", 1)[-1] if frame.module else ""
            print(f"    [{module}] {frame.symbol[:200]}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
