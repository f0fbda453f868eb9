#!/usr/bin/env python3
"""Validates the built LV2 bundle with what Debian 12 packages: its TTL against the LV2 vocabularies'
own data (lv2_validate, from lv2-dev), the plug-in as hosts' LV2 library finds it (lv2info, from
lilv-utils), and its parameters as the TTL describes them (sordi); and lv2lint, which Debian 12 does not
package, from the path BLORVA_LV2LINT names (.ci/run sets it to the shared copy), in one line skipped
when that is unset.

usage: check-lv2.py BUNDLE_FOLDER PARAMETER_TABLE_JSON (the build writes build/parameters.json)"""

import json
import os
import re
import subprocess
import sys

LV2 = "http://lv2plug.in/ns/lv2core#"
ATOM = "http://lv2plug.in/ns/ext/atom#"
PATCH = "http://lv2plug.in/ns/ext/patch#"
RDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#"
RDFS = "http://www.w3.org/2000/01/rdf-schema#"
SPEC_FOLDER = "/usr/lib/lv2"

PROGRAM_KEY = "JUCE's default preset keeps its program under a key it does not describe"
# What lv2_validate finds in the TTL that JUCE 7.0.5 writes and we leave as it is: (message, the
# triple's predicate or object that it names, why it stays).
KNOWN_FINDINGS = [
    ("Subject not in domain <" + LV2 + "Port>", LV2 + "portProperty",
     "JUCE marks stepped and on/off parameters lv2:enumeration and lv2:toggled, which LV2 defines for "
     "ports; hosts may read them as hints"),
    ("Object not in range <" + LV2 + "ExtensionData>", "http://lv2plug.in/ns/extensions/ui#noUserResize",
     "JUCE's UI description lists the noUserResize feature as extension data"),
    ("Object not in range <" + LV2 + "Feature>", "http://lv2plug.in/ns/ext/options#interface",
     "JUCE's UI description lists the options interface as a feature"),
    ("Use of undefined property", ":Program", PROGRAM_KEY),
    ("Property <", ":Program> has no label", PROGRAM_KEY),
]


# What lv2lint -Mpack still finds, by its level and check: why each stays. Any other finding fails, and so
# does a FAIL that is not listed here.
LV2LINT_KNOWN = {
    ("FAIL", "UI Resize Interface"):
        "JUCE 7.0.5's UI hands ui:resize from its extension_data whatever ui.ttl says (ui.ttl no longer "
        "lists it); only JUCE's wrapper could drop it",
    ("WARN", "UI Instance Access"): "JUCE's editor talks to its processor directly, through instance-access",
    ("WARN", "UI Mixed DSP/UI"): "JUCE builds the processor and the editor into one library",
    ("WARN", "Plugin License"): "the project names no licence for the TTL to give",
    ("NOTE", "Plugin Version Minor"): "the version is 1.0.0, and LV2 reads a minor version of 0 as unstable",
    ("NOTE", "Plugin Project"): "the plug-in is a doap:Project itself, with no project of its own",
    ("NOTE", "Plugin Shortdesc"): "JUCE's TTL writer has no short description; hosts show the name",
    ("NOTE", "Plugin Is Live"): "JUCE does not mark its plug-ins lv2:isLive",
    ("NOTE", "Port Comment"): "JUCE's TTL writer gives its ports no comments",
    ("NOTE", "Port Group"): "JUCE's TTL writer puts its ports in no groups",
    ("NOTE", "Port Units"): "JUCE's TTL writer gives its ports no units",
    ("NOTE", "Port Default"): "JUCE's free-wheeling and enabled ports are toggles with 0.0 and 1.0 as defaults",
    ("NOTE", "Parameter Comment"): "JUCE's TTL writer gives its parameters no comments",
    ("NOTE", "Parameter Unit"): "JUCE's TTL writer gives its parameters no units",
}


def fail(message):
    print(f"lv2: {message}", file=sys.stderr)
    sys.exit(1)


def run(command, **options):
    done = subprocess.run(command, capture_output=True, text=True, **options)
    return done.returncode, done.stdout + done.stderr


def validate(bundle):
    files = [os.path.join(bundle, name) for name in sorted(os.listdir(bundle)) if name.endswith(".ttl")]
    _, output = run(["lv2_validate", *files])
    findings = re.findall(r"^error: (.*)\n((?:(?!error:).*\n){0,4})", output + "\n", re.MULTILINE)
    if not re.search(r"^Found \d+ errors? among", output, re.MULTILINE) and findings == []:
        if "error" in output or "warn" in output:
            fail("lv2_validate said what this check does not read:\n" + output)
    left = {}
    for message, triple in findings:
        known = next((why for start, part, why in KNOWN_FINDINGS
                      if message.startswith(start) and (part in triple or part in message)), None)
        if known is None:
            fail(f"lv2_validate: {message}\n{triple}")
        left[known] = left.get(known, 0) + 1
    for warning in re.findall(r"^warning: (.*)$", output, re.MULTILINE):
        fail(f"lv2_validate warns: {warning}")
    print(f"lv2: lv2_validate: no finding beyond the {len(findings)} that JUCE's TTL writer leaves:")
    for why, count in left.items():
        print(f"lv2:   {count} x {why}")


def triples(path):
    """The statements of a Turtle file as (subject, predicate, object) texts, through sordi."""
    base = "file://" + os.path.abspath(path)
    code, output = run(["sordi", "-i", "turtle", "-o", "ntriples", path, base])
    if code != 0:
        fail(f"sordi cannot read {path}:\n{output}")
    found = []
    for line in output.splitlines():
        match = re.match(r'(\S+) <([^>]+)> (.+) \.$', line)
        if match:
            found.append((match.group(1).strip("<>"), match.group(2), match.group(3)))
    return found


def literal(text):
    return float(re.match(r'"?([-0-9.eE+]+)', text).group(1))


def check_parameters(bundle, uri, table):
    statements = triples(os.path.join(bundle, "dsp.ttl"))
    about = {}
    for subject, predicate, value in statements:
        about.setdefault(subject, {}).setdefault(predicate, []).append(value)
    writable = [value.strip("<>") for value in about.get(uri, {}).get(PATCH + "writable", [])]
    if len(writable) != len(table):
        fail(f"the plug-in offers {len(writable)} writable parameters, not {len(table)}")
    names = []
    labels = []
    for parameter in writable:
        facts = about.get(parameter, {})
        label = facts.get(RDFS + "label", ['"?"'])[0].strip('"')
        names.append(label)
        if facts.get(RDF + "type") != ["<" + LV2 + "Parameter>"] or facts.get(RDFS + "range") != ["<" + ATOM + "Float>"]:
            fail(f"{parameter} is no parameter of atom:Float")
        try:
            low, high, default = (literal(facts[LV2 + name][0]) for name in ("minimum", "maximum", "default"))
        except KeyError as missing:
            fail(f"{label} has no {missing}")
        if not low <= default <= high or low >= high:
            fail(f"{label}: default {default} outside {low}..{high}")
        points = [about.get(point.strip("<>"), {}) for point in facts.get(LV2 + "scalePoint", [])]
        values = sorted(literal(point[RDF + "value"][0]) for point in points)
        steps = {round(b - a, 6) for a, b in zip(values, values[1:])}
        if values and (values[0] != low or values[-1] != high or len(steps) != 1):
            fail(f"{label}: scale points {values[:3]}...{values[-1:]} do not step evenly over {low}..{high}")
        labels.append(f"{label} {low:g}..{high:g}" + (f" ({len(values)} steps)" if values else ""))
    if sorted(names) != sorted(entry["name"] for entry in table):
        fail(f"the TTL names the parameters {sorted(names)}, the parameter table {sorted(e['name'] for e in table)}")
    print("lv2: parameters: " + ", ".join(labels))


def check_ports(bundle, uri):
    code, output = run(["lv2info", uri], env=dict(os.environ, LV2_PATH=os.path.dirname(bundle) + ":" + SPEC_FOLDER))
    if code != 0 or not output.startswith(uri):
        fail(f"lv2info does not find {uri}:\n{output}")
    if not re.search(r"Class:\s+Instrument Plugin", output):
        fail("lv2info does not class the plug-in as an instrument")
    ports = re.split(r"\n\tPort \d+:\n", output)[1:]
    audio_outs = [port for port in ports if "#AudioPort" in port and "#OutputPort" in port]
    sides = sorted(re.search(r"Designation: \S+#(\w+)", port).group(1) for port in audio_outs)
    if sides != ["left", "right"]:
        fail(f"the audio outputs are not one stereo pair: {sides}")
    atom_ins = [port for port in ports if "#AtomPort" in port and "#InputPort" in port]
    if len(atom_ins) != 1 or "lv2core#control" not in atom_ins[0]:
        fail("there is not one atom input for the host's control messages")
    symbol = re.search(r"Symbol:\s+(\S+)", atom_ins[0]).group(1)
    statements = triples(os.path.join(bundle, "dsp.ttl"))
    port_of = {s for s, p, o in statements if p == LV2 + "symbol" and o == f'"{symbol}"'}
    if not any(s in port_of and p == ATOM + "supports" and o == "<http://lv2plug.in/ns/ext/midi#MidiEvent>"
               for s, p, o in statements):
        fail(f"the atom input '{symbol}' does not take MIDI events")
    print(f"lv2: lv2info lists {uri}: an instrument, MIDI in through '{symbol}', stereo out, {len(ports)} ports")


def lint(bundle, uri):
    lv2lint = os.environ.get("BLORVA_LV2LINT", "")
    if not lv2lint:
        print("lv2: lv2lint skipped: BLORVA_LV2LINT names no lv2lint")
        return
    code, output = run([lv2lint, "-Mpack", "-Sall", uri],
                       env=dict(os.environ, LV2_PATH=os.path.dirname(bundle) + ":" + SPEC_FOLDER))
    if not re.search(r"^\s+\[PASS\]\s+Plugin Instantiation$", output, re.MULTILINE):
        fail(f"lv2lint did not instantiate {uri} (exit {code}):\n{output}")
    findings = re.findall(r"^\s+\[(FAIL|WARN|NOTE)\]\s+(.+?)\s*$", output, re.MULTILINE)
    unknown = sorted({finding for finding in findings if finding not in LV2LINT_KNOWN})
    if unknown:
        fail("lv2lint: " + "; ".join(f"{level} {check}" for level, check in unknown) + "\n" + output)
    if code != 0 and not any(level == "FAIL" for level, _ in findings):
        fail(f"lv2lint exit {code} without a FAIL:\n{output}")
    passes = len(re.findall(r"^\s+\[PASS\]", output, re.MULTILINE))
    print(f"lv2: lv2lint -Mpack: {passes} checks pass; what remains, with its reason:")
    for finding, why in LV2LINT_KNOWN.items():
        count = findings.count(finding)
        if count:
            print(f"lv2:   {count} x {finding[0]} {finding[1]}: {why}")


def main():
    sys.stdout.reconfigure(line_buffering=True)
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    bundle = os.path.abspath(sys.argv[1])
    with open(sys.argv[2], encoding="utf-8") as table:
        parameters = json.load(table)["parameters"]
    with open(os.path.join(bundle, "manifest.ttl"), encoding="utf-8") as manifest:
        found = re.search(r"<([^>]+)>\s*a\s+lv2:Plugin", manifest.read())
    if not found:
        fail(f"{bundle}/manifest.ttl names no plug-in")
    uri = found.group(1)
    lint(bundle, uri)
    validate(bundle)
    check_ports(bundle, uri)
    check_parameters(bundle, uri, parameters)


if __name__ == "__main__":
    main()
