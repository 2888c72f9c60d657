"""Music drawings of the note font: heads, stems, flags, beams, rests and
the marks of the accent, tie, diddle and flam/drag rows.

Every row glyph sits in one cell of ADVANCE units, so the character at
index i of a row string stands over note position i. A note's head is on
the left of the cell with its stem up at STEM_X; beams run from the stem to
the cell edges, so beams of neighbouring cells join into one bar.
"""

from geometry import Shape, bezier_points

ADVANCE = 600
HEAD_X, HEAD_Y = 250, 100
HEAD_RX, HEAD_RY, HEAD_ANGLE = 128, 90, 20
STEM_W = 34
STEM_RIGHT = 374
STEM_X = STEM_RIGHT - STEM_W / 2
STEM_TOP = 620
BEAM_H = 72
BEAM_STEP = 112
FLAG_STEP = 100


def head(s, filled=True, cx=HEAD_X, cy=HEAD_Y, scale=1.0):
    rx, ry = HEAD_RX * scale, HEAD_RY * scale
    if filled:
        s.ellipse(cx, cy, rx, ry, HEAD_ANGLE)
    else:
        s.ellipse(cx, cy, rx, ry, HEAD_ANGLE)
        s.ellipse(cx, cy, rx * 0.78, ry * 0.42, HEAD_ANGLE + 12, hole=True)
    return s


def head_brackets():
    """Round brackets either side of a note head, for a ghost note."""
    s = Shape()
    gap = HEAD_RX + 40
    for side in (-1, 1):
        pts = bezier_points((HEAD_X + side * gap, HEAD_Y + 150), (HEAD_X + side * (gap + 70), HEAD_Y + 70),
                            (HEAD_X + side * (gap + 70), HEAD_Y - 70), (HEAD_X + side * gap, HEAD_Y - 150))
        s.tapered(pts, 34, 34)
    return s


def whole_head(s):
    s.ellipse(HEAD_X + 10, HEAD_Y, 152, 96)
    s.ellipse(HEAD_X + 10, HEAD_Y, 74, 56, -40, hole=True)
    return s


def cross_head(s, cx=HEAD_X, cy=HEAD_Y):
    s.stroke([(cx - 105, cy - 85), (cx + 105, cy + 85)], 40)
    s.stroke([(cx - 105, cy + 85), (cx + 105, cy - 85)], 40)
    return s


def stem(s, top=STEM_TOP):
    s.rect(STEM_RIGHT - STEM_W, HEAD_Y + 10, STEM_RIGHT, top)
    return s


def beam_y(k):
    """Bottom and top of beam k (0 = outermost)."""
    top = STEM_TOP - BEAM_STEP * k
    return top - BEAM_H, top


def beams(s, left, right):
    for k in range(left):
        y0, y1 = beam_y(k)
        s.rect(-6, y0, STEM_RIGHT, y1)
    for k in range(right):
        y0, y1 = beam_y(k)
        s.rect(STEM_RIGHT - STEM_W, y0, ADVANCE + 6, y1)
    return s


def flags(s, count):
    step = FLAG_STEP if count <= 2 else 88
    for k in range(count):
        top = STEM_TOP - step * k
        pts = bezier_points((STEM_RIGHT - 8, top), (STEM_RIGHT + 10, top - 120),
                            (STEM_RIGHT + 200, top - 150), (STEM_RIGHT + 140, top - 330))
        s.tapered(pts, 78, 18)
    return s


def stem_top_for_flags(count):
    return STEM_TOP if count <= 2 else STEM_TOP + 30


def note(value_beams, filled=True, with_stem=True):
    s = Shape()
    head(s, filled)
    if with_stem:
        stem(s, stem_top_for_flags(value_beams))
    if value_beams:
        flags(s, value_beams)
    return s


def beamed_note(left, right):
    s = Shape()
    head(s)
    stem(s)
    beams(s, left, right)
    return s


# -- rests -----------------------------------------------------------------
def rest_quarter():
    s = Shape()
    # The zigzag: thin top stroke, heavy middle, then the hook that curls back.
    s.polygon([(238, 612), (272, 640), (392, 486), (330, 398), (404, 292), (362, 262), (262, 382),
               (318, 470)])
    s.tapered(bezier_points((383, 277), (240, 300), (205, 150), (318, 52)), 52, 26)
    return s


def rest_flagged(count):
    """Eighth to sixty-fourth rests: hooks hanging from a slanted stem."""
    s = Shape()
    step = 125 if count <= 2 else 100
    top_y = 470
    hooks = [top_y - 40 - step * k for k in range(count)]
    bottom = hooks[-1] - 150
    xt, xb = 420, 420 - 0.34 * (top_y - bottom)

    def stem_x(y):
        return xb + (xt - xb) * (y - bottom) / (top_y - bottom)

    s.stroke([(xt, top_y), (xb, bottom)], 40)
    for y in hooks:
        bx = stem_x(y) - 150
        s.dot(bx, y, 50)
        s.tapered(bezier_points((bx, y - 25), (bx + 50, y - 60), (stem_x(y + 20) - 60, y - 30),
                                (stem_x(y + 25), y + 25)), 30, 38)
    return s


def rest_whole():
    s = Shape()
    s.rect(120, 460, 480, 488)
    s.rect(180, 330, 420, 460)
    return s


def rest_half():
    s = Shape()
    s.rect(120, 212, 480, 240)
    s.rect(180, 240, 420, 370)
    return s


def rest_of(beams_count):
    if beams_count == 0:
        return rest_quarter()
    return rest_flagged(beams_count)


def fit_below(shape, top, bottom=-200):
    """Scale a rest so it hangs under the beams of a beamed run."""
    ys = [y for pts, _ in shape.contours for _, y in pts]
    xs = [x for pts, _ in shape.contours for x, _ in pts]
    y0, y1 = min(ys), max(ys)
    k = min(1.0, (top - bottom) / (y1 - y0))
    cx = (min(xs) + max(xs)) / 2
    out = Shape()
    out.add(shape, dx=300 - cx * k, dy=top - y1 * k, sx=k)
    return out


def beamed_rest(count):
    s = Shape()
    n = max(count, 1)
    for k in range(n):
        y0, y1 = beam_y(k)
        s.rect(-6, y0, ADVANCE + 6, y1)
    lowest = beam_y(n - 1)[0]
    s.add(fit_below(rest_of(count if count else 0), lowest - 45))
    return s


# -- dots --------------------------------------------------------------------
def dots(count):
    """Augmentation dots: no advance, drawn into the right of the note's cell."""
    s = Shape()
    xs = [-120] if count == 1 else [-158, -62]
    for x in xs:
        s.dot(x, HEAD_Y + 10, 38)
    return s


# -- marks of the accent, tie, diddle and flam/drag rows ---------------------
ACCENT_Y = 290


def accent():
    return Shape().stroke([(165, ACCENT_Y + 105), (440, ACCENT_Y), (165, ACCENT_Y - 105)], 44)


def tenuto():
    return Shape().rect(170, ACCENT_Y - 22, 430, ACCENT_Y + 22)


def marcato():
    y = ACCENT_Y
    return Shape().polygon([(190, y - 110), (300, y + 130), (410, y - 110), (350, y - 110), (300, y + 10),
                            (250, y - 110)])


def no_accent():
    return Shape().rect(250, ACCENT_Y - 10, 350, ACCENT_Y + 10)


def tie():
    """A tie from this note's head to the next one's, under the heads."""
    upper = bezier_points((HEAD_X + 40, HEAD_Y - 110), (HEAD_X + 200, HEAD_Y - 190),
                          (HEAD_X + ADVANCE - 200, HEAD_Y - 190), (HEAD_X + ADVANCE - 40, HEAD_Y - 110))
    lower = bezier_points((HEAD_X + 40, HEAD_Y - 110), (HEAD_X + 200, HEAD_Y - 245),
                          (HEAD_X + ADVANCE - 200, HEAD_Y - 245), (HEAD_X + ADVANCE - 40, HEAD_Y - 110))
    return Shape().polygon(upper + list(reversed(lower[1:-1])))


def tremolo(count):
    """Stroke slashes across the stem: one per diddle stroke."""
    s = Shape()
    for k in range(count):
        y = 380 - 62 * k
        s.stroke([(STEM_X - 75, y - 34), (STEM_X + 75, y + 34)], 34, cap="butt")
    return s


def buzz():
    y = 320
    x = STEM_X
    return Shape().stroke([(x - 60, y + 50), (x + 60, y + 50), (x - 60, y - 50), (x + 60, y - 50)], 30)


def grace_notes(count, right_x=40):
    """Small notes before the head: a slashed flam note, or beamed drags."""
    s = Shape()
    scale = 0.45 if count < 4 else 0.36
    spacing = 100 if count < 4 else 72
    xs = [right_x - spacing * (count - 1 - i) for i in range(count)]
    top = 360
    stem_w = 16
    for cx in xs:
        head(s, cx=cx, cy=60, scale=scale)
        sx = cx + HEAD_RX * scale * 0.95
        s.rect(sx - stem_w, 70, sx, top)
    if count == 1:
        sx = xs[0] + HEAD_RX * scale * 0.95
        s.tapered(bezier_points((sx - 4, top), (sx + 10, top - 60), (sx + 90, top - 70), (sx + 60, top - 150)),
                  34, 10)
        s.stroke([(xs[0] - 60, 170), (sx + 70, 290)], 16)
    else:
        x0 = xs[0] + HEAD_RX * scale * 0.95 - stem_w
        x1 = xs[-1] + HEAD_RX * scale * 0.95
        s.rect(x0, top - 28, x1, top)
        s.rect(x0, top - 70, x1, top - 44)
    return s
