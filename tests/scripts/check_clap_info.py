#!/usr/bin/env python3
"""clap-info reads the built CLAP as CLAP hosts do: it loads the file, reads the descriptor and creates an
instance. Its report must show the instrument's descriptor, the parameters of the parameter table (as the
build writes it to parameters.json) with the ranges the LV2's TTL gives them, MIDI in and a stereo pair out.

usage: check_clap_info.py CLAP_INFO FILE.clap DSP.TTL PARAMETERS.JSON   (exit 77, skipped, when CLAP_INFO
is empty)"""

import json
import re
import subprocess
import sys

SKIPPED = 77


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    clap_info, clap, turtle, table = sys.argv[1:]
    if not clap_info:
        print("clap-info skipped: BLORVA_CLAP_INFO names no clap-info")
        sys.exit(SKIPPED)
    done = subprocess.run([clap_info, clap], capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        sys.exit(f"clap-info could not load or create {clap} (exit {done.returncode}):\n{done.stdout}{done.stderr}")
    report = json.loads(done.stdout)
    failures = []

    def expect(what, found, wanted):
        if found != wanted:
            failures.append(f"{what}: {found!r}, not {wanted!r}")

    expect("plug-ins in the file", report.get("plugin_count"), 1)
    plugin = report["plugins"][0]
    descriptor = plugin["descriptor"]
    expect("id", descriptor.get("id"), "com.blorva.blorva-1")
    expect("name", descriptor.get("name"), "BLORVA-1")
    expect("features", descriptor.get("features"), ["instrument", "synthesizer", "mono"])

    extensions = plugin["extensions"]
    for needed in ("clap.params", "clap.state", "clap.gui", "clap.note-ports", "clap.audio-ports"):
        expect(f"{needed} implemented", extensions.get(needed, {}).get("implemented"), True)
    audio = extensions.get("clap.audio-ports", {})
    expect("audio inputs", audio.get("input-port-count"), 0)
    expect("audio outputs", [(port.get("channel-count"), port.get("port-type")) for port in audio.get("output-ports", [])],
           [(2, "stereo")])
    notes = extensions.get("clap.note-ports", {})
    expect("note inputs", notes.get("input-port-count"), 1)
    if notes.get("input-ports"):
        expect("note input dialects", "CLAP_NOTE_DIALECT_MIDI" in notes["input-ports"][0].get("dialects", []), True)

    with open(turtle, encoding="utf-8") as text:
        ttl = text.read()
    ranges = {label: (float(low), float(high), float(default)) for label, default, low, high in re.findall(
        r'\ta lv2:Parameter ;\n\trdfs:label "([^"]+)" ;\n\trdfs:range atom:Float ;\n'
        r'\tlv2:default (\S+) ;\n\tlv2:minimum (\S+) ;\n\tlv2:maximum (\S+)', ttl)}
    params = extensions.get("clap.params", {}).get("param-info", [])
    with open(table, encoding="utf-8") as text:
        names = sorted(entry["name"] for entry in json.load(text)["parameters"])
    expect("parameters of the parameter table", sorted(param["name"] for param in params), names)
    expect("parameters the LV2 lists", sorted(param["name"] for param in params), sorted(ranges))
    for param in params:
        values = param["values"]
        wanted = ranges.get(param["name"])
        if wanted is None:
            continue
        found = (values["min"], values["max"], values["default"])
        if any(abs(a - b) > 1e-6 for a, b in zip(found, wanted)):
            failures.append(f"{param['name']}: min, max, default {found}, the LV2's {wanted}")
        expect(f"{param['name']} automatable", "auto" in param.get("flags", []), True)

    if failures:
        sys.exit("clap-info's report of the built CLAP:\n  " + "\n  ".join(failures))
    print(f"clap-info: {descriptor['id']} {descriptor.get('version')}: {len(params)} parameters as the LV2's, "
          "MIDI in, stereo out, an instance created")


if __name__ == "__main__":
    main()
