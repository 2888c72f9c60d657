"""Spoken samples: espeak-ng says the text, sox trims the silence around it,
converts it to 44,100 Hz mono and normalises it, so that a spoken count starts
exactly on its beat."""

import os
import subprocess
import zlib
from dataclasses import dataclass

import dsp


@dataclass
class SpeechJob:
    name: str
    text: str  # plain text, or espeak phonemes inside [[ ]]
    voice: str = "en-us"
    speed: int = 190  # words per minute
    pitch: int = 45
    peak_db: float = -1.0
    stretch: float = 1.0  # > 1 draws the word out without changing its pitch


def speak(job, workdir, out_path):
    raw = os.path.join(workdir, "speech-%s.wav" % zlib.crc32(job.name.encode("utf-8")))
    subprocess.run(["espeak-ng", "-v", job.voice, "-s", str(job.speed), "-p", str(job.pitch), "-a", "160",
                    "-w", raw, job.text],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Lengths after `silence` are unknown to sox, so the end is faded in reverse.
    effects = ["silence", "1", "0.002", "-48d"]
    if job.stretch != 1.0:
        effects += ["tempo", "-s", "%.3f" % (1.0 / job.stretch)]
    effects += ["reverse", "silence", "1", "0.002", "-52d", "fade", "t", "0.012", "reverse",
                "fade", "t", "0.002", "norm", "%.1f" % (job.peak_db + dsp.HEADROOM_DB)]
    tmp = out_path + ".part.wav"
    subprocess.run(["sox", "-R", "-D", "-V1", raw, "-b", "16", "-c", "1", "-r", "44100", tmp] + effects,
                   check=True)
    os.replace(tmp, out_path)
    os.remove(raw)


def mix_over(spoken_path, drum_path, drum_gain, out_path):
    """A konnakol syllable spoken over a drum stroke."""
    tmp = out_path + ".part.wav"
    subprocess.run(["sox", "-R", "-D", "-V1", "-m", "-v", "1.0", spoken_path, "-v", "%.3f" % drum_gain, drum_path,
                    "-b", "16", "-c", "1", "-r", "44100", tmp, "norm", "%.1f" % (-1.0 + dsp.HEADROOM_DB)], check=True)
    os.replace(tmp, out_path)
