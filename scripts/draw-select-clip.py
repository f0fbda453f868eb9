#!/usr/bin/env python3
"""A clip of select notes for the README: writes it as a MIDI file and draws it as a DAW's piano roll
(ImageMagick's convert), one row a key from C1 (selects A01) up, each note labelled with its slot.

usage: draw-select-clip.py CLIP.mid ROLL.png BEAT:BEATS:SLOT..."""
import struct
import subprocess
import sys

TICKS = 480
BAR_PX, BEAT_PX, ROW_PX, LEFT, TOP = 160, 40, 30, 86, 24
KEYS = ["C1", "C#1", "D1", "D#1"]


def write_clip(path, notes, tempo=126.0):
    events = []
    for beat, length, slot in notes:
        events.append((round(beat * TICKS), 1, bytes([0x90, 24 + slot, 100])))
        events.append((round((beat + length) * TICKS), 0, bytes([0x80, 24 + slot, 0])))
    track, last = b"\x00\xff\x51\x03" + round(60e6 / tempo).to_bytes(3, "big"), 0
    for tick, _, message in sorted(events):
        delta, digits = tick - last, []
        digits.append(delta & 0x7F)
        delta >>= 7
        while delta:
            digits.append(0x80 | (delta & 0x7F))
            delta >>= 7
        track += bytes(reversed(digits)) + message
        last = tick
    track += b"\x00\xff\x2f\x00"
    with open(path, "wb") as out:
        out.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS) + b"MTrk" + struct.pack(">I", len(track)) + track)


def draw_roll(path, notes, bars=4):
    width, height = LEFT + bars * BAR_PX + 10, TOP + len(KEYS) * ROW_PX + 16
    args = ["convert", "-size", f"{width}x{height}", "xc:#1e1f24", "-font", "DejaVu-Sans", "-pointsize", "13"]
    for row, key in enumerate(KEYS):
        y = TOP + (len(KEYS) - 1 - row) * ROW_PX
        args += ["-fill", "#2a2c33", "-draw", f"rectangle {LEFT},{y} {LEFT + bars * BAR_PX},{y + ROW_PX - 4}",
                 "-fill", "#8a8d96", "-draw", f"text 8,{y + 18} '{key} = A0{row + 1}'"]
    for bar in range(bars + 1):
        x = LEFT + bar * BAR_PX
        args += ["-fill", "#4a4d57", "-draw", f"line {x},{TOP - 4} {x},{height - 12}"]
        if bar < bars:
            args += ["-fill", "#8a8d96", "-draw", f"text {x + 4},{TOP - 8} 'bar {bar + 1}'"]
    for beat, length, slot in notes:
        x, y = LEFT + beat * BEAT_PX, TOP + (len(KEYS) - 1 - slot) * ROW_PX
        args += ["-fill", "#e8a33c", "-draw", f"rectangle {x:.0f},{y} {x + length * BEAT_PX:.0f},{y + ROW_PX - 4}",
                 "-fill", "#1e1f24", "-draw", f"text {x + 5:.0f},{y + 18} 'A0{slot + 1}'"]
    subprocess.run(args + [path], check=True)


if __name__ == "__main__":
    clip, roll, *words = sys.argv[1:]
    notes = [(float(b), float(n), int(s)) for b, n, s in (word.split(":") for word in words)]
    write_clip(clip, notes)
    draw_roll(roll, notes)
