#!/usr/bin/env python3
"""Makes every sample file of the application: 44,100 Hz mono 16-bit WAV files,
one per name of catalogue.py, into one folder.

  python3 make_sounds.py --out DIR [--jobs N] [--only REGEX]

Clicks, beeps and the electronic kit are synthesised here; acoustic drums,
percussion and melodic notes are played by fluidsynth from the Debian General
MIDI sound font; spoken sounds come from espeak-ng; sox trims, converts and
normalises. The same tools and inputs give the same files on every run.
"""

import argparse
import array
import os
import re
import shutil
import sys
import tempfile
import time
import wave
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import catalogue  # noqa: E402
import dsp  # noqa: E402
import soundfont  # noqa: E402
import speech  # noqa: E402
import synthesis  # noqa: E402

GM_BATCH = 48
SPEECH_BATCH = 16
SYNTH_BATCH = 8


def _path(name, out, work):
    folder = work if name.startswith("_") else out
    return os.path.join(folder, name + ".wav")


def _run_gm_batch(tag, jobs, out, work):
    wav, starts = soundfont.render_batch(jobs, work, tag)
    for job, start in zip(jobs, starts):
        soundfont.cut(job, wav, start, _path(job.name, out, work))
    os.remove(wav)
    return len(jobs)


def _run_speech(jobs, out, work):
    for job in jobs:
        speech.speak(job, work, _path(job.name, out, work))
    return len(jobs)


def _run_synth(jobs, out, work):
    for job in jobs:
        if isinstance(job, catalogue.SilenceJob):
            dsp.write_wav(_path(job.name, out, work), dsp.silence(job.seconds))
        else:
            dsp.write_wav(_path(job.name, out, work), synthesis.render(job.name, job.recipe, job.params, job.peak))
    return len(jobs)


def _run_mix(jobs, out, work):
    for job in jobs:
        speech.mix_over(_path(job.spoken, out, work), _path(job.drum, out, work), job.drum_gain,
                        _path(job.name, out, work))
    return len(jobs)


def _chunks(items, size):
    return [items[i:i + size] for i in range(0, len(items), size)]


def _check(jobs, out, work):
    """Every file exists, is 44,100 Hz mono 16-bit, and only rests are silent."""
    problems = []
    for job in jobs:
        path = _path(job.name, out, work)
        try:
            with wave.open(path, "rb") as w:
                if (w.getframerate(), w.getnchannels(), w.getsampwidth()) != (44100, 1, 2):
                    problems.append("%s: not 44,100 Hz mono 16-bit" % job.name)
                    continue
                head = w.readframes(min(w.getnframes(), 22050))
        except (OSError, wave.Error, EOFError) as e:
            problems.append("%s: %s" % (job.name, e))
            continue
        # One array of the frames rather than an int per two bytes: the check
        # read a sample at a time and cost more than rendering the synthesised set.
        frames = array.array("h", head)
        if sys.byteorder == "big":
            frames.byteswap()
        peak = max(max(frames, default=0), -min(frames, default=0))
        if not isinstance(job, catalogue.SilenceJob) and peak < 1000:
            problems.append("%s: silent" % job.name)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="folder for the WAV files")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="parallel jobs")
    parser.add_argument("--only", help="make only the names matching this regular expression")
    parser.add_argument("--list", action="store_true", help="list the names and stop")
    args = parser.parse_args()

    jobs = catalogue.all_jobs()
    if args.list:
        print("\n".join(j.name for j in jobs))
        return 0
    if args.only:
        wanted = re.compile(args.only)
        needed = {j.name for j in jobs if wanted.search(j.name)}
        # A mix needs what it is mixed from.
        for j in jobs:
            if j.name in needed and isinstance(j, catalogue.MixJob):
                needed.update((j.spoken, j.drum))
        jobs = [j for j in jobs if j.name in needed]
    for tool in ("sox", "espeak-ng", "fluidsynth"):
        if not shutil.which(tool):
            print("make-sounds: %s is missing (scripts/install-deps.sh installs it)" % tool, file=sys.stderr)
            return 1
    soundfont.sound_font()

    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    started = time.monotonic()
    work = tempfile.mkdtemp(prefix=".make-sounds-", dir=os.path.dirname(out))
    try:
        gm = [j for j in jobs if isinstance(j, soundfont.GMJob)]
        spoken = [j for j in jobs if isinstance(j, speech.SpeechJob)]
        made = [j for j in jobs if isinstance(j, (catalogue.SynthJob, catalogue.SilenceJob))]
        mixes = [j for j in jobs if isinstance(j, catalogue.MixJob)]
        with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            # The long renders first, so that the short ones fill in around them.
            first = [pool.submit(_run_gm_batch, "%03d" % k, batch, out, work)
                     for k, batch in enumerate(_chunks(gm, GM_BATCH))]
            first += [pool.submit(_run_speech, batch, out, work) for batch in _chunks(spoken, SPEECH_BATCH)]
            first += [pool.submit(_run_synth, batch, out, work) for batch in _chunks(made, SYNTH_BATCH)]
            count = sum(f.result() for f in first)
            count += sum(f.result() for f in [pool.submit(_run_mix, batch, out, work)
                                              for batch in _chunks(mixes, SPEECH_BATCH)])
        problems = _check(jobs, out, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if problems:
        print("make-sounds: %d bad files:\n  %s" % (len(problems), "\n  ".join(problems)), file=sys.stderr)
        return 1
    shipped = sum(1 for j in jobs if not j.name.startswith("_"))
    print("make-sounds: %d files in %s (%.0f s)" % (shipped, out, time.monotonic() - started))
    return 0 if count == len(jobs) else 1


if __name__ == "__main__":
    sys.exit(main())
