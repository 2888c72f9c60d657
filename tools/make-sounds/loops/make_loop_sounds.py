#!/usr/bin/env python3
"""Makes the three sounds a playlist plays when it wraps to its start: files the
application plays by name, outside the sample catalogue.

  python3 make_loop_sounds.py --out DIR

loopNoChange.wav: two bell tones at one pitch (the tempo stays);
loopInc.wav: a fifth up (the tempo went up); loopDec.wav: a fifth down.
Short, soft sine bells so they sit over a playing metronome. The same inputs give
the same files on every run.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import dsp  # noqa: E402

LOW = 1046.5   # C6
HIGH = 1568.0  # G6
SAME = 1318.5  # E6
NOTE_SECONDS = 0.22
SECOND_NOTE_AT = 0.11

SOUNDS = {
    "loopNoChange": (SAME, SAME),
    "loopInc": (LOW, HIGH),
    "loopDec": (HIGH, LOW),
}


def bell(freq):
    # A sine with a quieter octave, both dying away.
    return dsp.mix((1.0, dsp.sine(freq, NOTE_SECONDS, tau=0.06)),
                   (0.25, dsp.sine(2.0 * freq, NOTE_SECONDS, tau=0.03)))


def two_notes(first, second):
    samples = dsp.mix((1.0, bell(first)), (1.0, bell(second), SECOND_NOTE_AT))
    return dsp.finish(samples, peak=0.7)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="folder for the sound files")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    for name, (first, second) in SOUNDS.items():
        dsp.write_wav(os.path.join(out, name + ".wav"), two_notes(first, second))
    return 0


if __name__ == "__main__":
    sys.exit(main())
