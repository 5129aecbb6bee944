#!/usr/bin/env python3
"""Synthesises Quorvel's two sound cues into resources/sounds/.

cuckoo.wav   - the punch cue: a clockwork tick, then the two falling notes of a cuckoo clock
sparkhit.wav - the click cue of icons and menu items: a short bright spark

Standard library only, and the noise comes from a seeded generator, so running this
again writes byte-identical files.
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS leaves headroom for players that resample
SEED = 1998


class Biquad:
    """RBJ cookbook filter, direct form I; enough for band-limiting noise."""

    def __init__(self, kind, freq, q):
        w = 2 * math.pi * freq / RATE
        alpha = math.sin(w) / (2 * q)
        cw = math.cos(w)
        if kind == "bandpass":  # constant 0 dB peak gain
            b = (alpha, 0.0, -alpha)
        elif kind == "highpass":
            b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
        else:
            raise ValueError(kind)
        a0 = 1 + alpha
        self.b = [x / a0 for x in b]
        self.a = [-2 * cw / a0, (1 - alpha) / a0]
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def __call__(self, x):
        y = self.b[0] * x + self.b[1] * self.x1 + self.b[2] * self.x2 - self.a[0] * self.y1 - self.a[1] * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def raised_cosine(x):
    """0 -> 0, 1 -> 1 with zero slope at both ends, so edges never click."""
    x = min(max(x, 0.0), 1.0)
    return 0.5 - 0.5 * math.cos(math.pi * x)


def add(buf, start, samples):
    for i, v in enumerate(samples):
        buf[start + i] += v


def clockwork_tick(rng, amp):
    """A dry wooden tick: a few milliseconds of band-passed noise over a fast-dying knock."""
    n = int(0.03 * RATE)
    bp = Biquad("bandpass", 2600, 4.0)
    out = []
    for i in range(n):
        t = i / RATE
        noise = bp(rng.uniform(-1, 1)) * math.exp(-t / 0.003)
        knock = math.sin(2 * math.pi * 1150 * t) * math.exp(-t / 0.007)
        out.append(amp * raised_cosine(t / 0.0005) * (1.6 * noise + 0.5 * knock))
    return out


def pipe_note(rng, freq, dur, amp):
    """One note of a cuckoo pipe: a stopped wooden pipe is mostly odd harmonics, with breath
    noise around the pitch and a short 'chiff' as the air starts."""
    n = int(dur * RATE)
    attack, release = 0.025, 0.14
    # two band-passes in a row keep the breath near the pitch instead of hissing across the band
    breath = (Biquad("bandpass", freq, 5.0), Biquad("bandpass", freq, 5.0))
    chiff = Biquad("bandpass", freq * 3, 3.0)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        env = raised_cosine(t / attack) * raised_cosine((dur - t) / release) * (0.75 + 0.25 * math.exp(-t / 0.15))
        # the pitch settles from slightly sharp as the bellows pressure evens out
        phase += 2 * math.pi * freq * (1 + 0.012 * math.exp(-t / 0.03)) / RATE
        tone = (math.sin(phase) + 0.05 * math.sin(2 * phase) + 0.14 * math.sin(3 * phase)
                + 0.05 * math.sin(5 * phase))
        air = 0.5 * breath[1](breath[0](rng.uniform(-1, 1)))
        puff = 0.5 * chiff(rng.uniform(-1, 1)) * math.exp(-t / 0.015)
        out.append(amp * env * (tone + air) + amp * raised_cosine(t / 0.003) * puff)
    return out


def cuckoo(rng):
    buf = [0.0] * int(1.0 * RATE)
    add(buf, int(0.008 * RATE), clockwork_tick(rng, 0.28))
    # "cu" then "ckoo", a major third apart, the second note longer
    add(buf, int(0.05 * RATE), pipe_note(rng, 700.0, 0.34, 1.0))
    add(buf, int(0.44 * RATE), pipe_note(rng, 560.0, 0.52, 1.0))
    return buf


def spark(rng):
    dur = 0.33
    n = int(dur * RATE)
    hp = Biquad("highpass", 2500, 0.8)
    crackle_hp = Biquad("highpass", 4000, 0.8)
    # a few small secondary snaps right after the main one, as a real spark crackles
    snaps = sorted(rng.uniform(0.012, 0.11) for _ in range(6))
    buf = []
    ring_phase = [0.0, 0.0]
    for i in range(n):
        t = i / RATE
        burst = hp(rng.uniform(-1, 1)) * raised_cosine(t / 0.0008) * math.exp(-t / 0.03)
        crack = 0.0
        for s in snaps:
            if s <= t < s + 0.003:
                crack += 0.7 * math.exp(-s / 0.05) * math.sin(math.pi * (t - s) / 0.003)
        crack *= crackle_hp(rng.uniform(-1, 1))
        # the bright ring: a high partial that drops a touch in pitch, and an inharmonic one above it
        ring_phase[0] += 2 * math.pi * 3520 * (1 + 0.03 * math.exp(-t / 0.02)) / RATE
        ring_phase[1] += 2 * math.pi * 5870 / RATE
        ring = raised_cosine(t / 0.002) * (0.42 * math.sin(ring_phase[0]) * math.exp(-t / 0.085)
                                           + 0.16 * math.sin(ring_phase[1]) * math.exp(-t / 0.045))
        buf.append(burst + crack + ring)
    return buf


def finish(buf):
    """Remove DC, pin both ends to silence and scale the peak to PEAK."""
    # one-pole DC blocker (cut-off about 30 Hz)
    r = 1 - 2 * math.pi * 30 / RATE
    prev_x = prev_y = 0.0
    out = []
    for x in buf:
        y = x - prev_x + r * prev_y
        prev_x, prev_y = x, y
        out.append(y)
    edge = int(0.004 * RATE)
    n = len(out)
    for i in range(n):
        out[i] *= raised_cosine(i / edge) * raised_cosine((n - 1 - i) / edge)
    top = max(abs(v) for v in out)
    return [v * PEAK / top for v in out]


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767)))) for v in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "sounds"
    out_dir.mkdir(parents=True, exist_ok=True)
    rng = random.Random(SEED)
    for name, make in (("cuckoo.wav", cuckoo), ("sparkhit.wav", spark)):
        samples = finish(make(rng))
        write_wav(out_dir / name, samples)
        peak = max(abs(v) for v in samples)
        print(f"{out_dir / name}: {len(samples) / RATE:.3f} s, peak {20 * math.log10(peak):.1f} dBFS")


if __name__ == "__main__":
    main()
