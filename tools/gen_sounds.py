#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/Sound/*.wav (mono, 16-bit, 22050 Hz).

Nothing is random: noise comes from a fixed linear congruential generator, so running this again
writes the same bytes.

    python3 tools/gen_sounds.py            # rewrite assets/Sound/*.wav
    python3 tools/gen_sounds.py --check    # exit 1 if the files differ from what this writes

Standard library only. See docs/sounds.md for what each sound is.
"""

import argparse
import math
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT_DIR = ROOT / "assets" / "Sound"
SR = 22050
NYQUIST = SR / 2
TAU = 2 * math.pi


# ---------------------------------------------------------------------------------------------
# Building blocks. A sound is a list of floats in -1..1.


def silence(seconds):
    return [0.0] * int(round(seconds * SR))


def mix(dst, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dst from at seconds; with wrap, what runs past the end comes in at the start
    (how a looping track keeps the tails of its last notes)."""
    start = int(round(at * SR))
    n = len(dst)
    for i, s in enumerate(src):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        dst[j] += s * gain


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


class Noise:
    """White noise from a fixed-seed LCG, identical on every machine."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return self.state / 2**30 - 1.0

    def samples(self, n):
        return [self.next() for _ in range(n)]


def lowpass(samples, cutoff, circular=False):
    """One-pole low-pass. circular runs it twice so a looping sound has no seam at the join."""
    a = math.exp(-TAU * cutoff / SR)
    y = 0.0
    passes = 2 if circular else 1
    out = samples
    for _ in range(passes):
        out = []
        for x in samples:
            y = (1 - a) * x + a * y
            out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def resonator(samples, freq, q):
    """Two-pole band-pass, for the formants of a voice."""
    w = TAU * freq / SR
    r = math.exp(-w / (2 * q))
    b1, b2 = 2 * r * math.cos(w), -r * r
    gain = 1 - r
    y1 = y2 = 0.0
    out = []
    for x in samples:
        y = gain * x + b1 * y1 + b2 * y2
        y2, y1 = y1, y
        out.append(y)
    return out


def tone(seconds, freq, partials=((1, 1.0),), attack=0.005, decay=None, release=0.01,
         glide_to=None, glide_time=None, vibrato=(0.0, 0.0)):
    """A note from harmonic or inharmonic partials (ratio, amplitude).

    decay: exponential decay time constant in seconds (None: held). glide_to: the frequency the
    pitch slides to, exponentially, over glide_time. vibrato: (rate Hz, depth in semitones)."""
    n = int(round(seconds * SR))
    out = [0.0] * n
    phase = 0.0
    vib_rate, vib_depth = vibrato
    glide_time = glide_time or seconds
    rel_start = n - int(release * SR)
    for i in range(n):
        t = i / SR
        f = freq
        if glide_to is not None:
            k = min(t / glide_time, 1.0)
            f = freq * (glide_to / freq) ** k
        if vib_depth:
            f *= 2 ** (vib_depth * math.sin(TAU * vib_rate * t) / 12)
        phase += TAU * f / SR
        v = 0.0
        for ratio, amp in partials:
            if f * ratio < NYQUIST * 0.95:
                v += amp * math.sin(phase * ratio)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        if i >= rel_start and release > 0:
            env *= (n - i) / (n - rel_start)
        out[i] = v * env
    return out


def saw_partials(freq, count, tilt=1.0):
    """Partials of a band-limited sawtooth with the highs rolled off by tilt."""
    return [(k, 1.0 / k**tilt) for k in range(1, count + 1) if k * freq < NYQUIST * 0.9]


def normalize(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def fade_edges(samples, fade_in=0.002, fade_out=0.01):
    n = len(samples)
    a, b = int(fade_in * SR), int(fade_out * SR)
    for i in range(min(a, n)):
        samples[i] *= i / a
    for i in range(min(b, n)):
        samples[n - 1 - i] *= i / b
    return samples


def looped_tone(seconds, components):
    """A loop in which every component (freq, amp, am_rate, am_depth, fm_rate, fm_index) has a
    whole number of cycles, so the last sample runs into the first without a seam."""
    n = int(round(seconds * SR))
    out = [0.0] * n
    for freq, amp, am_rate, am_depth, fm_rate, fm_index in components:
        for c in (freq, am_rate, fm_rate):
            assert abs(c * seconds - round(c * seconds)) < 1e-9, "not a whole number of cycles"
        for i in range(n):
            t = i / SR
            phase = TAU * freq * t + fm_index * math.sin(TAU * fm_rate * t)
            am = 1.0 - am_depth * (0.5 + 0.5 * math.sin(TAU * am_rate * t))
            out[i] += amp * am * math.sin(phase)
    return out


# ---------------------------------------------------------------------------------------------
# The farm tune: 120 beats a minute, 8 bars of 4/4 = 16 s, oom-pah bass and chords under a
# pentatonic melody. The last bar sits on G so the loop falls back into the opening C.

BPM = 120
BEAT = 60 / BPM
BAR = 4 * BEAT
EIGHTH = BEAT / 2

PROGRESSION = ["C", "G", "Am", "F", "C", "G", "F", "G"]
CHORDS = {"C": [60, 64, 67], "G": [59, 62, 67], "Am": [57, 60, 64], "F": [57, 60, 65]}
BASS = {"C": (48, 43), "G": (43, 50), "Am": (45, 52), "F": (41, 48)}  # root, fifth

# Per bar: (start, length) in eighths and the MIDI note.
MELODY = [
    [(0, 2, 76), (2, 2, 79), (4, 1, 76), (5, 1, 74), (6, 2, 72)],
    [(0, 2, 74), (2, 2, 71), (4, 1, 67), (5, 1, 69), (6, 1, 71), (7, 1, 74)],
    [(0, 2, 72), (2, 2, 76), (4, 2, 81), (6, 1, 79), (7, 1, 76)],
    [(0, 1, 77), (1, 1, 76), (2, 1, 74), (3, 1, 72), (4, 4, 69)],
    [(0, 1, 67), (1, 1, 72), (2, 1, 76), (3, 1, 79), (4, 2, 84), (6, 2, 79)],
    [(0, 2, 83), (2, 1, 81), (3, 1, 79), (4, 2, 74), (6, 2, 79)],
    [(0, 1, 81), (1, 1, 79), (2, 1, 77), (3, 1, 81), (4, 2, 84), (6, 2, 81)],
    [(0, 2, 79), (2, 2, 77), (4, 2, 74), (6, 2, 71)],
]


def kick():
    body = tone(0.18, 120, attack=0.001, decay=0.05, glide_to=48, glide_time=0.08)
    return body


def hat(noise):
    burst = highpass(noise.samples(int(0.04 * SR)), 5000)
    return [s * math.exp(-i / (0.008 * SR)) for i, s in enumerate(burst)]


def bgm_basic():
    track = silence(len(PROGRESSION) * BAR)
    noise = Noise(2024)
    lead = ((1, 1.0), (2, 0.25), (3, 0.06))
    stab = ((1, 1.0), (3, 0.2), (5, 0.08))
    bass = ((1, 1.0), (2, 0.45), (3, 0.15))
    for bar, chord in enumerate(PROGRESSION):
        t0 = bar * BAR
        root, fifth = BASS[chord]
        for beat, note in ((0, root), (2, fifth)):
            mix(track, tone(0.45, midi_hz(note), bass, decay=0.25), t0 + beat * BEAT, 0.32, True)
            mix(track, kick(), t0 + beat * BEAT, 0.35, True)
        for beat in (1, 3):
            for note in CHORDS[chord]:
                mix(track, tone(0.3, midi_hz(note), stab, decay=0.09), t0 + beat * BEAT, 0.09, True)
        for eighth in range(8):
            if eighth % 2 == 1:
                mix(track, hat(noise), t0 + eighth * EIGHTH, 0.09, True)
        for start, length, note in MELODY[bar]:
            held = length * EIGHTH
            mix(track, tone(held + 0.25, midi_hz(note), lead, attack=0.01, decay=0.35 + held * 0.3,
                            release=0.08, vibrato=(5.5, 0.08)),
                t0 + start * EIGHTH, 0.3, True)
    return normalize(track, 0.75)


# ---------------------------------------------------------------------------------------------
# Effects.


def ui_menu_btn():
    click = tone(0.07, 1500, ((1, 1.0), (2, 0.2)), attack=0.001, decay=0.012, glide_to=1100,
                 glide_time=0.03)
    tick = lowpass(Noise(11).samples(int(0.004 * SR)), 3000)
    mix(click, tick, 0, 0.5)
    return fade_edges(normalize(click, 0.6), 0.0005, 0.01)


def ui_back_btn():
    click = tone(0.08, 800, ((1, 1.0), (2, 0.15)), attack=0.001, decay=0.016, glide_to=600,
                 glide_time=0.04)
    tick = lowpass(Noise(12).samples(int(0.004 * SR)), 2000)
    mix(click, tick, 0, 0.5)
    return fade_edges(normalize(click, 0.6), 0.0005, 0.01)


def sys_beep():
    beep = tone(0.15, 1000, ((1, 1.0), (3, 0.25), (5, 0.08)), attack=0.005, release=0.03)
    return normalize(beep, 0.5)


def buyer_sale():
    out = silence(0.7)
    coin = ((1, 1.0), (2.0, 0.35), (3.0, 0.1), (4.2, 0.12))
    mix(out, tone(0.12, midi_hz(83), coin, attack=0.002, decay=0.08, release=0.02), 0.0, 0.8)
    mix(out, tone(0.6, midi_hz(88), coin, attack=0.002, decay=0.22), 0.08, 1.0)
    mix(out, tone(0.4, midi_hz(95), coin, attack=0.002, decay=0.12), 0.2, 0.25)  # sparkle
    return fade_edges(normalize(out, 0.7))


def cluck_syllable(f0, f1, seconds, noise):
    voice = tone(seconds, f0, saw_partials(f0, 30, 1.0), attack=0.004, decay=seconds / 2.5,
                 glide_to=f1, release=0.015)
    breath = [0.15 * s for s in noise.samples(len(voice))]
    src = [v + b * abs(v) for v, b in zip(voice, breath)]
    return [a + 0.6 * b for a, b in zip(resonator(src, 850, 4), resonator(src, 1700, 5))]


def ck_idle():
    noise = Noise(7)
    out = silence(0.36)
    mix(out, cluck_syllable(480, 380, 0.1, noise), 0.0, 1.0)
    mix(out, cluck_syllable(540, 420, 0.12, noise), 0.15, 0.85)
    return fade_edges(normalize(out, 0.7))


def ck_egg():
    pop = tone(0.16, 250, ((1, 1.0), (2, 0.1)), attack=0.003, decay=0.04, glide_to=900,
               glide_time=0.06)
    click = lowpass(Noise(5).samples(int(0.003 * SR)), 4000)
    mix(pop, click, 0, 0.4)
    return fade_edges(normalize(pop, 0.75))


def ck_merge():
    out = silence(1.1)
    bell = ((1, 1.0), (2.0, 0.3), (3.0, 0.1), (5.4, 0.05))
    for i, note in enumerate((84, 88, 91, 96)):
        mix(out, tone(0.85, midi_hz(note), bell, attack=0.003, decay=0.35), i * 0.07,
            0.6 + 0.1 * i)
    whoosh = lowpass(Noise(9).samples(int(0.25 * SR)), 1800)
    whoosh = [s * math.sin(math.pi * i / len(whoosh)) for i, s in enumerate(whoosh)]
    mix(out, whoosh, 0.0, 0.5)
    return fade_edges(normalize(out, 0.75))


def box_create():
    thud = tone(0.35, 110, ((1, 1.0), (2, 0.2)), attack=0.002, decay=0.08, glide_to=45,
                glide_time=0.15)
    dust = lowpass(Noise(3).samples(int(0.12 * SR)), 400)
    dust = [s * math.exp(-i / (0.03 * SR)) for i, s in enumerate(dust)]
    mix(thud, dust, 0, 2.5)
    mix(thud, tone(0.06, 220, ((1, 1.0), (2.7, 0.3)), attack=0.001, decay=0.015), 0, 0.35)
    return fade_edges(normalize(thud, 0.85), 0.0005, 0.03)


def dr_flybasic():
    # Two rotors a few hertz apart beat slowly; the blades flutter at 30 Hz. Two seconds hold a
    # whole number of every cycle, and the wind noise is filtered around the loop.
    seconds = 2.0
    comps = []
    for base, gain in ((120, 1.0), (126, 0.7)):
        for k, amp in saw_partials(base, 40, 1.3):
            comps.append((base * k, gain * amp, 30, 0.25, 0, 0))
    hum = looped_tone(seconds, comps)
    wind = lowpass(Noise(21).samples(len(hum)), 600, circular=True)
    mix(hum, wind, 0, 0.5)
    return normalize(hum, 0.6)


def dr_flyangly():
    seconds = 1.0
    comps = []
    for base, gain in ((180, 1.0), (190, 0.8)):
        for k, amp in saw_partials(base, 50, 1.0):
            comps.append((base * k, gain * amp, 16, 0.5, 8, 0.6 * k))
    return normalize(looped_tone(seconds, comps), 0.6)


def test1():
    return normalize(tone(0.5, 440, attack=0.01, release=0.01), 0.6)


def sound2():
    out = silence(0.6)
    mix(out, tone(0.3, 660, attack=0.01, release=0.02), 0.0)
    mix(out, tone(0.3, 880, attack=0.01, release=0.02), 0.3)
    return normalize(out, 0.6)


SOUNDS = {
    "Bgm_basic": bgm_basic,
    "UI_menuBtn": ui_menu_btn,
    "UI_backBtn": ui_back_btn,
    "Sys_Beep": sys_beep,
    "BUYER_sale": buyer_sale,
    "CK_idle": ck_idle,
    "CK_egg": ck_egg,
    "CK_merge": ck_merge,
    "BOX_create": box_create,
    "DR_flybasic": dr_flybasic,
    "DR_flyangly": dr_flyangly,
    "TEST1": test1,
    "Sound2": sound2,
}


# ---------------------------------------------------------------------------------------------


def wav_bytes(samples):
    pcm = struct.pack("<%dh" % len(samples),
                      *(max(-32768, min(32767, int(round(s * 32767)))) for s in samples))
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(pcm), b"WAVE", b"fmt ", 16, 1,
                         1, SR, SR * 2, 2, 16, b"data", len(pcm))
    return header + pcm


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="only compare with the files on disk")
    parser.add_argument("--out", type=pathlib.Path, default=OUT_DIR)
    parser.add_argument("names", nargs="*", help="only these sounds (default: all)")
    args = parser.parse_args()
    names = args.names or list(SOUNDS)
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        parser.error("unknown sound: " + ", ".join(unknown))
    args.out.mkdir(parents=True, exist_ok=True)
    stale = []
    for name in names:
        data = wav_bytes(SOUNDS[name]())
        path = args.out / (name + ".wav")
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.name)
        else:
            path.write_bytes(data)
            print("%-16s %6.2f s %7d bytes" % (path.name, (len(data) - 44) / 2 / SR, len(data)))
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
