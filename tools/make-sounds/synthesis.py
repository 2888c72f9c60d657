"""Our own synthesised sounds: clicks, beeps, blips, metronome ticks, wood and
clave ticks, and the electronic drum kit (808/909-style kicks, snares, hats,
claps, toms, cowbells and shakers).

Each recipe takes a seeded random source and keyword parameters and returns
float samples; `render(name, recipe, params)` normalises them.
"""

import math

import dsp
from dsp import biquad, decay, mix, noise, sine, square, swell


def click(rng, f=2000.0, tau=0.004, tick=0.4, body=None, body_tau=0.01, dur=0.06):
    """A crisp studio click: a fast-decaying sine with a 1 ms bright tick on top."""
    parts = [(1.0, sine(f, dur, tau=tau, attack=0.0002))]
    if tick:
        parts.append((tick, decay(biquad(noise(0.004, rng), "hp", 3000.0), 0.0008, attack=0.0001)))
    if body:
        parts.append((0.5, sine(body, dur, tau=body_tau, attack=0.0003)))
    return mix(*parts)


def wood(rng, f=1200.0, tau=0.03, ratios=(1.0, 2.76, 5.4), amps=(1.0, 0.45, 0.2), strike=0.35, dur=0.25):
    """A struck wooden bar: a few inharmonic modes, higher ones dying faster,
    plus a short band-passed strike noise."""
    parts = []
    for r, a in zip(ratios, amps):
        parts.append((a, sine(f * r, dur, tau=tau / r ** 0.7, attack=0.0002)))
    if strike:
        parts.append((strike, decay(biquad(noise(0.01, rng), "bp", f * 2.0, 1.5), 0.0015, attack=0.0001)))
    return mix(*parts)


def beep(rng, f=1000.0, dur=0.08, hard=False):
    """An electronic beep: a held sine (with odd harmonics when hard) that starts
    and stops with short ramps so it never clicks."""
    tone = sine(f, dur, attack=0.001)
    if hard:
        tone = mix((1.0, tone), (0.33, sine(3 * f, dur, attack=0.001)), (0.2, sine(5 * f, dur, attack=0.001)))
    n = len(tone)
    rel = dsp.frames(0.006)
    return [v * (1.0 if i < n - rel else (n - i) / rel) for i, v in enumerate(tone)]


def blip(rng, f0=2000.0, f1=800.0, dur=0.05, tau=0.015):
    """A short pitch-falling blip."""
    return sine(f0, dur, tau=tau, freq_end=f1, sweep_tau=dur / 3.0, attack=0.0003)


def digital(rng, f=3000.0, cycles=3, tau=0.0015):
    """A digital click: a few cycles of a square wave, gently band-limited."""
    x = square(f, cycles / f + 0.004)
    return decay(biquad(x, "lp", 9000.0), tau, attack=0.0001)


def analog(rng, f=1500.0, q=12.0, drive=1.5):
    """An analogue click: an impulse ringing through a resonant band-pass, then
    softly saturated like a small speaker circuit."""
    x = biquad(dsp.impulse(0.12), "bp", f, q)
    x = biquad(x, "bp", f, q / 2.0)
    return dsp.saturate(dsp.finish(x, 1.0, fade=0.002), drive)


def met(rng, f=1800.0, bell=0.0, bell_f=2500.0):
    """A mechanical metronome's tick (a band-passed knock on wood); the accented
    "Up" variant adds the ring of the little bell."""
    knock = decay(biquad(noise(0.03, rng), "bp", f, 4.0), 0.005, attack=0.0001)
    body = sine(f * 0.5, 0.05, tau=0.008, attack=0.0002)
    parts = [(1.0, knock), (0.5, body)]
    if bell:
        parts.append((bell, sine(bell_f, 0.35, tau=0.08, attack=0.0005)))
        parts.append((bell * 0.35, sine(bell_f * 2.76, 0.2, tau=0.03, attack=0.0005)))
    return mix(*parts)


def kick(rng, f0=160.0, f1=48.0, sweep=0.035, tau=0.25, click=0.25, drive=1.0, dur=0.6):
    body = sine(f0, dur, tau=tau, freq_end=f1, sweep_tau=sweep, attack=0.0003)
    parts = [(1.0, body)]
    if click:
        parts.append((click, decay(biquad(noise(0.006, rng), "bp", 3000.0, 0.8), 0.001, attack=0.0001)))
    out = mix(*parts)
    return dsp.saturate(out, drive) if drive > 1.0 else out


def snare(rng, tone=190.0, tone_tau=0.05, noise_tau=0.12, hp=1200.0, tone_mix=0.6, snap=3500.0, dur=0.45):
    body = mix((1.0, sine(tone, dur, tau=tone_tau, freq_end=tone * 0.85, sweep_tau=0.03)),
               (0.5, sine(tone * 1.7, dur, tau=tone_tau * 0.6)))
    rattle = decay(biquad(biquad(noise(dur, rng), "hp", hp), "lp", snap * 2.5), noise_tau, attack=0.0003)
    return mix((tone_mix, body), (1.0, rattle))


_HAT_FREQS = (205.3, 304.4, 369.6, 522.7, 540.0, 800.0)


def hat(rng, tau=0.04, hp=7000.0, metal=0.7, dur=None, scale=1.0):
    """A 808-style hat: six detuned square waves (the metal) with white noise,
    band-passed high and decayed."""
    dur = dur or min(2.0, tau * 8)
    metal_buf = mix(*[(1.0, square(f * 1.9 * scale, dur)) for f in _HAT_FREQS])
    src = mix((metal, metal_buf), (1.0 - metal + 0.3, noise(dur, rng)))
    x = biquad(biquad(src, "bp", 10000.0 * scale, 0.9), "hp", hp * scale)
    return decay(x, tau, attack=0.0002)


def clap(rng, bursts=3, spacing=0.011, tail=0.09, f=1200.0):
    parts = []
    for k in range(bursts):
        parts.append((0.9, decay(noise(0.02, rng), 0.004, attack=0.0002), k * spacing))
    parts.append((1.0, decay(noise(tail * 5, rng), tail, attack=0.0005), bursts * spacing))
    return biquad(biquad(mix(*parts), "bp", f, 1.2), "hp", 600.0)


def tom(rng, f0=220.0, f1=140.0, tau=0.18, dur=0.7):
    body = sine(f0, dur, tau=tau, freq_end=f1, sweep_tau=0.08, attack=0.0003)
    hit = decay(biquad(noise(0.01, rng), "bp", 2000.0, 1.0), 0.0015, attack=0.0001)
    return mix((1.0, body), (0.2, hit))


def cowbell(rng, f1=587.0, f2=845.0, tau=0.09, dur=0.6):
    x = mix((1.0, square(f1, dur)), (1.0, square(f2, dur)))
    x = biquad(x, "bp", 2640.0 * (f1 / 587.0), 1.2)
    return mix((0.7, decay(x, 0.015, attack=0.0002)), (0.5, decay(x, tau, attack=0.0002)))


def shaker(rng, rise=0.02, fall=0.05, f=6500.0, dur=0.2):
    return swell(biquad(biquad(noise(dur, rng), "bp", f, 1.0), "hp", 3000.0), rise, fall)


def snap(rng, f=2400.0, tau=0.018):
    crack = decay(biquad(noise(0.15, rng), "bp", f, 2.5), tau, attack=0.0002)
    tone = sine(f * 0.45, 0.05, tau=0.008, attack=0.0002)
    return mix((1.0, crack), (0.35, tone))


def pad(rng, f=1800.0, thud=170.0, tau=0.03, flam=None):
    """A stick on a practice pad; with flam, a soft grace stroke comes first."""
    def stroke():
        hit = decay(biquad(noise(0.2, rng), "bp", f, 1.1), tau, attack=0.0002)
        return mix((1.0, hit), (0.6, sine(thud, 0.1, tau=0.015, attack=0.0003)))
    if flam:
        return mix((0.35, stroke()), (1.0, stroke(), flam))
    return stroke()


def tambourine(rng, tau=0.12, base=5200.0):
    jingles = mix(*[(rng.uniform(0.5, 1.0), sine(base * r, 0.5, tau=tau * rng.uniform(0.7, 1.2)))
                    for r in (1.0, 1.31, 1.52, 1.79, 2.03)])
    hiss = decay(biquad(noise(0.5, rng), "hp", 6000.0), tau * 0.7, attack=0.0003)
    return mix((0.6, jingles), (1.0, hiss))


def clave(rng, f=2500.0, tau=0.035):
    return wood(rng, f=f, tau=tau, ratios=(1.0, 2.1), amps=(1.0, 0.15), strike=0.2, dur=0.2)


def stick_click(rng, f=2600.0):
    return wood(rng, f=f, tau=0.012, ratios=(1.0, 1.62, 2.9), amps=(1.0, 0.6, 0.3), strike=0.6, dur=0.12)


RECIPES = {
    "click": click, "wood": wood, "beep": beep, "blip": blip, "digital": digital, "analog": analog,
    "met": met, "kick": kick, "snare": snare, "hat": hat, "clap": clap, "tom": tom, "cowbell": cowbell,
    "shaker": shaker, "snap": snap, "pad": pad, "tambourine": tambourine, "clave": clave,
    "stick_click": stick_click,
}


def render(name, recipe, params, peak=0.89):
    samples = RECIPES[recipe](dsp.rng_for(name), **params)
    return dsp.finish(samples, peak=peak * dsp.HEADROOM)
