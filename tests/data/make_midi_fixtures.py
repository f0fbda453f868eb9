#!/usr/bin/python3
"""Writes the MIDI fixtures of the import tests with an independent writer (Debian's python3-mido).

Run from this folder: /usr/bin/python3 make_midi_fixtures.py
Each file is small and committed; the expected patterns are in tests/unit/MidiImportFileTest.cpp.
"""
import mido


def track(events, name=None):
    """events: (absolute tick, message) pairs, turned into delta times in the given order."""
    result = mido.MidiTrack()
    if name:
        result.append(mido.MetaMessage('track_name', name=name, time=0))
    now = 0
    for tick, message in sorted(events, key=lambda e: e[0]):
        result.append(message.copy(time=tick - now))
        now = tick
    return result


def note(tick, length, number, velocity, channel=0, off_as_zero_velocity=False):
    on = (tick, mido.Message('note_on', note=number, velocity=velocity, channel=channel))
    if off_as_zero_velocity:
        off = mido.Message('note_on', note=number, velocity=0, channel=channel)
    else:
        off = mido.Message('note_off', note=number, velocity=64, channel=channel)
    return [on, (tick + length, off)]


def tempo_track():
    return track([(0, mido.MetaMessage('set_tempo', tempo=mido.bpm2tempo(126))),
                  (0, mido.MetaMessage('time_signature', numerator=4, denominator=4))], name='Tempo')


def format0_running_status():
    # 96 ticks per quarter: a sixteenth step is 24 ticks. Note-offs are note-ons of velocity 0,
    # which the writer packs with running status.
    events = [(0, mido.MetaMessage('set_tempo', tempo=mido.bpm2tempo(130)))]
    for tick, length, number, velocity in [(0, 12, 36, 120), (24, 20, 48, 100), (48, 6, 39, 90),
                                           (96, 22, 43, 127), (144, 36, 36, 64)]:
        events += note(tick, length, number, velocity, off_as_zero_velocity=True)
    midi = mido.MidiFile(type=0, ticks_per_beat=96)
    midi.tracks.append(track(events))
    midi.save('format0_running_status.mid')


def tempo_track_first():
    # 480 ticks per quarter; the first note at 1.3 quarter notes.
    events = [(0, mido.Message('program_change', program=38))]
    events += note(624, 60, 45, 110) + note(864, 60, 40, 109)
    midi = mido.MidiFile(type=1, ticks_per_beat=480)
    midi.tracks += [tempo_track(), track(events, name='Bass')]
    midi.save('tempo_track_first.mid')


def two_note_tracks():
    midi = mido.MidiFile(type=1, ticks_per_beat=120)
    midi.tracks += [tempo_track(),
                    track(note(0, 30, 36, 100), name='First'),
                    track(note(0, 30, 60, 127) + note(30, 30, 62, 127), name='Second')]
    midi.save('two_note_tracks.mid')


def overlaps_and_channels():
    # 480 ticks per quarter, 120 per sixteenth step, one track with notes on several channels.
    events = []
    events += note(0, 60, 40, 100, channel=0) + note(0, 60, 52, 100, channel=1) + note(0, 30, 36, 120, channel=9)
    events += note(120, 60, 45, 90, channel=0) + note(120, 90, 41, 90, channel=2)
    events += note(240, 132, 43, 80) + note(360, 60, 44, 80)  # 43 still sounds when 44 starts
    # the same key struck twice before its one note-off
    events += [(600, mido.Message('note_on', note=50, velocity=96)),
               (720, mido.Message('note_on', note=50, velocity=96)),
               (840, mido.Message('note_off', note=50, velocity=0))]
    events += [(840, mido.Message('note_on', note=55, velocity=70))]  # never released
    midi = mido.MidiFile(type=1, ticks_per_beat=480)
    midi.tracks.append(track(events, name='Overlaps'))
    midi.save('overlaps_and_channels.mid')


if __name__ == '__main__':
    format0_running_status()
    tempo_track_first()
    two_note_tracks()
    overlaps_and_channels()
