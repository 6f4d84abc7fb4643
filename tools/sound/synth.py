#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes every sound clip of the game: the short effects and the four music loops.

Standard library only; the random generator has a fixed seed, so a run writes the same
files every time. Output: mono 22050 Hz 16-bit WAV under assets/sounds/SoundsEffect/ (the
effects, named after their clips) and assets/sounds/Music/ (the loops).

    python3 tools/sound/synth.py [--out assets/sounds] [--only NAME ...]
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


def note(n):
    """Frequency of a note given as semitones from A4 (440 Hz)."""
    return 440.0 * 2.0 ** (n / 12.0)


def midi(name):
    """'C5' / 'F#3' / 'Bb4' -> semitones from A4."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base, rest = base + 1, rest[1:]
    elif rest.startswith("b"):
        base, rest = base - 1, rest[1:]
    return base + 12 * (int(rest) - 4)


class Buffer:
    """A mono float buffer; loop buffers wrap what runs past their end to the start."""

    def __init__(self, seconds=None, samples=None, loop=False):
        self.n = samples if samples is not None else int(seconds * RATE)
        self.data = [0.0] * self.n
        self.loop = loop

    def add(self, start, values, gain=1.0):
        start = int(start)
        n = self.n
        data = self.data
        for i, v in enumerate(values):
            j = start + i
            if j >= n:
                if not self.loop:
                    break
                j %= n
            data[j] += v * gain

    def normalise(self, peak=0.9):
        top = max(1e-9, max(abs(v) for v in self.data))
        scale = peak / top
        self.data = [v * scale for v in self.data]

    def fade_edges(self, ms=4):
        k = min(self.n // 2, int(RATE * ms / 1000))
        for i in range(k):
            f = i / k
            self.data[i] *= f
            self.data[self.n - 1 - i] *= f

    def write(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in self.data)
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)


# --- building blocks --------------------------------------------------------------------


def envelope(n, attack=0.005, decay=None, sustain=1.0, release=0.05):
    """Attack-decay-sustain-release over n samples (times in seconds)."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    d = int(decay * RATE) if decay else 0
    out = []
    for i in range(n):
        if i < a:
            e = i / a
        elif d and i < a + d:
            e = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            e = sustain
        left = n - i
        if left < r:
            e *= left / r
        out.append(e)
    return out


def expdecay(n, tau):
    k = 1.0 / max(1e-6, tau * RATE)
    return [math.exp(-i * k) for i in range(n)]


def osc(freq, seconds, shape="sine", freq_end=None, vibrato=0.0, vib_rate=5.0, curve=1.0):
    """An oscillator, optionally sweeping from freq to freq_end (curve > 1 bends late)."""
    n = int(seconds * RATE)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        f = freq if freq_end is None else freq + (freq_end - freq) * t ** curve
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "pulse":
            v = 1.0 if p < 0.25 else -1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        elif shape == "tri":
            v = 4.0 * abs(p - 0.5) - 1.0
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(seconds, rng, colour=0.0):
    """White noise; colour 0..1 smooths it towards rumble."""
    n = int(seconds * RATE)
    out = []
    last = 0.0
    for _ in range(n):
        w = rng.uniform(-1.0, 1.0)
        last = last * colour + w * (1.0 - colour)
        out.append(last)
    return out


def lowpass(values, start_cut, end_cut=None):
    """One-pole low-pass whose cut-off (Hz) may sweep."""
    out = []
    y = 0.0
    n = len(values)
    for i, x in enumerate(values):
        cut = start_cut if end_cut is None else start_cut + (end_cut - start_cut) * i / max(1, n - 1)
        a = 1.0 - math.exp(-TAU * cut / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(values, cut):
    low = lowpass(values, cut)
    return [x - l for x, l in zip(values, low)]


def bandpass(values, lo, hi):
    return highpass(lowpass(values, hi), lo)


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def gain(values, g):
    return [v * g for v in values]


def pluck(freq, seconds, shape="tri", tau=0.15, attack=0.003):
    n = int(seconds * RATE)
    return mul(mul(osc(freq, seconds, shape), expdecay(n, tau)), envelope(n, attack, release=0.01))


def bell(freq, seconds, tau=0.4):
    """Two inharmonic partials: a small bell or chime."""
    n = int(seconds * RATE)
    body = mix(osc(freq, seconds), gain(osc(freq * 2.76, seconds), 0.35), gain(osc(freq * 5.4, seconds), 0.12))
    return mul(mul(body, expdecay(n, tau)), envelope(n, 0.002, release=0.02))


def tone(freq, seconds, shape="sine", attack=0.01, release=0.05, **kw):
    n = int(seconds * RATE)
    return mul(osc(freq, seconds, shape, **kw), envelope(n, attack, release=release))


def seq(parts, spacing):
    """Places parts `spacing` seconds apart (overlapping tails ring on)."""
    step = int(spacing * RATE)
    n = step * (len(parts) - 1) + max(len(p) for p in parts)
    out = [0.0] * n
    for k, p in enumerate(parts):
        for i, v in enumerate(p):
            out[k * step + i] += v
    return out


def finish(values, peak=0.9):
    b = Buffer(samples=len(values))
    b.data = list(values)
    b.fade_edges()
    b.normalise(peak)
    return b


# --- effects ----------------------------------------------------------------------------


def whoosh(rng, seconds, lo, hi, rising):
    n = int(seconds * RATE)
    raw = noise(seconds, rng)
    cut = (lo, hi) if rising else (hi, lo)
    swept = lowpass(highpass(raw, lo * 0.5), cut[0], cut[1])
    shape = [math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
    return mul(swept, shape)


def effects(rng):
    fx = {}
    fx["UIBtn"] = mix(gain(pluck(1250, 0.06, "sine", tau=0.012), 1.0),
                      gain(mul(noise(0.01, rng), expdecay(220, 0.002)), 0.4))
    fx["ChooseItem"] = seq([pluck(note(midi("E5")), 0.12, "square", 0.04), pluck(note(midi("B5")), 0.2, "square", 0.06)], 0.07)
    fx["choose_pop_element_select"] = mix(pluck(note(midi("A5")), 0.15, "sine", 0.05), gain(pluck(note(midi("E6")), 0.12, "sine", 0.03), 0.5))
    fx["choose_pop_appear"] = mul(osc(300, 0.28, "sine", freq_end=1100, curve=0.6), envelope(int(0.28 * RATE), 0.01, release=0.1))
    # Moves: swipes, up rises and down falls, left and right sit in between.
    fx["MoveUp1"] = whoosh(rng, 0.22, 500, 3500, True)
    fx["MoveUp2"] = whoosh(rng, 0.30, 700, 5000, True)
    fx["MoveDown1"] = whoosh(rng, 0.22, 300, 2600, False)
    fx["MoveDown2"] = whoosh(rng, 0.30, 250, 2000, False)
    fx["MoveLeft"] = mix(whoosh(rng, 0.24, 400, 3000, False), gain(tone(260, 0.24, "sine", freq_end=200), 0.15))
    fx["MoveRight"] = mix(whoosh(rng, 0.24, 400, 3000, True), gain(tone(260, 0.24, "sine", freq_end=330), 0.15))
    # Strikes: a blade swish and a metallic ring.
    for name, ring, length in (("Player_ATK1", 1800, 0.28), ("Player_ATK2", 2400, 0.34)):
        swish = whoosh(rng, length * 0.7, 1500, 7000, True)
        metal = mul(mix(osc(ring, length), gain(osc(ring * 1.51, length), 0.5)), expdecay(int(length * RATE), 0.06))
        fx[name] = mix(swish, gain(seq([[0.0], metal], length * 0.25), 0.35))
    fx["Player_atked"] = mix(mul(osc(170, 0.25, "sine", freq_end=55), expdecay(int(0.25 * RATE), 0.09)),
                             gain(mul(lowpass(noise(0.12, rng), 1800), expdecay(int(0.12 * RATE), 0.03)), 0.8))
    fx["Player_dead"] = mix(seq([tone(note(midi(n)), 0.3, "tri", release=0.1) for n in ("E4", "C4", "A3")], 0.22),
                            gain(lowpass(noise(0.95, rng), 160), 1.4))
    fx["Enemy_dead"] = mix(mul(osc(650, 0.35, "saw", freq_end=110), expdecay(int(0.35 * RATE), 0.12)),
                           gain(mul(lowpass(noise(0.18, rng), 2500), expdecay(int(0.18 * RATE), 0.04)), 0.7))
    # Combos climb: every step starts higher.
    for k, root in enumerate(("C5", "E5", "G5", "C6"), start=1):
        r = midi(root)
        fx["combo%d" % k] = seq([bell(note(r), 0.3, 0.12), bell(note(r + 7), 0.4, 0.18)], 0.06)
    for name, count, root in (("DOUBLE_KILL", 2, "G4"), ("TRIPLE_KILL", 3, "A4"), ("MEGA_KILL", 4, "C5")):
        steps = (0, 4, 7, 12)[:count]
        notes = [tone(note(midi(root) + s), 0.16, "square", release=0.05) for s in steps[:-1]]
        notes.append(mix(tone(note(midi(root) + steps[-1]), 0.55, "square", release=0.3, vibrato=0.01),
                         gain(tone(note(midi(root) + steps[-1] - 12), 0.55, "saw", release=0.3), 0.4)))
        fx[name] = mix(lowpass(seq(notes, 0.11), 3500), gain(mul(noise(0.1, rng), expdecay(2205, 0.02)), 0.3))
    fx["win"] = mix(seq([tone(note(midi(n)), 0.22, "pulse", release=0.08) for n in ("C5", "E5", "G5")] +
                        [tone(note(midi("C6")), 0.9, "pulse", release=0.5, vibrato=0.008)], 0.15),
                    gain(seq([tone(note(midi(n)), 0.5, "tri", release=0.2) for n in ("C3", "G3")] +
                             [tone(note(midi("C4")), 0.9, "tri", release=0.5)], 0.2), 0.6))
    fx["lose"] = mix(seq([tone(note(midi(n)), 0.38, "tri", release=0.15) for n in ("G4", "F#4", "F4")] +
                         [tone(note(midi("E4")), 1.0, "tri", release=0.6, vibrato=0.012)], 0.34),
                     gain(tone(note(midi("C3")), 2.0, "sine", attack=0.2, release=0.8), 0.5))
    fx["unlock_skin"] = seq([bell(note(midi(n)), 0.5, 0.2) for n in ("C6", "E6", "G6", "C7", "E7")], 0.06)
    fx["Reward"] = mix(seq([bell(note(midi(n)), 0.6, 0.25) for n in ("G5", "C6", "E6", "G6")], 0.09),
                       gain(lowpass(highpass(noise(0.7, rng), 5000), 9000), 0.12))
    fx["LV_up"] = mix(mul(osc(300, 0.5, "square", freq_end=1200, curve=0.8), envelope(int(0.5 * RATE), 0.01, release=0.1)),
                      gain(seq([[0.0], mix(*(tone(note(midi(n)), 0.5, "tri", release=0.3) for n in ("C5", "E5", "G5")))], 0.4), 0.8))
    n_in = int(0.8 * RATE)
    fx["level_fade_in"] = mix(mul(lowpass(noise(0.8, rng), 300, 4000), [i / n_in for i in range(n_in)]),
                              gain(tone(note(midi("C4")), 0.8, "sine", attack=0.6, release=0.1, freq_end=note(midi("C5"))), 0.5))
    fx["level_fade_out"] = mix(mul(lowpass(noise(0.8, rng), 4000, 300), [1 - i / n_in for i in range(n_in)]),
                               gain(tone(note(midi("C5")), 0.8, "sine", attack=0.02, release=0.6, freq_end=note(midi("C4"))), 0.5))
    fx["Coin"] = seq([pluck(note(midi("B5")), 0.08, "square", 0.03), pluck(note(midi("E6")), 0.35, "square", 0.1)], 0.07)
    clinks = []
    for _ in range(7):
        f = rng.uniform(2200, 3400)
        clinks.append(mul(mix(osc(f, 0.12), gain(osc(f * 1.47, 0.12), 0.4)), expdecay(int(0.12 * RATE), 0.025)))
    fx["money_fall_2"] = seq(clinks, 0.065)
    n_b = int(1.0 * RATE)
    fx["bomb"] = mix(mul(lowpass(noise(1.0, rng), 2500, 120), expdecay(n_b, 0.25)),
                     gain(mul(osc(90, 1.0, "sine", freq_end=35), expdecay(n_b, 0.3)), 1.2))
    fx["bomb_launch"] = mix(mul(osc(120, 0.15, "sine", freq_end=50), expdecay(int(0.15 * RATE), 0.05)),
                            gain(seq([[0.0], tone(600, 0.5, "sine", freq_end=1600, attack=0.05, release=0.15)], 0.08), 0.4))
    siren = []
    for k in range(3):
        siren.append(tone(note(midi("A3")), 0.25, "saw", release=0.03))
        siren.append(tone(note(midi("Eb4")), 0.25, "saw", release=0.03))
    fx["boss_incoming"] = mix(lowpass(seq(siren, 0.25), 1400), gain(lowpass(noise(1.5, rng), 90), 1.5))
    shards = []
    for _ in range(6):
        length = rng.uniform(0.05, 0.12)
        shards.append(mul(bandpass(noise(length, rng), 3000, 9000), expdecay(int(length * RATE), 0.02)))
    fx["iceBreak"] = mix(seq(shards, 0.045), gain(bell(3520, 0.5, 0.1), 0.3))
    crunch = [mul(bandpass(noise(0.09, rng), 500, 3500), expdecay(int(0.09 * RATE), 0.025)) for _ in range(4)]
    fx["PoSui"] = mix(seq(crunch, 0.055), gain(mul(osc(140, 0.3, "sine", freq_end=70), expdecay(int(0.3 * RATE), 0.08)), 0.7))
    n_c = int(0.12 * RATE)
    fx["CountDown"] = mul(mix(osc(1050, 0.12, "sine"), gain(osc(2100, 0.12, "sine"), 0.3)), expdecay(n_c, 0.025))
    creak = mul(osc(90, 0.6, "saw", freq_end=140, vibrato=0.08, vib_rate=23), envelope(int(0.6 * RATE), 0.05, release=0.1))
    clunk = mix(mul(osc(80, 0.2), expdecay(int(0.2 * RATE), 0.05)), gain(mul(lowpass(noise(0.06, rng), 1200), expdecay(1323, 0.015)), 0.8))
    fx["OpenDoor"] = mix(gain(lowpass(creak, 900), 0.7), seq([[0.0], clunk], 0.6))
    return fx


# --- music ------------------------------------------------------------------------------


def drum_kick(seconds=0.25):
    n = int(seconds * RATE)
    return mul(osc(110, seconds, "sine", freq_end=40, curve=0.5), expdecay(n, 0.07))


def drum_hat(rng, seconds=0.05):
    return mul(highpass(noise(seconds, rng), 6000), expdecay(int(seconds * RATE), 0.012))


def drum_snare(rng, seconds=0.18):
    n = int(seconds * RATE)
    return mix(mul(bandpass(noise(seconds, rng), 1200, 6000), expdecay(n, 0.05)),
               gain(mul(osc(190, seconds), expdecay(n, 0.04)), 0.5))


def song(rng, bpm, chords, scale, lead, bass_shape, pad_shape, drums, bells=False):
    """Eight bars of four beats over a chord per bar, as a seamless loop."""
    beat = 60.0 / bpm
    beat_n = int(round(beat * RATE))
    bars = len(chords)
    buf = Buffer(samples=beat_n * 4 * bars, loop=True)
    for bar, chord in enumerate(chords):
        at = bar * 4 * beat_n
        root = chord[0]
        # Pad: the chord held over the bar.
        for n in chord:
            buf.add(at, tone(note(n), beat * 4, pad_shape, attack=0.3, release=0.4, vibrato=0.003), 0.09)
        # Bass: root on beats 1 and 3, fifth on 2 and 4.
        for b in range(4):
            bn = root - 24 + (7 if b % 2 else 0)
            buf.add(at + b * beat_n, pluck(note(bn), beat * 0.9, bass_shape, tau=0.25), 0.35)
        # Lead: eighth notes drawn from the scale, chord tones on the strong ones.
        for e in range(8):
            if rng.random() < 0.3 and e % 2:
                continue
            if e % 4 == 0:
                n = rng.choice(chord) + 12
            else:
                n = rng.choice(scale) + 12
            length = beat * (1.0 if rng.random() < 0.3 else 0.5)
            buf.add(at + e * beat_n // 2, pluck(note(n), length + 0.25, lead, tau=0.2), 0.22)
            if bells and e % 4 == 0:
                buf.add(at + e * beat_n // 2, bell(note(n + 12), 0.8, 0.3), 0.08)
        for b in range(4):
            t = at + b * beat_n
            if "kick" in drums and b % 2 == 0:
                buf.add(t, drum_kick(), 0.5)
            if "snare" in drums and b % 2 == 1:
                buf.add(t, drum_snare(rng), 0.25)
            if "hat" in drums:
                buf.add(t + beat_n // 2, drum_hat(rng), 0.12)
            if "jingle" in drums:
                buf.add(t + beat_n // 2, drum_hat(rng, 0.09), 0.18)
                buf.add(t + 3 * beat_n // 4, drum_hat(rng, 0.05), 0.1)
    buf.normalise(0.8)
    return buf


def chords_of(names):
    """'G4 B4 D5' strings -> lists of semitones."""
    return [[midi(n) for n in c.split()] for c in names]


def music(rng):
    out = {}
    # Forest: bright and light, G major.
    out["BGM01"] = song(rng, 120, chords_of(["G3 B3 D4", "E3 G3 B3", "C3 E3 G3", "D3 F#3 A3"] * 2),
                        [midi(n) for n in ("G4", "A4", "B4", "D5", "E5")], "tri", "sine", "sine", {"kick", "hat"})
    # Snow: slower, with bells and sleigh jingles, C major.
    out["BGM02"] = song(rng, 100, chords_of(["C4 E4 G4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4"] * 2),
                        [midi(n) for n in ("C5", "D5", "E5", "G5", "A5")], "sine", "tri", "tri", {"kick", "jingle"}, bells=True)
    # Office and desert: a busier groove in A minor.
    out["BGM03"] = song(rng, 140, chords_of(["A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "G3 B3 D4"] * 2),
                        [midi(n) for n in ("A4", "C5", "D5", "E5", "G5")], "pulse", "square", "saw", {"kick", "snare", "hat"})
    # Home: warm and calm, F major.
    out["BGMMain"] = song(rng, 105, chords_of(["F3 A3 C4", "D3 F3 A3", "Bb3 D4 F4", "C4 E4 G4"] * 2),
                          [midi(n) for n in ("F4", "G4", "A4", "C5", "D5")], "tri", "sine", "sine", {"kick", "hat"})
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "sounds"))
    parser.add_argument("--only", nargs="*", help="write only these clips")
    args = parser.parse_args()
    wanted = set(args.only or [])

    rng = random.Random(20261223)
    written = 0
    for name, values in effects(rng).items():
        if wanted and name not in wanted:
            continue
        finish(values).write(os.path.join(args.out, "SoundsEffect", name + ".wav"))
        written += 1
    for name, buf in music(rng).items():
        if wanted and name not in wanted:
            continue
        buf.write(os.path.join(args.out, "Music", name + ".wav"))
        written += 1
    print("wrote %d clips under %s" % (written, os.path.normpath(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
