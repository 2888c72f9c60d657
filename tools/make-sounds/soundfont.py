"""Sounds played by fluidsynth from the Debian General MIDI sound font.

Many sounds are rendered in one fluidsynth run: each gets its own time slot in
one MIDI file (its kit or programme set at the slot's start, all sound cut at
its end), and the slots are then cut out with sox. Reverb and chorus are off,
so the render is dry and the same on every run.
"""

import os
import struct
import subprocess
from dataclasses import dataclass, field

import dsp

SOUND_FONT_CANDIDATES = (
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
)

TICKS_PER_SECOND = 2000  # division 1000 at 120 bpm
SLOT_GAP = 0.25  # silence between two slots, after all sound is cut
DRUM_CHANNEL = 9
MELODIC_CHANNEL = 0


def sound_font():
    for path in SOUND_FONT_CANDIDATES:
        if os.path.exists(path):
            return path
    raise SystemExit("make-sounds: no General MIDI sound font (install fluid-soundfont-gm)")


@dataclass
class GMJob:
    """One sound: notes on a drum kit (kit = GM drum programme) or on a melodic
    programme, cut to `length` seconds. `speed` re-pitches the result (a
    tape-speed change), `fade` is the fade-out at the end."""
    name: str
    notes: list  # (seconds, note, velocity, held seconds)
    length: float
    kit: int = None
    program: int = None
    bends: list = field(default_factory=list)  # (seconds, -1.0 .. 1.0)
    speed: float = 1.0
    fade: float = 0.05
    peak_db: float = -1.0

    @property
    def channel(self):
        return DRUM_CHANNEL if self.kit is not None else MELODIC_CHANNEL

    @property
    def slot(self):
        # Speeding a sound up shortens it: render enough to fill `length` after the change.
        return self.length * max(self.speed, 1.0) + 0.05


def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    return bytes(reversed(out))


def _ticks(seconds):
    return int(round(seconds * TICKS_PER_SECOND))


def write_midi(path, jobs):
    """Writes the slots of `jobs` into one type-0 MIDI file; returns each job's
    slot start in seconds."""
    events = [(0, 0, bytes([0xFF, 0x51, 3, 0x07, 0xA1, 0x20]))]  # 500000 us per quarter
    starts = []
    t = 0.5
    order = 1
    for job in jobs:
        ch = job.channel
        start = t
        starts.append(start)
        # Set up just before the slot: the programme, centred pitch bend, full volume.
        setup = _ticks(start) - 20
        events.append((setup, order, bytes([0xB0 | ch, 121, 0])))
        if job.kit is not None:
            events.append((setup + 1, order, bytes([0xC0 | ch, job.kit])))
        else:
            events.append((setup + 1, order, bytes([0xB0 | ch, 0, 0])))
            events.append((setup + 1, order, bytes([0xB0 | ch, 32, 0])))
            events.append((setup + 2, order, bytes([0xC0 | ch, job.program])))
        events.append((setup + 3, order, bytes([0xE0 | ch, 0x00, 0x40])))
        for (sec, note, vel, held) in job.notes:
            events.append((_ticks(start + sec), order + 1, bytes([0x90 | ch, note, vel])))
            events.append((_ticks(start + sec + held), order, bytes([0x80 | ch, note, 0])))
        for (sec, amount) in job.bends:
            value = max(0, min(16383, int(round(8192 + amount * 8191))))
            events.append((_ticks(start + sec), order, bytes([0xE0 | ch, value & 0x7F, value >> 7])))
        end = start + job.slot
        # All sound off, then all notes off: nothing of this slot rings into the next.
        events.append((_ticks(end), order + 2, bytes([0xB0 | ch, 120, 0])))
        events.append((_ticks(end), order + 2, bytes([0xB0 | ch, 123, 0])))
        t = end + SLOT_GAP
        order += 3
    events.sort(key=lambda e: (e[0], e[1]))
    track = b""
    last = 0
    # One message per event: a second message without its own delta time would
    # be read as a delta time and shift everything after it.
    for tick, _, data in events:
        track += _vlq(tick - last) + data
        last = tick
    track += _vlq(_ticks(1.0)) + bytes([0xFF, 0x2F, 0])
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_SECOND // 2))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)
    return starts


def render_batch(jobs, workdir, tag):
    """Renders a batch of jobs into one stereo WAV; returns (wav path, slot starts)."""
    mid = os.path.join(workdir, "batch-%s.mid" % tag)
    wav = os.path.join(workdir, "batch-%s.wav" % tag)
    starts = write_midi(mid, jobs)
    subprocess.run(["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-g", "0.4", "-r", "44100",
                    "-F", wav, sound_font(), mid],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return wav, starts


def cut(job, batch_wav, start, out_path):
    """Cuts one slot out of a batch render: to mono, from the first sound on,
    re-pitched, faded, normalised, trailing silence removed."""
    rate = 44100
    effects = ["trim", "%ds" % int(round(start * rate)), "%ds" % int(round(job.slot * rate)),
               "channels", "1", "silence", "1", "1s", "-62d"]
    if job.speed != 1.0:
        effects += ["speed", "%.4f" % job.speed, "rate", "-v", "44100"]
    # Lengths after `silence` are unknown to sox, so the end is faded in reverse.
    effects += ["trim", "0", "%.4f" % job.length, "reverse", "fade", "t", "%.4f" % min(job.fade, job.length / 2),
                "silence", "1", "1s", "-75d", "reverse", "norm", "%.1f" % (job.peak_db + dsp.HEADROOM_DB)]
    tmp = out_path + ".part.wav"
    subprocess.run(["sox", "-R", "-D", "-V1", batch_wav, "-b", "16", "-r", "44100", tmp] + effects,
                   check=True)
    os.replace(tmp, out_path)
