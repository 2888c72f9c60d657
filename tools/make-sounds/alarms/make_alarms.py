#!/usr/bin/env python3
"""Makes the alarm sounds that are not part of the sample catalogue: files the
application plays by name, in the format their names give.

  python3 make_alarms.py --out DIR

timerSound_bip.aif: two short hard beeps and a rest, made to loop until the
user stops it. Synthesised with the catalogue's own beep, then written as AIFF
by sox. The same inputs give the same file on every run.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import dsp  # noqa: E402
import synthesis  # noqa: E402

BIP_NAME = "timerSound_bip"
BIP_FREQUENCY = 2000.0
BIP_SECONDS = 0.08
BIP_GAP = 0.1
# The rest after the bips, so the loop says "bip bip" about once a second.
LOOP_REST = 0.7


def bips():
    rng = dsp.rng_for(BIP_NAME)
    one = synthesis.beep(rng, f=BIP_FREQUENCY, dur=BIP_SECONDS, hard=True)
    samples = one + dsp.silence(BIP_GAP) + one
    return dsp.finish(samples, peak=0.89) + dsp.silence(LOOP_REST)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="folder for the sound files")
    args = parser.parse_args()
    if not shutil.which("sox"):
        print("make-alarms: sox is missing (scripts/install-deps.sh installs it)", file=sys.stderr)
        return 1
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix=".make-alarms-", dir=os.path.dirname(out))
    try:
        wav = os.path.join(work, BIP_NAME + ".wav")
        dsp.write_wav(wav, bips())
        aif = os.path.join(work, BIP_NAME + ".aif")
        subprocess.run(["sox", wav, aif], check=True)
        os.replace(aif, os.path.join(out, BIP_NAME + ".aif"))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
