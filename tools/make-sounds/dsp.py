"""Small signal-processing kit for the synthesised samples: oscillators,
noise, exponential envelopes, RBJ biquad filters and a 16-bit WAV writer.

Standard library only, so the generator runs on a bare Debian python3. Every
random source is a seeded random.Random, so the same inputs give the same bytes.
"""

import array
import math
import os
import random
import wave
import zlib

SR = 44100
TWO_PI = 2.0 * math.pi


def frames(seconds):
    return max(1, int(round(seconds * SR)))


def rng_for(name):
    """A random source seeded from the sample's name: stable across runs."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def silence(seconds):
    return [0.0] * frames(seconds)


def sine(freq, seconds, tau=None, freq_end=None, sweep_tau=0.03, phase=0.0, attack=0.0005):
    """A sine with an optional exponential pitch glide (freq -> freq_end with time
    constant sweep_tau) and an optional exponential decay (time constant tau)."""
    n = frames(seconds)
    out = [0.0] * n
    ph = phase
    amp = 1.0
    decay = math.exp(-1.0 / (tau * SR)) if tau else 1.0
    glide = math.exp(-1.0 / (sweep_tau * SR)) if freq_end is not None else 1.0
    f = freq
    target = freq_end if freq_end is not None else freq
    att = max(1, int(attack * SR))
    for i in range(n):
        a = amp * (i / att if i < att else 1.0)
        out[i] = a * math.sin(ph)
        ph += TWO_PI * f / SR
        amp *= decay
        f = target + (f - target) * glide
    return out


def square(freq, seconds):
    n = frames(seconds)
    step = freq / SR
    ph = 0.0
    out = [0.0] * n
    for i in range(n):
        out[i] = 1.0 if ph < 0.5 else -1.0
        ph += step
        if ph >= 1.0:
            ph -= 1.0
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def impulse(seconds):
    out = silence(seconds)
    out[0] = 1.0
    return out


def decay(x, tau, attack=0.0005, hold=0.0):
    """Multiplies by a linear attack, an optional hold and an exponential decay."""
    att = max(1, int(attack * SR))
    hold_n = int(hold * SR)
    k = math.exp(-1.0 / (tau * SR))
    amp = 1.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        if i < att:
            out[i] = v * (i / att)
        elif i < att + hold_n:
            out[i] = v
        else:
            out[i] = v * amp
            amp *= k
    return out


def swell(x, rise, fall):
    """A shaker-like envelope: rises over `rise` seconds, then decays with `fall`."""
    r = max(1, int(rise * SR))
    k = math.exp(-1.0 / (fall * SR))
    amp = 1.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        if i < r:
            out[i] = v * (i / r) ** 2
        else:
            out[i] = v * amp
            amp *= k
    return out


def biquad(x, kind, freq, q=0.707):
    """RBJ cookbook filters: 'lp', 'hp', 'bp' (constant peak gain)."""
    w0 = TWO_PI * min(freq, SR * 0.45) / SR
    cw, sw = math.cos(w0), math.sin(w0)
    alpha = sw / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    elif kind == "bp":
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def mix(*parts):
    """Sums (gain, buffer) pairs or (gain, buffer, offset-seconds) triples."""
    length = 0
    for p in parts:
        off = frames(p[2]) if len(p) > 2 and p[2] else 0
        length = max(length, off + len(p[1]))
    out = [0.0] * length
    for p in parts:
        gain, buf = p[0], p[1]
        off = frames(p[2]) if len(p) > 2 and p[2] else 0
        for i, v in enumerate(buf):
            out[off + i] += gain * v
    return out


def saturate(x, drive):
    return [math.tanh(drive * v) / math.tanh(drive) for v in x]


# The catalogue's samples peak this far below their own levels: the metronome
# sounds several at once (both rhythms, their accents, the spoken count), and
# the sum has to stay below full scale, or a device that takes integer samples
# clips every click. The alarms, played alone, keep their level.
HEADROOM_DB = -6.0
HEADROOM = 10 ** (HEADROOM_DB / 20.0)


def finish(x, peak=0.89, fade=0.004, floor_db=-70.0):
    """Normalises to `peak`, cuts the tail once it stays below floor_db and
    fades the last few milliseconds so every sample ends at rest."""
    m = max((abs(v) for v in x), default=0.0)
    if m <= 0.0:
        return x
    g = peak / m
    y = [v * g for v in x]
    floor = peak * 10 ** (floor_db / 20.0)
    end = len(y)
    while end > 1 and abs(y[end - 1]) < floor:
        end -= 1
    y = y[: max(end, frames(0.01))]
    nf = min(frames(fade), len(y))
    for i in range(nf):
        y[len(y) - nf + i] *= 1.0 - (i + 1) / nf
    return y


def write_wav(path, samples):
    """16-bit mono WAV at 44,100 Hz, written under a temporary name and renamed."""
    data = array.array("h", (max(-32767, min(32767, int(round(v * 32767.0)))) for v in samples))
    if data.itemsize != 2:
        raise RuntimeError("array 'h' is not 16-bit here")
    if array.array("h", [1]).tobytes()[0] != 1:
        data.byteswap()
    tmp = path + ".part"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())
    os.replace(tmp, path)
