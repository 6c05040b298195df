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


def at(seconds, track):
    """Delays a track so it starts `seconds` in (for laying notes over each other)."""
    return silence(seconds) + list(track)


def fade_out(samples, seconds):
    """Linear fade over the last `seconds` so a sound never ends in a click."""
    n = min(len(samples), int(seconds * RATE))
    out = list(samples)
    for i in range(n):
        out[len(out) - n + i] *= 1.0 - (i + 1) / n
    return out


def voice(freq, seconds, attack=0.03, release=0.08, glide=0.0, vibrato=(0.0, 0.0),
          bright=(0.1, 0.6, 0.15)):
    """Soft hummed note whose overtones swell and fade again, like a muted horn's "wah".

    glide     relative frequency change over the note (-0.05 drops 5 %)
    vibrato   (rate in Hz, depth as a fraction of the frequency)
    bright    overtone level at the start, the middle and the end of the note
    """
    n = int(seconds * RATE)
    phase = 0.0
    out = []
    rate, depth = vibrato
    b0, b1, b2 = bright
    for i in range(n):
        t = i / RATE
        u = i / max(1, n - 1)
        f0 = freq * (1.0 + glide * u) * (1.0 + depth * math.sin(2 * math.pi * rate * t))
        phase += 2 * math.pi * f0 / RATE
        b = b0 + (b1 - b0) * (u / 0.5) if u < 0.5 else b1 + (b2 - b1) * ((u - 0.5) / 0.5)
        env = min(1.0, t / attack) * min(1.0, (seconds - t) / release)
        s = (math.sin(phase) + 0.5 * b * math.sin(2 * phase) + 0.25 * b * b * math.sin(3 * phase)
             + 0.1 * b * b * math.sin(4 * phase))
        out.append(s * max(0.0, env))
    return out


# ---------------------------------------------------------------- sounds

def click():
    """Soft wooden-ish tick: a fast-decaying 1.9 kHz blip with a gentle lower body."""
    body = tone(1900, 0.06, decay=95, attack=0.0015, harmonics=((1, 1.0), (2.01, 0.12)))
    low = tone(950, 0.06, decay=140, attack=0.0015, harmonics=((1, 0.35),))
    return normalize(mix(body, low), -6.0)


def bell(freq, seconds, decay):
    """Soft bell: a sine with a few faint, slightly stretched overtones."""
    return tone(freq, seconds, decay=decay, attack=0.003,
                harmonics=((1, 1.0), (2.0, 0.22), (3.01, 0.08), (4.2, 0.04)))


def won():
    """Cheerful jingle: C-E-G-C rising in bell tones, then a high twinkle."""
    notes = [(0.00, 523.25), (0.09, 659.25), (0.18, 783.99), (0.27, 1046.5)]
    parts = [at(t, bell(fr, 0.62 - t * 0.5 if i < 3 else 0.55, 7.5 if i < 3 else 5.0))
             for i, (t, fr) in enumerate(notes)]
    # the last note doubled an octave down for body
    parts.append(at(0.27, tone(523.25, 0.5, decay=6.0, attack=0.004, harmonics=((1, 0.35),))))
    # sparkle: quick soft pings high up
    for t, fr in ((0.40, 2093.0), (0.47, 2637.0), (0.54, 3136.0), (0.61, 2637.0), (0.68, 3520.0)):
        parts.append(at(t, tone(fr, 0.14, decay=30, attack=0.002, harmonics=((1, 0.22), (2.0, 0.03)))))
    return normalize(fade_out(mix(*parts)[:int(0.84 * RATE)], 0.06), -6.0)


def lost():
    """Gentle "wah wah wah-waaah": three hummed notes stepping down, the last one sagging."""
    notes = [(0.00, 0.22, 392.0, -0.015, (0, 0)),
             (0.24, 0.22, 369.99, -0.015, (0, 0)),
             (0.48, 0.46, 349.23, -0.06, (5.5, 0.012))]
    parts = [at(t, voice(fr, d, attack=0.035, release=0.09 if i < 2 else 0.2, glide=g, vibrato=v))
             for i, (t, d, fr, g, v) in enumerate(notes)]
    return normalize(fade_out(mix(*parts), 0.05), -6.0)


SOUNDS = {
    "click": click,
    "sndWon": won,
    "sndLost": lost,
}


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or SOUNDS:
        samples = SOUNDS[name]()
        write_wav(os.path.join(OUT, name + ".wav"), samples)
        print("wrote %s (%d ms)" % (name, round(1000 * len(samples) / RATE)))


if __name__ == "__main__":
    main(sys.argv[1:])
