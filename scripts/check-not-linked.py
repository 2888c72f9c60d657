#!/usr/bin/env python3
"""Fails when the program names one of the given libraries among those the
dynamic loader must load before it starts.

The libraries only some runs need (the media player's, the web client's, the
speech synthesizer's) are opened on their first use instead; linking one again
by accident would bring it and everything under it back into every start.

    check-not-linked.py PROGRAM NAME...   (NAME: a library's file name, or its start)
"""
import subprocess
import sys


def needed_libraries(program):
    listing = subprocess.run(["readelf", "--dynamic", "--wide", program], check=True,
                             capture_output=True, text=True).stdout
    return [line.split("[", 1)[1].rstrip("]").strip()
            for line in listing.splitlines() if "(NEEDED)" in line and "[" in line]


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip())
        return 2
    program, names = arguments[0], arguments[1:]
    linked = [library for library in needed_libraries(program)
              if any(library.startswith(name) for name in names)]
    for library in linked:
        print(f"{program} links {library}, which it should open on first use")
    return 1 if linked else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
