"""Small synthesiser shared by the scripts/make-*-sounds scripts: mono 16-bit WAV writing, an
optional Ogg Vorbis encoding through oggenc (package vorbis-tools), envelopes, oscillators and
a few drum and instrument voices. Everything is deterministic: noise comes from seeded
generators, so the same files come out every run."""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2 * math.pi
HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.join(HERE, "..", "content", "sounds")


def clamp(s):
    return max(-1.0, min(1.0, s))


def pcm(samples, peak=0.9):
    """16-bit little-endian bytes, scaled so that the loudest sample is at `peak`."""
    loudest = max((abs(s) for s in samples), default=0.0) or 1.0
    scale = peak / loudest
    return b"".join(struct.pack("<h", int(round(clamp(s * scale) * 32767))) for s in samples)


def write_wav(path, samples, peak=0.9, rate=RATE):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm(samples, peak))


def write_ogg(path, samples, peak=0.9, quality=1, rate=RATE):
    """Ogg Vorbis through oggenc, with a fixed stream serial so that the file repeats."""
    if not shutil.which("oggenc"):
        sys.exit("oggenc not found: install the Debian package vorbis-tools")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music.wav")
        write_wav(wav, samples, peak, rate)
        subprocess.run(["oggenc", "--quiet", "--serial", "1", "-q", str(quality), "-o", path, wav], check=True)


def sound_path(*parts):
    return os.path.join(SOUNDS, *parts)


# Envelopes and oscillators -------------------------------------------------------------------


def fade(t, length, attack=0.005, release=0.02):
    """1 in the middle, a short ramp in at the start and out at the end (no clicks)."""
    if t < 0 or t > length:
        return 0.0
    return min(1.0, t / attack if attack > 0 else 1.0, (length - t) / release if release > 0 else 1.0)


def adsr(t, length, attack, decay, sustain, release):
    if t < 0:
        return 0.0
    if t < attack:
        level = t / attack
    elif t < attack + decay:
        level = 1 - (1 - sustain) * (t - attack) / decay
    else:
        level = sustain
    if t > length:
        level *= max(0.0, 1 - (t - length) / release)
    return level


def harmonics(phase, weights):
    """A band-limited wave from its harmonics: [1, 1/2, 1/3] is a soft saw, [1, 0, 1/3] a square."""
    return sum(w * math.sin(phase * (k + 1)) for k, w in enumerate(weights) if w)


def noise(rng):
    return rng.random() * 2 - 1


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


class Tape:
    """A buffer that notes are mixed into; with `loop` the tails past the end wrap round to the
    start, so that a music loop joins without a gap."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * int(round(seconds * RATE))
        self.loop = loop

    def add(self, start, voice, length, gain=1.0):
        """Mixes voice(t) for t in [0, length) starting at `start` seconds."""
        first = int(round(start * RATE))
        n = int(length * RATE)
        size = len(self.samples)
        for i in range(n):
            at = first + i
            if at >= size:
                if not self.loop:
                    break
                at %= size
            self.samples[at] += voice(i / RATE) * gain


# Voices: each returns a function of time for Tape.add and its length --------------------------


def kick(level=1.0):
    def v(t):
        f = 45 + 80 * math.exp(-t * 30)
        return math.sin(TAU * f * t) * math.exp(-t * 9) * level * fade(t, 0.35)
    return v, 0.35


def snare(seed, level=1.0):
    rng = random.Random(seed)
    def v(t):
        body = math.sin(TAU * 185 * t) * math.exp(-t * 30) * 0.5
        hiss = noise(rng) * math.exp(-t * 18) * 0.6
        return (body + hiss) * level * fade(t, 0.25)
    return v, 0.25


def hat(seed, level=1.0, length=0.05):
    rng = random.Random(seed)
    last = [0.0]
    def v(t):
        n = noise(rng)
        high = n - last[0]  # a first difference: only the hiss stays
        last[0] = n
        return high * math.exp(-t * 60) * 0.3 * level * fade(t, length)
    return v, length


def pad(freq, length, level=1.0):
    def v(t):
        env = adsr(t, length, 0.25, 0.3, 0.8, 0.5)
        s = math.sin(TAU * freq * t) + 0.4 * math.sin(TAU * freq * 2.003 * t) + 0.25 * math.sin(TAU * freq * 0.998 * t)
        return s * env * 0.25 * level
    return v, length + 0.5


def pluck(freq, length, level=1.0, bright=1.0):
    def v(t):
        env = math.exp(-t * (6 / max(length, 0.05))) * fade(t, length + 0.08, 0.003, 0.05)
        return harmonics(TAU * freq * t, [1, 0, 0.33 * bright, 0, 0.2 * bright]) * env * 0.3 * level
    return v, length + 0.08


def bass(freq, length, level=1.0):
    def v(t):
        env = adsr(t, length, 0.005, 0.12, 0.6, 0.05)
        return harmonics(TAU * freq * t, [1, 0.5, 0.3, 0.15]) * env * 0.45 * level
    return v, length + 0.05


def lead(freq, length, level=1.0):
    def v(t):
        env = adsr(t, length, 0.02, 0.1, 0.7, 0.12)
        vibrato = 0.6 * math.sin(TAU * 5.5 * t) * min(1.0, t * 3)
        return harmonics(TAU * freq * t + vibrato, [1, 0.3, 0.15, 0.05]) * env * 0.3 * level
    return v, length + 0.12
