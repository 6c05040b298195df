#!/usr/bin/env python3
"""Synthesises the game's UI sounds into ../sounds/<name>.wav (16-bit PCM mono, 44100 Hz).

Run:  python3 make_sounds.py           (writes every sound)
      python3 make_sounds.py click     (writes only the named sounds)

To add a sound, write a function returning a list of float samples in [-1, 1]
and register it in SOUNDS.
"""
import math
import os
import struct
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "sounds")
RATE = 44100


# ---------------------------------------------------------------- building blocks

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, decay=0.0, attack=0.002, harmonics=((1, 1.0),), glide=0.0):
    """Sine tone with a short linear attack and exponential decay.

    freq      start frequency in Hz
    decay     decay rate (1/s); 0 means a flat sustain with a short release
    harmonics (multiple, gain) pairs added on top of the fundamental
    glide     relative frequency change over the whole tone (e.g. -0.1 drops 10 %)
    """
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(harmonics)
    release = int(0.004 * RATE)
    for i in range(n):
        t = i / RATE
        f0 = freq * (1.0 + glide * (i / max(1, n - 1)))
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay > 0:
            env *= math.exp(-decay * t)
        if i > n - release:
            env *= max(0.0, (n - i) / release)
        s = 0.0
        for k, (mult, gain) in enumerate(harmonics):
            phase[k] += 2 * math.pi * f0 * mult / RATE
            s += gain * math.sin(phase[k])
        out.append(s * env)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def concat(*tracks):
    out = []
    for t in tracks:
        out.extend(t)
    return out


def normalize(samples, peak_db=-6.0):
    peak = max(abs(v) for v in samples) or 1.0
    gain = (10 ** (peak_db / 20.0)) / peak
    return [v * gain for v in samples]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(
            struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples))


# ---------------------------------------------------------------- sounds

def click():
    """Soft wooden-ish tick: a fast-decaying 1.9 kHz blip with a gentle lower body."""
    body = tone(1900, 0.06, decay=95, attack=0.0015, harmonics=((1, 1.0), (2.01, 0.12)))
    low = tone(950, 0.06, decay=140, attack=0.0015, harmonics=((1, 0.35),))
    return normalize(mix(body, low), -6.0)


SOUNDS = {
    "click": click,
}


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or SOUNDS:
        samples = SOUNDS[name]()
        write_wav(os.path.join(OUT, name + ".wav"), samples)
        print("wrote %s (%d ms)" % (name, round(1000 * len(samples) / RATE)))


if __name__ == "__main__":
    main(sys.argv[1:])
