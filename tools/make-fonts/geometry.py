"""Outline primitives for the glyph generator.

Everything is built from closed polygons: strokes are offset into outlines
here, so the glyph code only says where lines, arcs and blobs go. FontForge
merges the overlapping pieces afterwards (removeOverlap), so shapes may be
laid over each other freely. Filled shapes run counter-clockwise, holes
clockwise; the union keeps holes because it uses the non-zero winding rule.
"""

import math

CURVE_STEPS = 56


def _ccw(points):
    area = 0.0
    for i, (x0, y0) in enumerate(points):
        x1, y1 = points[(i + 1) % len(points)]
        area += x0 * y1 - x1 * y0
    return points if area > 0 else list(reversed(points))


class Shape:
    """A list of closed contours in font units."""

    def __init__(self):
        self.contours = []  # (points, is_hole)

    # -- filled primitives -------------------------------------------------
    def polygon(self, points, hole=False):
        pts = _ccw([(float(x), float(y)) for x, y in points])
        if hole:
            pts = list(reversed(pts))
        self.contours.append((pts, hole))
        return self

    def rect(self, x0, y0, x1, y1, hole=False):
        return self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], hole)

    def ellipse(self, cx, cy, rx, ry, angle=0.0, hole=False, steps=CURVE_STEPS):
        a = math.radians(angle)
        pts = []
        for i in range(steps):
            t = 2 * math.pi * i / steps
            x, y = rx * math.cos(t), ry * math.sin(t)
            pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
        return self.polygon(pts, hole)

    def dot(self, cx, cy, r):
        return self.ellipse(cx, cy, r, r, steps=28)

    def ring(self, cx, cy, rx, ry, width, angle=0.0, inner_scale_y=None):
        """An outlined ellipse (hollow note heads, letters such as O)."""
        self.ellipse(cx, cy, rx + width / 2, ry + width / 2, angle)
        iy = ry - width / 2 if inner_scale_y is None else (ry - width / 2) * inner_scale_y
        self.ellipse(cx, cy, rx - width / 2, iy, angle, hole=True)
        return self

    # -- strokes -----------------------------------------------------------
    def stroke(self, points, width, cap="round"):
        """A polyline of the given width, mitred at corners, with end caps."""
        pts = [(float(x), float(y)) for x, y in points]
        pts = [p for i, p in enumerate(pts) if i == 0 or p != pts[i - 1]]
        if len(pts) < 2:
            return self.dot(pts[0][0], pts[0][1], width / 2)
        half = width / 2.0
        normals = []
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            dx, dy = x1 - x0, y1 - y0
            d = math.hypot(dx, dy) or 1.0
            normals.append((-dy / d, dx / d))
        left, right = [], []
        for i, (x, y) in enumerate(pts):
            if i == 0:
                nx, ny = normals[0]
                scale = 1.0
            elif i == len(pts) - 1:
                nx, ny = normals[-1]
                scale = 1.0
            else:
                ax, ay = normals[i - 1]
                bx, by = normals[i]
                nx, ny = ax + bx, ay + by
                d = math.hypot(nx, ny)
                if d < 1e-6:
                    nx, ny, scale = ax, ay, 1.0
                else:
                    nx, ny = nx / d, ny / d
                    cos_half = nx * ax + ny * ay
                    scale = min(1.0 / max(cos_half, 1e-6), 2.0)
            left.append((x + nx * half * scale, y + ny * half * scale))
            right.append((x - nx * half * scale, y - ny * half * scale))
        outline = list(left)
        outline += self._cap(pts[-1], normals[-1], half, cap, forward=True)
        outline += list(reversed(right))
        outline += self._cap(pts[0], normals[0], half, cap, forward=False)
        self.contours.append((_ccw(outline), False))
        return self

    @staticmethod
    def _cap(p, n, half, cap, forward):
        if cap != "round":
            return []
        x, y = p
        nx, ny = n if forward else (-n[0], -n[1])
        # Half circle from the left side round to the right side.
        base = math.atan2(ny, nx)
        pts = []
        for i in range(1, 10):
            t = base - math.pi * i / 10
            pts.append((x + half * math.cos(t), y + half * math.sin(t)))
        return pts

    def arc(self, cx, cy, rx, ry, a0, a1, width, cap="round", steps=None):
        self.stroke(arc_points(cx, cy, rx, ry, a0, a1, steps), width, cap)
        return self

    def curve(self, p0, p1, p2, p3, width, cap="round"):
        self.stroke(bezier_points(p0, p1, p2, p3), width, cap)
        return self

    def tapered(self, points, w0, w1):
        """A stroke whose width runs from w0 to w1 (flags, ties, slurs)."""
        n = len(points)
        left, right = [], []
        for i, (x, y) in enumerate(points):
            a = points[max(i - 1, 0)]
            b = points[min(i + 1, n - 1)]
            dx, dy = b[0] - a[0], b[1] - a[1]
            d = math.hypot(dx, dy) or 1.0
            nx, ny = -dy / d, dx / d
            w = (w0 + (w1 - w0) * i / (n - 1)) / 2.0
            left.append((x + nx * w, y + ny * w))
            right.append((x - nx * w, y - ny * w))
        self.contours.append((_ccw(left + list(reversed(right))), False))
        return self

    # -- composition -------------------------------------------------------
    def add(self, other, dx=0.0, dy=0.0, sx=1.0, sy=None):
        sy = sx if sy is None else sy
        for pts, hole in other.contours:
            moved = [(x * sx + dx, y * sy + dy) for x, y in pts]
            if (sx * sy) < 0:
                moved = list(reversed(moved))
            self.contours.append((moved, hole))
        return self

    def draw(self, glyph):
        pen = glyph.glyphPen()
        # Solid pieces first, holes last, so the union sees the holes.
        for pts, hole in sorted(self.contours, key=lambda c: c[1]):
            pen.moveTo((round(pts[0][0]), round(pts[0][1])))
            last = (round(pts[0][0]), round(pts[0][1]))
            for x, y in pts[1:]:
                p = (round(x), round(y))
                if p != last:
                    pen.lineTo(p)
                    last = p
            pen.closePath()
        pen = None


def arc_points(cx, cy, rx, ry, a0, a1, steps=None):
    span = abs(a1 - a0)
    steps = steps or max(6, int(span / 6))
    return [
        (cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
         cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps)))
        for i in range(steps + 1)
    ]


def bezier_points(p0, p1, p2, p3, steps=24):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return pts
