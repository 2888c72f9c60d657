#!/usr/bin/python3
"""Builds the application's two glyph fonts from the drawings in this folder.

  "Rhythms"        notes, rests, beams, bar lines and the marks of the
                   accent, tie, diddle and flam/drag rows; SMuFL time-signature
                   digits U+E080-U+E089.
  "Roruzaze-Rave"  sticking letters, tuplet numbers, counts 10-20, konnakol
                   syllables and the symbols of the accent palette.

Run with Debian's python3-fontforge:  /usr/bin/python3 build_fonts.py [outdir]
"""

import os
import sys

os.environ.setdefault("SOURCE_DATE_EPOCH", "1704067200")  # reproducible 'head' dates

import fontforge  # noqa: E402

import letters  # noqa: E402
import notes  # noqa: E402
from geometry import Shape  # noqa: E402

ADV = notes.ADVANCE
ASCENT, DESCENT = 750, 250
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "fonts"))


def new_font(family, full):
    f = fontforge.font()
    f.encoding = "UnicodeFull"
    f.em = ASCENT + DESCENT
    f.ascent, f.descent = ASCENT, DESCENT
    f.familyname = family
    f.fontname = family.replace(" ", "")
    f.fullname = full
    f.weight = "Regular"
    f.version = "1.0"
    f.copyright = "Tickora project; drawn by tools/make-fonts"
    for attr, value in (("hhea_ascent", ASCENT), ("hhea_descent", -DESCENT), ("hhea_linegap", 0),
                        ("os2_typoascent", ASCENT), ("os2_typodescent", -DESCENT), ("os2_typolinegap", 0),
                        ("os2_winascent", ASCENT), ("os2_windescent", DESCENT)):
        setattr(f, attr, value)
    for attr in ("hhea_ascent_add", "hhea_descent_add", "os2_typoascent_add", "os2_typodescent_add",
                 "os2_winascent_add", "os2_windescent_add"):
        setattr(f, attr, False)
    f.os2_use_typo_metrics = True
    return f


def put(font, codepoint, shape, width=ADV, name=None):
    name = name or fontforge.nameFromUnicode(codepoint)
    g = font.createChar(codepoint, name)
    g.clear()
    shape.draw(g)
    g.removeOverlap()
    g.correctDirection()
    g.width = width
    return g


# -- "Rhythms" ---------------------------------------------------------------
NOTE_LETTERS = {  # stand-alone note / rest letter and beam (flag) count
    "p": 4, "O": 3, "s": 2, "e": 1, "q": 0,
}
REST_LETTERS = {"U": 4, "u": 3, "S": 2, "E": 1, "Q": 0}
FLAG_LETTERS = {"[": 4, "R": 3, "T": 2, "o": 1}
BEAMED_RESTS = {0xE4: 4, 0xE3: 3, 0xE2: 2, 0xE1: 1}


def rhythms_glyphs():
    g = {}
    g[" "] = Shape()
    for ch, n in NOTE_LETTERS.items():
        g[ch] = notes.note(n)
    g["h"] = notes.note(0, filled=False)
    g["w"] = notes.whole_head(Shape())
    for ch, n in REST_LETTERS.items():
        g[ch] = notes.rest_of(n)
    g["H"] = notes.rest_half()
    g["W"] = notes.rest_whole()
    g["D"] = notes.head(Shape())
    g["F"] = notes.cross_head(Shape())
    for ch, n in FLAG_LETTERS.items():
        s = Shape()
        g[ch] = notes.flags(s, n)
    # Beam glyphs: U+00C7 + 5 * left + right, 0..4 beams on each side.
    for left in range(5):
        for right in range(5):
            g[chr(0xC7 + 5 * left + right)] = notes.beamed_note(left, right)
    for cp, n in BEAMED_RESTS.items():
        g[chr(cp)] = notes.beamed_rest(n)
    g["!"] = notes.beamed_rest(0)
    g["|"] = Shape().rect(282, -80, 318, 660).rect(350, -80, 420, 660)
    g["~"] = Shape().rect(110, 250, 490, 340).rect(100, 170, 134, 420).rect(466, 170, 500, 420)
    g["?"] = letters.letter("?", 80, sx=0.8, dx=60, sy=0.8, dy=40)
    g["C"] = letters.letter("C", 80, sx=0.85, dx=45, sy=0.85, dy=40)
    # Accent row.
    g[">"] = notes.accent()
    g["_"] = notes.tenuto()
    g["^"] = notes.marcato()
    g["\u00af"] = notes.no_accent()
    # Tie row.
    g["-"] = notes.tie()
    # Diddle row: stroke slashes, and the buzz.
    g["5"], g["6"], g["7"] = notes.tremolo(1), notes.tremolo(2), notes.tremolo(3)
    g["8"] = notes.buzz()
    # Flam/drag row: flam, drag, three- and four-note ruffs.
    g["\u00e6"], g["\u00e7"] = notes.grace_notes(1), notes.grace_notes(2)
    g["\u00e8"], g["\u00e9"] = notes.grace_notes(3), notes.grace_notes(4)
    # Time signatures: SMuFL digits, and the slash between top and bottom.
    for d in range(10):
        g[chr(0xE080 + d)] = letters.letter(str(d), 130, sx=0.9, dx=30, sy=0.78, dy=40)
    g["/"] = letters.letter("/", 70, sx=0.9, dx=30, sy=0.8, dy=40)
    # Shapes the native notation views draw on their own, at SMuFL's code
    # points: the open (half-note) head without a stem, and the round brackets
    # of a ghost note around a head.
    g["\ue0a3"] = notes.head(Shape(), filled=False)
    g["\ue0ce"] = notes.head_brackets()
    return g


def build_rhythms(out):
    f = new_font("Rhythms", "Rhythms")
    for ch, shape in rhythms_glyphs().items():
        put(f, ord(ch), shape)
    put(f, ord("."), notes.dots(1), width=0)
    put(f, ord(","), notes.dots(2), width=0)
    path = os.path.join(out, "Rhythms.otf")
    f.generate(path, flags=("opentype", "omit-instructions"))
    return path


# -- "Roruzaze-Rave" -------------------------------------------------------
# Counts 10 to 20 as one character each (the sticking rows are two
# characters per position, so a two-digit count is squeezed into one).
COUNTS = {0x03FC + i: str(10 + i) for i in range(11)}

# Konnakol syllables: the sticking row writes each as two characters; a
# ligature draws the whole syllable across both, a held syllable with a
# trailing dash.
KONNAKOL = {
    "Ţā": "Tha", "Ţã": "Tha-", "Ţi": "Ti", "Ţe": "Te", "Ţ¼": "Te-", "Ţ¶": "Tom", "Ţµ": "Tom-",
    "Ďā": "Dha", "Ďã": "Dha-", "Ďn": "Dhin", "Ďñ": "Dhin-", "Ďm": "Dum", "Ďµ": "Dum-",
    "Ďo": "Do", "Ďõ": "Do-", "Ďa": "Da", "Ďi": "Di", "Ĝe": "Ghe", "Ĝ¼": "Ghe-",
    "Ńe": "Me", "Ńi": "Mi", "Ņa": "Na", "Ņã": "Na-", "Ņo": "No", "Ņõ": "No-", "Ņ¶": "Nam", "Ņµ": "Nam-",
    "Ņe": "Ne", "Ņ¼": "Ne-", "Ĵu": "Ju", "Ĵ¾": "Ju-", "Ĵm": "Jam", "Ĵ¶": "Jam-",
}
# What each syllable character draws on its own.
KONNAKOL_SINGLES = {
    "Ţ": "Th", "Ď": "Dh", "Ĝ": "Gh", "Ń": "M", "Ņ": "N", "Ĵ": "J",
    "ā": "a", "ã": "a-", "ñ": "n-", "µ": "m-", "õ": "o-", "¶": "am", "¼": "e-", "¾": "u-",
}


def squeezed(label, width, w=88):
    """A short text squeezed to fit a width, keeping its stroke weight."""
    sx = min(1.0, (width - 60) / (ADV * len(label)))
    used = ADV * len(label) * sx
    return letters.text(label, w=w, sx=sx, dx=(width - used) / 2)


def small_note(extra=None):
    """A quarter note for the accent palette's buttons."""
    s = Shape()
    s.add(notes.note(0), dx=-20, dy=-90, sx=1.15)
    if extra is not None:
        s.add(extra, dx=-20, dy=-90, sx=1.15)
    return s


def roruzaze_glyphs():
    g = {}
    for ch in letters.PRINTABLE:
        g[ch] = letters.letter(ch)
    h_bar = letters.letter("h")
    h_bar.stroke([(40, 610), (330, 610)], 80)
    g["ħ"] = h_bar
    kra = Shape().stroke([(130, 0), (130, 500)], 88).stroke([(450, 500), (130, 210)], 88)
    g["ĸ"] = kra.stroke([(250, 320), (470, 0)], 88)
    # Flams: a small grace letter before the main stroke.
    for ch, grace, main in (("©", "r", "L"), ("®", "l", "R")):
        s = letters.letter(grace, 80, sx=0.42, dx=-10, sy=0.5, dy=330)
        s.add(letters.letter(main, 88, sx=0.62, dx=205))
        g[ch] = s
    for cp, label in COUNTS.items():
        g[chr(cp)] = squeezed(label, ADV, w=80)
    for ch, label in KONNAKOL_SINGLES.items():
        g[ch] = squeezed(label, ADV, w=80)
    # Strum and bellows strokes: push/pull arrows, muted strums down and up.
    down = Shape().stroke([(300, 700), (300, 40)], 88).stroke([(130, 220), (300, 20), (470, 220)], 88)
    up = Shape().add(down, dy=700, sy=-1)
    g["↓"], g["↑"] = down, up
    mute = Shape().stroke([(90, 470), (250, 310)], 60).stroke([(90, 310), (250, 470)], 60)
    g["¬"] = Shape().add(down, dx=90, sx=0.8).add(mute, dx=-20)
    g["ª"] = Shape().add(up, dx=90, sx=0.8).add(mute, dx=-20)
    # Accent palette: accent, tenuto, marcato; diddles; flams and drags; tie.
    g["Ǎ"] = Shape().rect(110, 310, 490, 400)
    g["Ǐ"] = Shape().polygon([(140, 120), (300, 640), (460, 120), (370, 120), (300, 380), (230, 120)])
    g["¤"] = small_note(notes.tremolo(1))
    g["¥"] = small_note(notes.tremolo(2))
    g["¢"] = small_note(notes.tremolo(3))
    g["À"] = small_note(notes.buzz())
    for ch, n in (("è", 1), ("é", 2), ("ê", 3), ("ë", 4)):
        s = Shape()
        s.add(small_note(notes.grace_notes(n)), dx=110 if n < 3 else 170, sx=0.85 if n < 3 else 0.72)
        g[ch] = s
    tied = Shape()
    tied.add(notes.head(Shape()), dx=-130, sx=0.8)
    tied.add(notes.head(Shape()), dx=250, sx=0.8)
    tied.add(notes.tie(), dx=-130, sx=0.8)
    g["§"] = tied
    return g


def build_roruzaze(out):
    f = new_font("Roruzaze-Rave", "Roruzaze-Rave")
    for ch, shape in roruzaze_glyphs().items():
        put(f, ord(ch), shape)
    f.addLookup("konnakol", "gsub_ligature", None,
                (("liga", (("DFLT", ("dflt",)), ("latn", ("dflt",)))),))
    f.addLookupSubtable("konnakol", "konnakol-syllables")
    for pair, label in KONNAKOL.items():
        parts = tuple(fontforge.nameFromUnicode(ord(c)) for c in pair)
        g = put(f, -1, squeezed(label, 2 * ADV), width=2 * ADV, name="_".join(parts))
        g.addPosSub("konnakol-syllables", parts)
    path = os.path.join(out, "Roruzaze-Rave.otf")
    f.generate(path, flags=("opentype", "omit-instructions"))
    return path


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    os.makedirs(out, exist_ok=True)
    for path in (build_rhythms(out), build_roruzaze(out)):
        print("wrote", path, os.path.getsize(path), "bytes")


if __name__ == "__main__":
    main()
