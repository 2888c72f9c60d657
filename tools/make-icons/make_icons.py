#!/usr/bin/python3
"""Draws the application's icons: one SVG per system-symbol name.

  /usr/bin/python3 make_icons.py      (reads resources/icons/symbol-names.txt)

Line icons on a 24x24 view box, 1.8-unit round strokes in currentColor, so
the interface can tint them. A name is drawn from its parts: the longest
leading part that has a pictogram below is the picture ("doc.text"), and the
rest modify it: "fill" fills it, "circle"/"square" put it on a disc or tile,
"slash" strikes it through, "badge.X" and any other known part add a small
badge in the lower right. Writes the SVGs and symbols.json (name -> file).
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "icons"))
FALLBACK = "exclamationmark.triangle.fill"

S = 'stroke="currentColor" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"'


def path(d, fill=False):
    return f'<path d="{d}" {S} fill="{"currentColor" if fill else "none"}"/>'


def circle(cx, cy, r, fill=False):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {S} fill="{"currentColor" if fill else "none"}"/>'


def rect(x, y, w, h, rx=2, fill=False, dashed=False):
    dash = ' stroke-dasharray="2 2"' if dashed else ""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" {S}{dash} '
            f'fill="{"currentColor" if fill else "none"}"/>')


def text(x, y, s, size=9, weight="bold", italic=False):
    style = ' font-style="italic"' if italic else ""
    return (f'<text x="{x}" y="{y}" font-family="sans-serif" font-size="{size}" font-weight="{weight}"{style} '
            f'text-anchor="middle" fill="currentColor">{s}</text>')


def whiten(elements):
    """Details drawn over a filled shape show in white, as cut-outs would."""
    return [e.replace('"currentColor"', '"#ffffff"') for e in elements]


# -- pictograms: f(filled) -> list of SVG elements ---------------------------
def chevron(d):
    pts = {"left": "M15 5 L8 12 L15 19", "right": "M9 5 L16 12 L9 19", "up": "M5 15 L12 8 L19 15",
           "down": "M5 9 L12 16 L19 9", "backward": "M15 5 L8 12 L15 19"}[d]
    return lambda f: [path(pts)]


def arrow(d):
    pts = {"up": "M12 20 V4 M6 10 L12 4 L18 10", "down": "M12 4 V20 M6 14 L12 20 L18 14",
           "left": "M20 12 H4 M10 6 L4 12 L10 18", "right": "M4 12 H20 M14 6 L20 12 L14 18"}[d]
    return lambda f: [path(pts)]


def triangle_play(f):
    return [path("M7 4.5 L19 12 L7 19.5 Z", f)]


def pause(f):
    return [rect(6, 5, 4, 14, 1, f), rect(14, 5, 4, 14, 1, f)]


def doc(extra=()):
    def draw(f):
        return [path("M6 3 H14 L19 8 V21 H6 Z", f), path("M14 3 V8 H19")] + list(extra)
    return draw


def speaker(waves):
    def draw(f):
        els = [path("M4 9 H8 L13 5 V19 L8 15 H4 Z", f)]
        if waves >= 1:
            els.append(path("M16 9 Q18 12 16 15"))
        if waves >= 2:
            els.append(path("M18.5 6.5 Q22 12 18.5 17.5"))
        return els
    return draw


def lock(open_):
    # Open, the shackle swings out of the body's right post with its free end in
    # the air beside it: told apart from the closed lock at a glance, at any size.
    if open_:
        return lambda f: [rect(3, 11, 13, 10, 2, f), path("M13 11 V7 A4 4 0 0 1 21 7 V9")]
    return lambda f: [rect(5, 10, 14, 11, 2, f), path("M8 10 V7 A4 4 0 0 1 16 7 V10")]


def rotation(f):
    return [path("M4 12 A8 8 0 1 1 7 18.5"), path("M3 15 L7 18.5 L10 15")]


PICTOGRAMS = {
    "play": triangle_play,
    "pause": pause,
    "stop": lambda f: [rect(6, 6, 12, 12, 1.5, f)],
    "forward": lambda f: [path("M3 6 L11 12 L3 18 Z", f), path("M12 6 L20 12 L12 18 Z", f)],
    "backward": lambda f: [path("M21 6 L13 12 L21 18 Z", f), path("M12 6 L4 12 L12 18 Z", f)],
    "forward.end": lambda f: [path("M5 5 L15 12 L5 19 Z", f), path("M19 5 V19")],
    "backward.end": lambda f: [path("M19 5 L9 12 L19 19 Z", f), path("M5 5 V19")],
    "forward.frame": lambda f: [path("M4 6 L12 12 L4 18 Z", f), rect(14, 6, 6, 12, 1)],
    "backward.frame": lambda f: [path("M20 6 L12 12 L20 18 Z", f), rect(4, 6, 6, 12, 1)],
    "chevron.left": chevron("left"), "chevron.right": chevron("right"), "chevron.up": chevron("up"),
    "chevron.down": chevron("down"), "chevron.backward": chevron("backward"),
    "arrow.up": arrow("up"), "arrow.down": arrow("down"), "arrow.left": arrow("left"),
    "arrow.right": arrow("right"),
    "arrow.up.arrow.down": lambda f: [path("M8 20 V4 M4 8 L8 4 L12 8"), path("M16 4 V20 M12 16 L16 20 L20 16")],
    "arrow.left.arrow.right": lambda f: [path("M4 8 H20 M16 4 L20 8 L16 12"), path("M20 16 H4 M8 12 L4 16 L8 20")],
    "arrow.clockwise": lambda f: [path("M19 12 A7 7 0 1 1 16.5 6.6"), path("M17 2.5 L17 7 L12.5 7")],
    "arrow.uturn.backward": lambda f: [path("M9 14 L4 9 L9 4"), path("M4 9 H14 A6 6 0 0 1 14 21 H10")],
    "arrow.triangle.merge": lambda f: [path("M6 4 V9 L12 15 V21 M18 4 V9 L12 15"), path("M9 18 L12 21 L15 18")],
    "arrow.down.to.line": lambda f: [path("M12 3 V16 M6 10 L12 16 L18 10"), path("M5 21 H19")],
    "arrow.down.right.and.arrow.up.left": lambda f: [path("M4 4 L10 10 M10 5 V10 H5 M20 20 L14 14 M14 19 V14 H19")],
    "arrow.up.left.and.arrow.down.right": lambda f: [path("M10 10 L4 4 M4 9 V4 H9 M14 14 L20 20 M20 15 V20 H15")],
    "arrow.up.left.and.down.right.and.arrow.up.right.and.down.left": lambda f: [
        path("M4 4 L20 20 M20 4 L4 20 M4 9 V4 H9 M15 4 H20 V9 M20 15 V20 H15 M9 20 H4 V15")],
    "arrow.left.and.line.vertical.and.arrow.right": lambda f: [
        path("M12 4 V20 M9 12 H3 M6 9 L3 12 L6 15 M15 12 H21 M18 9 L21 12 L18 15")],
    "arrow.down.and.line.horizontal.and.arrow.up": lambda f: [
        path("M4 12 H20 M12 3 V9 M9 6 L12 9 L15 6 M12 21 V15 M9 18 L12 15 L15 18")],
    "arrow.up.and.down.righttriangle.up.righttriangle.down": lambda f: [
        path("M7 20 V4 M4 7 L7 4 L10 7 M4 17 L7 20 L10 17"), path("M13 10 L20 4 V10 Z M13 14 L20 20 V14 Z", f)],
    "arrowshape.turn.up.backward": lambda f: [path("M10 5 L3 11 L10 17 V13 C15 13 18 15 21 19 C20 13 17 9 10 9 Z", f)],
    "arrowtriangle.down": lambda f: [path("M5 8 H19 L12 17 Z", f)],
    "arrowtriangle.up": lambda f: [path("M5 16 H19 L12 7 Z", f)],
    "checkmark": lambda f: [path("M5 12.5 L10 17.5 L19 7")],
    "xmark": lambda f: [path("M6 6 L18 18 M18 6 L6 18")],
    "x": lambda f: [path("M6 6 L18 18 M18 6 L6 18")],
    "plus": lambda f: [path("M12 5 V19 M5 12 H19")],
    "minus": lambda f: [path("M5 12 H19")],
    "info": lambda f: [path("M12 11 V17"), circle(12, 7.5, 0.6, True)],
    "questionmark": lambda f: [path("M8.5 8.5 A3.5 3.5 0 1 1 13 11.8 C12.2 12.2 12 12.8 12 14"), circle(12, 17.5, 0.6, True)],
    "exclamationmark": lambda f: [path("M12 6 V14"), circle(12, 18, 0.6, True)],
    "exclamationmark.triangle": lambda f: (
        [path("M12 3 L22 20 H2 Z", True), path("M12 9 V14", False).replace("currentColor", "#ffffff", 1),
         circle(12, 17, 0.5, True).replace("currentColor", "#ffffff")] if f else
        [path("M12 3 L22 20 H2 Z"), path("M12 9 V14"), circle(12, 17, 0.5, True)]),
    "ellipsis": lambda f: [circle(6, 12, 1.2, True), circle(12, 12, 1.2, True), circle(18, 12, 1.2, True)],
    "circle": lambda f: [circle(12, 12, 9, f)],
    "circle.hexagongrid": lambda f: [circle(12, 12, 9)] + [circle(x, y, 1.6, f) for x, y in
                                                          ((12, 7), (8, 10), (16, 10), (12, 12.5), (8, 15), (16, 15))],
    "star": lambda f: [path("M12 3 L14.7 8.6 L21 9.3 L16.3 13.6 L17.6 19.8 L12 16.7 L6.4 19.8 L7.7 13.6 L3 9.3 "
                            "L9.3 8.6 Z", f)],
    "heart": lambda f: [path("M12 20 C5 15 3 12 3 8.5 A4.5 4.5 0 0 1 12 6.5 A4.5 4.5 0 0 1 21 8.5 C21 12 19 15 12 20 Z", f)],
    "bell": lambda f: [path("M6 17 V11 A6 6 0 0 1 18 11 V17 L20 19 H4 Z", f), path("M10 21 H14")],
    "bolt": lambda f: [path("M13 2 L5 14 H11 L10 22 L19 9 H13 Z", f)],
    "flag": lambda f: [path("M5 21 V4"), path("M5 4 H17 L14.5 8 L17 12 H5", f)],
    "tag": lambda f: [path("M3 12 V4 H11 L21 14 L14 21 Z", f), circle(7.5, 8, 1.2)],
    "pin": lambda f: [path("M9 3 H15 L14 9 L17 13 H7 L10 9 Z", f), path("M12 13 V21")],
    "mappin": lambda f: [circle(12, 7, 4, f), path("M12 11 V21")],
    "gear": lambda f: [circle(12, 12, 3.2), path("M12 2.5 V5.5 M12 18.5 V21.5 M2.5 12 H5.5 M18.5 12 H21.5 "
                                                   "M5.3 5.3 L7.4 7.4 M16.6 16.6 L18.7 18.7 M5.3 18.7 L7.4 16.6 "
                                                   "M16.6 7.4 L18.7 5.3"), circle(12, 12, 6.5)],
    # Filled, the wheel is solid and its hub a cut-out, so it still reads as a gear.
    "gearshape": lambda f: PICTOGRAMS["gear"](f)[1:] + [circle(12, 12, 6.5, True)] + whiten([circle(12, 12, 3.2)])
    if f else PICTOGRAMS["gear"](f),
    "trash": lambda f: [path("M4 6 H20 M9 6 V4 H15 V6"), path("M6 6 L7 21 H17 L18 6", f), path("M10 10 V17 M14 10 V17")],
    "pencil": lambda f: [path("M4 20 L5 15 L16 4 L20 8 L9 19 Z", f), path("M14 6 L18 10")],
    "folder": lambda f: [path("M3 6 H9 L11 8 H21 V19 H3 Z", f)],
    "doc": doc(),
    "doc.text": doc([path("M9 12 H16 M9 15 H16 M9 18 H13")]),
    "doc.richtext": doc([path("M9 12 H16 M9 18 H16"), path("M9 15 L11 13 L13 15")]),
    "doc.on.doc": lambda f: [rect(8, 7, 12, 14, 2, f), path("M5 17 V4 H15")],
    "doc.on.clipboard": lambda f: [rect(5, 4, 14, 17, 2, f), rect(9, 2, 6, 4, 1)],
    "doc.viewfinder": lambda f: [path("M3 8 V3 H8 M16 3 H21 V8 M21 16 V21 H16 M8 21 H3 V16"), rect(8, 7, 8, 10, 1, f)],
    "note": lambda f: [path("M4 4 H20 V14 L14 20 H4 Z", f), path("M14 20 V14 H20")],
    "note.text": lambda f: [path("M4 4 H20 V14 L14 20 H4 Z", f), path("M14 20 V14 H20 M8 9 H16 M8 12 H12")],
    "book": lambda f: [path("M12 6 C9 4 6 4 3 5 V19 C6 18 9 18 12 20 C15 18 18 18 21 19 V5 C18 4 15 4 12 6 Z", f),
                       path("M12 6 V20")],
    "book.closed": lambda f: [path("M6 3 H19 V21 H6 A2 2 0 0 1 4 19 V5 A2 2 0 0 1 6 3 Z", f), path("M8 3 V21")],
    "text.book.closed": lambda f: [path("M6 3 H19 V21 H6 A2 2 0 0 1 4 19 V5 A2 2 0 0 1 6 3 Z", f),
                                   path("M10 8 H16 M10 11 H16")],
    "books.vertical": lambda f: [rect(3, 4, 5, 17, 1, f), rect(9, 4, 5, 17, 1, f), path("M15 5 L19 4 L22 20 L18 21 Z", f)],
    "archivebox": lambda f: [rect(3, 4, 18, 5, 1, f), path("M5 9 V20 H19 V9", f)] + (whiten if f else list)(
        [path("M10 13 H14")]),
    "tray": lambda f: [path("M3 13 L6 5 H18 L21 13 V19 H3 Z", f), path("M3 13 H8 L9 15 H15 L16 13 H21")],
    # Filled, the flap is a cut-out line; drawn in the fill's colour it would vanish.
    "envelope": lambda f: [rect(3, 5, 18, 14, 2, f)] + (whiten if f else list)([path("M3.5 6 L12 13 L20.5 6")]),
    "bubble.left": lambda f: [path("M4 5 H20 V16 H10 L5 20 V16 H4 Z", f)],
    "eye": lambda f: [path("M2 12 C5 6 19 6 22 12 C19 18 5 18 2 12 Z", f), circle(12, 12, 3)],
    "film": lambda f: [rect(4, 3, 16, 18, 1, f), path("M8 3 V21 M16 3 V21 M4 8 H8 M4 12 H8 M4 16 H8 M16 8 H20 "
                                                      "M16 12 H20 M16 16 H20")],
    "video": lambda f: [rect(2, 6, 13, 12, 2, f), path("M15 10 L22 6 V18 L15 14", f)],
    "photo": lambda f: [rect(3, 5, 18, 14, 2, f), path("M3 16 L9 10 L14 15 L17 12 L21 16"), circle(16, 9, 1.5)],
    "rectangle": lambda f: [rect(3, 5, 18, 14, 2, f)],
    "rectangle.stack": lambda f: [rect(3, 8, 18, 13, 2, f), path("M5 5 H19 M7 2.5 H17")],
    "rectangle.split.3x1": lambda f: [rect(2, 6, 20, 12, 2, f), path("M8.7 6 V18 M15.3 6 V18")],
    "rectangle.compress.vertical": lambda f: [path("M4 12 H20"), path("M12 3 V8 M9 5 L12 8 L15 5 M12 21 V16 M9 19 L12 16 L15 19")],
    "rectangle.expand.vertical": lambda f: [rect(4, 8, 16, 8, 1), path("M12 2 V6 M9 4 L12 2 L15 4 M12 22 V18 M9 20 L12 22 L15 20")],
    "rectangle.portrait.arrowtriangle.2.outward": lambda f: [rect(7, 3, 10, 18, 2, f), path("M5 9 L2 12 L5 15 Z M19 9 L22 12 L19 15 Z", True)],
    "square": lambda f: [rect(4, 4, 16, 16, 3, f)],
    "square.split.2x1": lambda f: [rect(3, 4, 18, 16, 2, f), path("M12 4 V20")],
    "square.grid.3x2": lambda f: [rect(x, y, 5, 6, 1, f) for x in (2.5, 9.5, 16.5) for y in (4.5, 13.5)],
    "square.righthalf.filled": lambda f: [rect(3, 4, 18, 16, 2), path("M12 4 H19 A2 2 0 0 1 21 6 V18 A2 2 0 0 1 19 20 H12 Z", True)],
    "square.rightthird.inset.filled": lambda f: [rect(3, 4, 18, 16, 2), rect(15, 7, 3, 10, 1, True)],
    "square.fill.and.line.vertical.and.square.fill": lambda f: [rect(2, 7, 8, 10, 1.5, True), path("M12 4 V20"), rect(14, 7, 8, 10, 1.5, True)],
    "square.on.square.intersection.dashed": lambda f: [rect(3, 3, 12, 12, 2, dashed=True), rect(9, 9, 12, 12, 2)],
    "square.stack.3d.up": lambda f: [path("M12 3 L21 8 L12 13 L3 8 Z", f), path("M3 12 L12 17 L21 12 M3 16 L12 21 L21 16")],
    "square.and.arrow.up": lambda f: [path("M8 9 H5 V21 H19 V9 H16"), path("M12 15 V3 M8 7 L12 3 L16 7")],
    "square.and.arrow.down": lambda f: [path("M8 9 H5 V21 H19 V9 H16"), path("M12 3 V15 M8 11 L12 15 L16 11")],
    "square.and.pencil": lambda f: [path("M11 4 H4 V20 H20 V13"), path("M10 14 L11 11 L19 3 L21 5 L13 13 Z", f)],
    "sidebar.left": lambda f: [rect(3, 4, 18, 16, 2), path("M9 4 V20 M5 8 H7 M5 11 H7")],
    "list.bullet": lambda f: [circle(5, 6, 1, True), circle(5, 12, 1, True), circle(5, 18, 1, True),
                              path("M9 6 H20 M9 12 H20 M9 18 H20")],
    "list.number": lambda f: [text(5, 9, "1", 6), text(5, 19, "2", 6), path("M10 6 H20 M10 12 H20 M10 18 H20")],
    "list.bullet.indent": lambda f: [path("M4 6 H20 M10 12 H20 M10 18 H20"), circle(6.5, 12, 1, True), circle(6.5, 18, 1, True)],
    "line.3.horizontal": lambda f: [path("M4 6 H20 M4 12 H20 M4 18 H20")],
    "line.horizontal.3": lambda f: [path("M4 6 H20 M4 12 H20 M4 18 H20")],
    "line.3.horizontal.decrease": lambda f: [path("M4 7 H20 M7 12 H17 M10 17 H14")],
    "magnifyingglass": lambda f: [circle(10, 10, 6, f), path("M14.5 14.5 L20 20")],
    "link": lambda f: [path("M10 14 L14 10"), path("M8.5 11.5 L6 14 A3.5 3.5 0 0 0 11 19 L13.5 16.5"),
                       path("M15.5 12.5 L18 10 A3.5 3.5 0 0 0 13 5 L10.5 7.5")],
    "paperclip": lambda f: [path("M16 7 L8.5 14.5 A2 2 0 0 0 11.5 17.5 L18.5 10.5 A4 4 0 0 0 12.5 4.5 L5.5 11.5 "
                                 "A6 6 0 0 0 14 20 L19 15")],
    "printer": lambda f: [path("M7 9 V3 H17 V9"), rect(3, 9, 18, 8, 2, f), rect(7, 14, 10, 7, 1)],
    "qrcode": lambda f: [rect(3, 3, 7, 7, 1), rect(14, 3, 7, 7, 1), rect(3, 14, 7, 7, 1),
                         path("M14 14 H17 V17 M20 14 V21 H14 V18"), rect(5.5, 5.5, 2, 2, 0, True),
                         rect(16.5, 5.5, 2, 2, 0, True), rect(5.5, 16.5, 2, 2, 0, True)],
    "power": lambda f: [path("M12 3 V12"), path("M7 6 A8 8 0 1 0 17 6")],
    "repeat": lambda f: [path("M4 11 V9 A3 3 0 0 1 7 6 H19 M16 3 L19 6 L16 9"),
                         path("M20 13 V15 A3 3 0 0 1 17 18 H5 M8 21 L5 18 L8 15")],
    "shuffle": lambda f: [path("M3 7 H7 C12 7 12 17 17 17 H21 M18 14 L21 17 L18 20"),
                          path("M3 17 H7 C9 17 10 15.5 10.8 13.5 M13.2 10.5 C14 8.5 15 7 17 7 H21 M18 4 L21 7 L18 10")],
    "timer": lambda f: [circle(12, 13, 8, f), path("M12 13 L15 9 M10 2.5 H14 M12 2.5 V5")],
    "speedometer": lambda f: [path("M3 17 A9 9 0 1 1 21 17"), path("M12 15 L16 9"), circle(12, 15, 1.2, True)],
    "target": lambda f: [circle(12, 12, 9), circle(12, 12, 5), circle(12, 12, 1.2, True)],
    "sum": lambda f: [path("M18 5 H6 L12 12 L6 19 H18")],
    "dice": lambda f: [rect(4, 4, 16, 16, 3, f), circle(8.5, 8.5, 1, True), circle(15.5, 15.5, 1, True),
                       circle(12, 12, 1, True)],
    "die.face.5": lambda f: [rect(4, 4, 16, 16, 3, f), circle(8.5, 8.5, 1, True), circle(15.5, 8.5, 1, True),
                             circle(12, 12, 1, True), circle(8.5, 15.5, 1, True), circle(15.5, 15.5, 1, True)],
    "gift": lambda f: [rect(4, 10, 16, 11, 1, f), rect(3, 7, 18, 3, 1), path("M12 7 V21"),
                       path("M12 7 C10 3 6 4 8 7 M12 7 C14 3 18 4 16 7")],
    "app": lambda f: [rect(4, 4, 16, 16, 4, f)],
    "lightbulb": lambda f: [path("M9 17 C9 14 6 13 6 9 A6 6 0 0 1 18 9 C18 13 15 14 15 17 Z", f), path("M9.5 20 H14.5")],
    "light.max": lambda f: [circle(12, 12, 4, f), path("M12 2 V4 M12 20 V22 M2 12 H4 M20 12 H22 M4.9 4.9 L6.3 6.3 "
                                                        "M17.7 17.7 L19.1 19.1 M4.9 19.1 L6.3 17.7 M17.7 6.3 L19.1 4.9")],
    "hand.raised": lambda f: [path("M7 12 V6 A1.5 1.5 0 0 1 10 6 V11 V4.5 A1.5 1.5 0 0 1 13 4.5 V11 V5.5 A1.5 1.5 0 0 1 16 5.5 "
                                   "V12 V9 A1.5 1.5 0 0 1 19 9 V15 A7 7 0 0 1 12 22 C9 22 7 20 5 17 L3.5 14 "
                                   "A1.5 1.5 0 0 1 6 12.5 L7 14", f)],
    "hand.tap": lambda f: [path("M10 13 V7 A1.5 1.5 0 0 1 13 7 V13 L17 14 A2 2 0 0 1 18.5 16 L18 21 H10 L6 16 "
                                "A1.5 1.5 0 0 1 8.5 14 L10 15", f), path("M7 7 A4.5 4.5 0 0 1 16 7")],
    "mouth": lambda f: [path("M3 11 C7 7 10 9 12 8.5 C14 9 17 7 21 11 C17 17 7 17 3 11 Z", f), path("M3 11 H21")],
    "music.note": lambda f: [circle(8, 17, 3, True), path("M11 17 V4 L18 6 V10 L11 8")],
    "music.note.list": lambda f: [path("M3 6 H13 M3 10 H13 M3 14 H8"), circle(14, 18, 2.5, True), path("M16.5 18 V5 L21 6.5")],
    "music.quarternote.3": lambda f: [circle(9, 17, 3, True), path("M12 17 V4"), text(18, 10, "3", 8)],
    "metronome": lambda f: [path("M8 3 H16 L20 21 H4 Z", f), path("M12 16 L17 6"), path("M6 16 H18")],
    "pianokeys": lambda f: [rect(3, 4, 18, 16, 1.5, f), path("M9 4 V20 M15 4 V20"), rect(7.5, 4, 3, 9, 0.5, True),
                            rect(13.5, 4, 3, 9, 0.5, True)],
    "guitars": lambda f: [circle(9, 17, 4, f), circle(10.5, 13.5, 3, f), path("M12 12 L20 4 M18 3 L21 6")],
    "paintpalette": lambda f: [path("M12 3 A9 9 0 0 0 12 21 C14 21 14 19 13 18 C12 16.5 13 15 15 15 H17 A4 4 0 0 0 21 11 "
                                    "C21 6.5 17 3 12 3 Z", f), circle(8, 11, 1.2), circle(11, 7, 1.2), circle(16, 8, 1.2)],
    "wrench.and.screwdriver": lambda f: [path("M4 20 L13 11 A4 4 0 0 1 19 5 L16.5 7.5 L17 9 L18.5 9.5 L21 7 "
                                              "A4 4 0 0 1 15 13 L6 22 Z", f), path("M20 20 L14 14 M5 4 L9 8 L7 10 L3 6 Z")],
    "scissors": lambda f: [circle(6, 7, 3), circle(6, 17, 3), path("M8.5 8.5 L20 17 M8.5 15.5 L20 7")],
    "safari": lambda f: [circle(12, 12, 9, f), path("M15.5 8.5 L13.5 13.5 L8.5 15.5 L10.5 10.5 Z")],
    "airplayaudio": lambda f: [path("M7 15 A7 7 0 1 1 17 15"), path("M9.5 12.5 A3.5 3.5 0 1 1 14.5 12.5"),
                               path("M7 21 H17 L12 15 Z", True)],
    "apple.logo": lambda f: [path("M16.5 12.5 C16.5 10 18.5 9 18.5 9 C17 7 15 7 14 7.5 C13 8 11 8 10 7.5 C7 6.5 4.5 9 "
                                  "5 13 C5.5 17 8 21 10 20.5 C11 20 13 20 14 20.5 C16 21 18 18 19 16 C17.5 15 16.5 14 16.5 12.5 Z",
                                  f), path("M12 6.5 C12 4.5 13.5 3 15 3")],
    "av.remote": lambda f: [rect(7, 2, 10, 20, 3, f), circle(12, 7, 2), path("M12 12 V12.1 M12 15 V15.1 M12 18 V18.1")],
    "aspectratio": lambda f: [rect(3, 5, 18, 14, 2), path("M6 11 V8 H9 M18 13 V16 H15")],
    "battery.25": lambda f: [rect(2, 7, 17, 10, 2), rect(4, 9, 4, 6, 1, True), path("M21.5 10.5 V13.5")],
    "character.cursor.ibeam": lambda f: [text(8, 17, "A", 13), path("M17 5 V19 M15 5 H19 M15 19 H19")],
    "chart.bar": lambda f: [rect(4, 12, 4, 8, 0.5, f), rect(10, 5, 4, 15, 0.5, f), rect(16, 9, 4, 11, 0.5, f)],
    "chart.bar.xaxis": lambda f: [path("M3 20 H21"), rect(5, 12, 3, 6, 0.5, f), rect(10.5, 6, 3, 12, 0.5, f),
                                  rect(16, 9, 3, 9, 0.5, f)],
    "delete.left": lambda f: [path("M8 5 H20 V19 H8 L2 12 Z", f), path("M11 9 L17 15 M17 9 L11 15")],
    "f.cursive": lambda f: [text(12, 17, "f", 15, "normal", True)],
    "figure.highintensity.intervaltraining": lambda f: [circle(14, 4, 2, True), path("M8 10 L12 7 L16 10 L19 9 M12 7 "
                                                                                      "L11 13 L15 16 L14 21 M11 13 L7 17 L4 16")],
    "icloud": lambda f: [path("M7 18 A4.5 4.5 0 0 1 6.5 9 A6 6 0 0 1 17.5 8.5 A4.8 4.8 0 0 1 17 18 Z", f)],
    "keyboard": lambda f: [rect(2, 5, 20, 10, 2, f), path("M6 8.5 H6.1 M10 8.5 H10.1 M14 8.5 H14.1 M18 8.5 H18.1 M7 12 H17"),
                           path("M9 18 L12 21 L15 18")],
    "lock": lock(False),
    "lock.open": lock(True),
    "lock.rotation": lambda f: rotation(f) + [rect(9, 11, 6, 5, 1, True), path("M10 11 V9.5 A2 2 0 0 1 14 9.5 V11")],
    "lock.open.rotation": lambda f: rotation(f) + [rect(9, 11, 6, 5, 1, True), path("M10 11 V9.5 A2 2 0 0 1 14 9.5 V9")],
    "lock.rotation.open": lambda f: rotation(f) + [rect(9, 11, 6, 5, 1, True), path("M10 11 V9.5 A2 2 0 0 1 14 9.5 V9")],
    "slider.vertical.3": lambda f: [path("M6 3 V21 M12 3 V21 M18 3 V21"), rect(4, 13, 4, 3, 1, True),
                                    rect(10, 6, 4, 3, 1, True), rect(16, 10, 4, 3, 1, True)],
    "speaker": speaker(0),
    "speaker.wave.2": speaker(2),
    "text.insert": lambda f: [path("M4 6 H14 M4 10 H11 M4 14 H14 M4 18 H11"), path("M19 8 V20 M16 14 H22")],
    "text.line.first.and.arrowtriangle.forward": lambda f: [path("M3 6 L8 9 L3 12 Z", True), path("M11 9 H21 M3 15 H21 M3 20 H21")],
    "textformat": lambda f: [text(9, 18, "A", 15), text(17.5, 18, "a", 11)],
    "textformat.123": lambda f: [text(12, 16, "123", 10)],
    "textformat.size": lambda f: [text(9, 18, "A", 14), text(18, 18, "A", 9)],
    "timeline.selection": lambda f: [path("M3 12 H21"), rect(8, 6, 8, 12, 1.5, f), path("M8 3 V21 M16 3 V21")],
    "waveform": lambda f: [path("M4 10 V14 M8 7 V17 M12 4 V20 M16 8 V16 M20 11 V13")],
    "sum.": None,
}
del PICTOGRAMS["sum."]
PICTOGRAMS["123.rectangle"] = lambda f: [rect(2, 5, 20, 14, 3, f)] + (
    whiten([text(12, 15.5, "123", 8)]) if f else [text(12, 15.5, "123", 8)])
PICTOGRAMS["stethoscope"] = lambda f: [path("M6 3 V9 A4.5 4.5 0 0 0 15 9 V3"), path("M10.5 13.5 V16 A4 4 0 0 0 18.5 16 V13.5"),
                                       circle(18.5, 11.5, 2, f)]
PICTOGRAMS["camera"] = lambda f: [rect(2, 7, 20, 13, 2.5, f), path("M8 7 L9.5 4 H14.5 L16 7")] + (
    whiten([circle(12, 13.5, 3.8)]) if f else [circle(12, 13.5, 3.8)])
PICTOGRAMS["applelogo"] = PICTOGRAMS["apple.logo"]
PICTOGRAMS["text"] = lambda f: [path("M4 6 H20 M4 11 H20 M4 16 H14")]
PICTOGRAMS["play.display"] = lambda f: [rect(2, 3, 20, 14, 2), path("M10 7 L15 10 L10 13 Z", True), path("M8 21 H16")]
PICTOGRAMS["play.rectangle"] = lambda f: [rect(2, 5, 20, 14, 3, f)] + (
    [path("M10 9 L15 12 L10 15 Z", True).replace("currentColor", "#ffffff")] if f else [path("M10 9 L15 12 L10 15 Z", True)])
PICTOGRAMS["keyboard.chevron.compact.down"] = PICTOGRAMS["keyboard"]
PICTOGRAMS["plus.magnifyingglass"] = lambda f: PICTOGRAMS["magnifyingglass"](f) + [path("M10 7 V13 M7 10 H13")]
PICTOGRAMS["minus.magnifyingglass"] = lambda f: PICTOGRAMS["magnifyingglass"](f) + [path("M7 10 H13")]
PICTOGRAMS["metronome"] = lambda f: [path("M8 3 H16 L20 21 H4 Z", f)] + (
    whiten if f else list)([path("M12 16 L17 6"), path("M6 16 H18")])
# A tuning fork: two prongs on a stem. A number sign for counting.
PICTOGRAMS["tuningfork"] = lambda f: [path("M8 3 V10 A4 4 0 0 0 16 10 V3", f), path("M12 14 V21")]
PICTOGRAMS["number"] = lambda f: [path("M10 4 L8 20 M16 4 L14 20 M5 9 H20 M4 15 H19")]
# A numbered tile ("2.square": the second ending of a repeat).
PICTOGRAMS["2"] = lambda f: [text(12, 16.5, "2", 14)]
PICTOGRAMS["safari"] = lambda f: [circle(12, 12, 9, f)] + (whiten if f else list)(
    [path("M15.5 8.5 L13.5 13.5 L8.5 15.5 L10.5 10.5 Z")])


# -- composing a name --------------------------------------------------------
def split_name(name):
    parts = name.split(".")
    for n in range(len(parts), 0, -1):
        key = ".".join(parts[:n])
        if key in PICTOGRAMS:
            return key, parts[n:]
    return None, parts


def scaled(elements, scale, dx, dy):
    return [f'<g transform="translate({dx} {dy}) scale({scale})">'] + elements + ["</g>"]


def compose(name):
    base, rest = split_name(name)
    filled = "fill" in rest or "filled" in rest
    rest = [r for r in rest if r not in ("fill", "filled", "alt", "portrait", "horizontal", "vertical", "and", "on")]
    els = PICTOGRAMS[base](filled) if base else [text(12, 16, name[:1].upper(), 12)]
    enclosure = None
    for shape in ("circle", "square"):
        if shape in rest:
            enclosure = shape
            rest.remove(shape)
    if enclosure:
        inner = PICTOGRAMS[base](False) if base else els
        inner = scaled(inner, 0.6, 4.8, 4.8)
        frame = circle(12, 12, 10, filled) if enclosure == "circle" else rect(2, 2, 20, 20, 5, filled)
        els = [frame] + (whiten(inner) if filled else inner)
    slash = "slash" in rest
    if slash:
        rest.remove("slash")
    badge = None
    if "badge" in rest:
        i = rest.index("badge")
        badge = ".".join(rest[i + 1:]) or "plus"
        rest = rest[:i]
    elif rest:
        badge = ".".join(rest)
    if badge:
        bkey, _ = split_name(badge)
        if bkey is None:
            bkey = badge.split(".")[0] if badge.split(".")[0] in PICTOGRAMS else None
        if bkey:
            els = scaled(els, 0.78, 0, 0) + [circle(18, 18, 5.2, True)] + whiten(
                scaled(PICTOGRAMS[bkey](False), 0.36, 13.7, 13.7))
    if slash:
        els += ['<path d="M3 3 L21 21" stroke="currentColor" stroke-width="1.8" stroke-linecap="round"/>']
    return els


def svg(elements):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n  '
            + "\n  ".join(elements) + "\n</svg>\n")


def main():
    with open(os.path.join(OUT, "symbol-names.txt"), encoding="utf-8") as f:
        names = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    names = sorted(set(names) | {FALLBACK})
    table = {}
    unknown = []
    for name in names:
        if split_name(name)[0] is None:
            unknown.append(name)
        file = name + ".svg"
        with open(os.path.join(OUT, file), "w", encoding="utf-8") as f:
            f.write(svg(compose(name)))
        table[name] = file
    with open(os.path.join(OUT, "symbols.json"), "w", encoding="utf-8") as f:
        json.dump({"fallback": FALLBACK + ".svg", "symbols": table}, f, indent=1, sort_keys=True)
        f.write("\n")
    print(len(table), "icons ->", OUT)
    if unknown:
        print("drawn as a letter tile (no pictogram):", " ".join(unknown))


if __name__ == "__main__":
    main()
