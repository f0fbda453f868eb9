"""Mends five faults of the TTL that JUCE 7.0.5's juce_lv2_helper writes into an LV2 bundle; runs
after it at every build of the LV2.

- The scale points of a stepped parameter carry the steps' normalised values (0..1), while the
  parameter's range, its default and the values it takes and sends are in its own units (Swing
  50..75): a host offering the steps as a menu would send 0.04 for "51%". Each point gets the value
  of its step in the parameter's units; every stepped parameter of ours steps evenly from its
  minimum to its maximum (a test compares the points with the parameters' own texts).
- The maintainer's mail address is written as a relative IRI, which hosts resolve to a file in the
  bundle: it becomes a mailto: IRI.
- A parameter's default, minimum and maximum are written as integers where they are whole: the LV2
  data want float literals for a parameter of atom:Float (lv2lint fails every one). Each gets a
  decimal point.
- The UI lists ui:resize as a feature and as extension data, which the LV2 UI data deprecate (the host
  resizes the UI through its parent window): both are dropped from ui.ttl.
- The plug-in has a maintainer and a release, which the LV2 data define for a doap:Project only: it
  is declared one, as the LV2 example plug-ins are.

usage: MendLv2Turtle.py BUNDLE_FOLDER"""

import os
import re
import sys

MARK = "# Mended after juce_lv2_helper: scale points in the parameters' units.\n"
UI_MARK = "# Mended after juce_lv2_helper: no deprecated ui:resize.\n"


def number(value):
    return str(int(value)) if value == int(value) else repr(value)


def mend_scale_points(block):
    """One parameter's description, its scale points moved into its range."""
    found_minimum = re.search(r"lv2:minimum (\S+) ;", block)
    found_maximum = re.search(r"lv2:maximum (\S+)\s", block)
    if "lv2:scalePoint" not in block or not found_minimum or not found_maximum:
        return block
    minimum, maximum = float(found_minimum.group(1)), float(found_maximum.group(1))
    points = re.findall(r"rdf:value (\S+) ;", block)
    last = len(points) - 1
    steps = iter(range(len(points)))

    def in_units(match):
        # JUCE writes step i of n as i / (n - 1), rounded to six digits: the index is exact.
        step = next(steps)
        if last < 1 or abs(float(match.group(2)) - step / last) > 1e-5:
            raise SystemExit(f"MendLv2Turtle: scale point {match.group(2)} is not step {step} of {last}")
        return match.group(1) + number(round(minimum + step * (maximum - minimum) / last, 9))

    return re.sub(r"(rdf:value )(\S+)(?= ;)", in_units, block)


def mend_range_literals(block):
    """One parameter's description, its whole-number range values written as floats."""
    if "\ta lv2:Parameter ;" not in block:
        return block
    return re.sub(r"(lv2:(?:default|minimum|maximum) )(-?\d+)(?=\s*[;.]\s*$)", r"\1\2.0", block, flags=re.MULTILINE)


def without_resize(ui):
    """ui.ttl without ui:resize in its lists of features and extension data."""
    ui = re.sub(r"\n\t\tui:resize ,(?=\n)", "", ui)  # first or inner item
    ui = re.sub(r" ,\n\t\tui:resize(?= [;.])", "", ui)  # last item
    return ui


def mend_ui(bundle):
    path = os.path.join(bundle, "ui.ttl")
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as text:
        ui = text.read()
    if ui.startswith(UI_MARK):
        return
    ui = without_resize(ui)
    if "ui:resize" in ui:
        raise SystemExit(f"MendLv2Turtle: ui:resize left in {path}")
    with open(path, "w", encoding="utf-8") as out:
        out.write(UI_MARK + ui)


def mend(bundle):
    mend_ui(bundle)
    dsp_path = os.path.join(bundle, "dsp.ttl")
    with open(dsp_path, encoding="utf-8") as text:
        dsp = text.read()
    if dsp.startswith(MARK):
        return
    blocks = re.split(r"(?<=\n)(?=plug:\S+\n\ta lv2:Parameter ;)", dsp)
    dsp = "".join(mend_range_literals(mend_scale_points(block)) for block in blocks)
    dsp = re.sub(r"foaf:mbox <(?!mailto:)([^>]+)>", r"foaf:mbox <mailto:\1>", dsp)
    dsp, declared = re.subn(r"(\n<[^>]+>\n(?:\t.*\n)*?\ta lv2:\w*Plugin)( ;)", r"\1 , doap:Project\2", dsp, count=1)
    if not declared:
        raise SystemExit(f"MendLv2Turtle: no plug-in description in {dsp_path}")
    with open(dsp_path, "w", encoding="utf-8") as out:
        out.write(MARK + dsp)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    mend(sys.argv[1])
