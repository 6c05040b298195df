#!/usr/bin/env python3
"""Draws the game's vector clips into ../clips/<name>.svg.

Run:  python3 make_clips.py            (writes every clip)
      python3 make_clips.py bg rr ns   (writes only the named clips)
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "clips")

# Palette
SKY = "#3BA7F0"
SKY_DEEP = "#2A86D6"
SKY_DARK = "#1F6CB5"
SKY_LIGHT = "#DDF0FD"
YELLOW = "#FFC93C"
YELLOW_DARK = "#E5A822"
YELLOW_LIGHT = "#FFF5D6"
CORAL = "#FF6B6B"
CORAL_DEEP = "#F0525A"
CORAL_DARK = "#C93A44"
MINT = "#3DD6A3"
MINT_DEEP = "#17A274"
MINT_DARK = "#0F8059"
VIOLET = "#8E7CF0"
VIOLET_DEEP = "#7B68E8"
VIOLET_DARK = "#5845C4"
NAVY = "#22325A"
WHITE = "#FFFFFF"
CREAM = "#FFFBF2"
GREY = "#D5DCE6"
GREY_DARK = "#A9B4C4"
MINT_LIGHT = "#D4F6E8"
VIOLET_LIGHT = "#ECE8FD"
CORAL_LIGHT = "#FFE2E0"
SKY_PALE = "#C6E5FB"
STONE = "#7A8BA8"
STONE_DARK = "#5B6A86"
STONE_LIGHT = "#E4E9F1"
SOCIAL = "#2A5DB0"
SOCIAL_DARK = "#1C4287"
WOOD = "#B97E48"
WOOD_LIGHT = "#D89C62"
WOOD_DARK = "#8C5A2E"
ROPE = "#E8C07E"
SKIN = "#FFD8B6"
FONT = 'font-family="Comfortaa" font-weight="bold"'


def f(v):
    """Compact number formatting."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def lighter(c, t=0.18):
    return mix(c, WHITE, t)


class Clip:
    def __init__(self, name, w, h):
        self.name, self.w, self.h = name, w, h
        self.defs = []
        self.body = []
        self._gid = 0

    def add(self, s):
        self.body.append(s)

    def vgrad(self, top, bottom):
        """Vertical linear gradient; returns a fill value."""
        self._gid += 1
        gid = "g%d" % self._gid
        self.defs.append(
            '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (gid, top, bottom))
        return "url(#%s)" % gid

    def field(self, fid, x, y, w, h):
        self.add('<rect id="%s" class="textfield" x="%s" y="%s" width="%s" height="%s" '
                 'fill="none" stroke="none"/>' % (fid, f(x), f(y), f(w), f(h)))

    def svg(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
               'width="%d" height="%d" viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"


# ---------------------------------------------------------------- primitives

def rect(x, y, w, h, r=0, fill=WHITE, stroke=None, sw=None, opacity=None, extra=""):
    s = '<rect x="%s" y="%s" width="%s" height="%s"' % (f(x), f(y), f(w), f(h))
    if r:
        s += ' rx="%s" ry="%s"' % (f(r), f(r))
    s += ' fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw or 1))
    if opacity is not None:
        s += ' opacity="%s"' % f(opacity)
    return s + extra + "/>"


def circle(cx, cy, r, fill=WHITE, stroke=None, sw=None, opacity=None):
    s = '<circle cx="%s" cy="%s" r="%s" fill="%s"' % (f(cx), f(cy), f(r), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw or 1))
    if opacity is not None:
        s += ' opacity="%s"' % f(opacity)
    return s + "/>"


def path(d, fill="none", stroke=None, sw=None, cap="round", join="round", opacity=None):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += (' stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="%s"'
              % (stroke, f(sw or 1), cap, join))
    if opacity is not None:
        s += ' opacity="%s"' % f(opacity)
    return s + "/>"


def line(x1, y1, x2, y2, stroke, sw, opacity=None):
    return path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), stroke=stroke, sw=sw,
                opacity=opacity)


def text(x, y, s, size, fill=NAVY, anchor="middle"):
    return ('<text x="%s" y="%s" %s font-size="%s" fill="%s" text-anchor="%s">%s</text>'
            % (f(x), f(y), FONT, f(size), fill, anchor, s))


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append("%s %s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return "M" + "L".join(pts) + "Z"


def sparkle_path(cx, cy, r):
    """Four-point twinkle with curved sides."""
    k = r * 0.18
    return ("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(cx), f(cy - r),
        f(cx + k), f(cy - k), f(cx + r), f(cy),
        f(cx + k), f(cy + k), f(cx), f(cy + r),
        f(cx - k), f(cy + k), f(cx - r), f(cy),
        f(cx - k), f(cy - k), f(cx), f(cy - r)))


def heart_path(cx, cy, s):
    """Heart of width ~2s centred at (cx, cy)."""
    return ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx), f(cy + s * 0.9),
        f(cx - s * 0.5), f(cy + s * 0.5), f(cx - s), f(cy + s * 0.1), f(cx - s), f(cy - s * 0.3),
        f(cx - s), f(cy - s * 0.9), f(cx - s * 0.15), f(cy - s * 1.0), f(cx), f(cy - s * 0.45),
        f(cx + s * 0.15), f(cy - s * 1.0), f(cx + s), f(cy - s * 0.9), f(cx + s), f(cy - s * 0.3),
        f(cx + s), f(cy + s * 0.1), f(cx + s * 0.5), f(cy + s * 0.5), f(cx), f(cy + s * 0.9)))


# ---------------------------------------------------------------- building blocks

def button(c, x, y, w, h, r, face, lip, lip_h=6, shine=True):
    """Rounded button face over a darker lip (the lip shows lip_h units at the bottom)."""
    c.add(rect(x, y, w, h, r, lip))
    c.add(rect(x, y, w, h - lip_h, r, c.vgrad(lighter(face, 0.14), face)))
    if shine:
        sh = min(7.0, (h - lip_h) * 0.13)
        c.add(rect(x + r * 0.8, y + 3, w - r * 1.6, sh, sh / 2, WHITE, opacity=0.28))


def round_button(c, face, lip):
    c.add(circle(22, 23, 20.5, lip))
    c.add(circle(22, 21, 20.5, c.vgrad(lighter(face, 0.16), face)))
    c.add(path("M10.5 15.5A13.5 13.5 0 0 1 22 7.5", stroke=WHITE, sw=3, opacity=0.35))


def card(c, x, y, w, h, r, face=WHITE, shadow=7):
    c.add(rect(x, y + shadow, w, h, r, NAVY, opacity=0.16))
    c.add(rect(x, y, w, h, r, face))


def header_band(c, x, y, w, hb, r, color):
    """Coloured band across the top of a card with rounded top corners."""
    d = ("M%s %sL%s %sA%s %s 0 0 1 %s %sL%s %sA%s %s 0 0 1 %s %sZ" % (
        f(x), f(y + hb), f(x), f(y + r), f(r), f(r), f(x + r), f(y),
        f(x + w - r), f(y), f(r), f(r), f(x + w), f(y + r)))
    d = d[:-1] + "L%s %sZ" % (f(x + w), f(y + hb))
    c.add(path(d, fill=c.vgrad(lighter(color, 0.12), color)))
    # a soft scalloped lower edge
    c.add(rect(x, y + hb - 5, w, 5, 0, mix(color, NAVY, 0.18), opacity=0.35))


def check_mark(cx, cy, s, color, sw):
    return path("M%s %sL%s %sL%s %s" % (
        f(cx - s), f(cy + s * 0.05), f(cx - s * 0.3), f(cy + s * 0.72), f(cx + s), f(cy - s * 0.62)),
        stroke=color, sw=sw)


def x_mark(cx, cy, s, color, sw):
    return (line(cx - s, cy - s, cx + s, cy + s, color, sw) +
            line(cx + s, cy - s, cx - s, cy + s, color, sw))


def person_plus(c, x, y, s, body=WHITE, badge=YELLOW, plus=NAVY):
    """Person silhouette with a plus badge; (x, y) top-left, s ~ size."""
    c.add(circle(x + s * 0.42, y + s * 0.3, s * 0.21, body))
    c.add(path("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(x + s * 0.05), f(y + s * 0.95),
        f(x + s * 0.05), f(y + s * 0.6), f(x + s * 0.25), f(y + s * 0.55), f(x + s * 0.42), f(y + s * 0.55),
        f(x + s * 0.6), f(y + s * 0.55), f(x + s * 0.8), f(y + s * 0.6), f(x + s * 0.8), f(y + s * 0.95)),
        fill=body))
    bx, by, br = x + s * 0.8, y + s * 0.72, s * 0.22
    c.add(circle(bx, by, br + s * 0.04, SKY_DARK))
    c.add(circle(bx, by, br, badge))
    k = br * 0.52
    c.add(line(bx - k, by, bx + k, by, plus, s * 0.075))
    c.add(line(bx, by - k, bx, by + k, plus, s * 0.075))


def light_button(c, x, y, w, h, r, face, edge, lip_h=8):
    """Pale button face with a thin outline in the lip colour (for black text)."""
    button(c, x, y, w, h, r, face, edge, lip_h)
    c.add(rect(x + 1, y + 1, w - 2, h - lip_h - 2, r - 1, "none", stroke=edge, sw=2,
               opacity=0.75))


def cap_band(c, x, y, w, hb, r, color):
    """Thin coloured band across the top of a card, following its rounded corners (hb < r)."""
    dx = r - math.sqrt(r * r - (r - hb) ** 2)
    d = "M%s %sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sZ" % (
        f(x + dx), f(y + hb), f(r), f(r), f(x + r), f(y),
        f(x + w - r), f(r), f(r), f(x + w - dx), f(y + hb))
    c.add(path(d, fill=c.vgrad(lighter(color, 0.12), color)))


def gear(c, cx, cy, r, color, hole):
    """Small cog: eight rounded teeth around a disc with a hole."""
    tw = r * 0.42
    for i in range(8):
        c.add('<g transform="translate(%s %s) rotate(%s)">%s</g>' % (
            f(cx), f(cy), f(i * 45), rect(-tw / 2, -r, tw, r * 0.6, tw * 0.3, color)))
    c.add(circle(cx, cy, r * 0.74, color))
    c.add(circle(cx, cy, r * 0.3, hole))


def bar_chart(c, x, y, s, color):
    """Three rising rounded bars on a base line; (x, y) top-left, s ~ size."""
    bw = s * 0.22
    for i, hgt in enumerate((0.4, 0.65, 0.95)):
        c.add(rect(x + s * 0.06 + i * s * 0.31, y + s * (0.95 - hgt), bw, s * hgt, bw * 0.4, color))
    c.add(rect(x, y + s * 0.95, s, s * 0.1, s * 0.05, color))


def envelope(c, x, y, w, h, color, face):
    c.add(rect(x, y, w, h, h * 0.18, color))
    c.add(path("M%s %sL%s %sL%s %s" % (f(x + w * 0.16), f(y + h * 0.26), f(x + w / 2),
                                       f(y + h * 0.58), f(x + w * 0.84), f(y + h * 0.26)),
               stroke=face, sw=h * 0.14))


def hourglass(c, cx, cy, s, color, sand):
    """Hourglass of height ~2s."""
    w = s * 0.62
    c.add(rect(cx - w - s * 0.12, cy - s, 2 * w + s * 0.24, s * 0.2, s * 0.1, color))
    c.add(rect(cx - w - s * 0.12, cy + s * 0.8, 2 * w + s * 0.24, s * 0.2, s * 0.1, color))
    c.add(path("M%s %sL%s %sL%s %sL%s %sL%s %sL%s %sZ" % (
        f(cx - w), f(cy - s * 0.8), f(cx + w), f(cy - s * 0.8), f(cx + s * 0.12), f(cy),
        f(cx + w), f(cy + s * 0.8), f(cx - w), f(cy + s * 0.8), f(cx - s * 0.12), f(cy)),
        fill="none", stroke=color, sw=s * 0.16))
    c.add(path("M%s %sL%s %sL%s %sZ" % (f(cx - w * 0.6), f(cy + s * 0.7), f(cx + w * 0.6),
                                        f(cy + s * 0.7), f(cx), f(cy + s * 0.3)), fill=sand))


def play_arrow(cx, cy, s, color):
    """Rounded play triangle of height ~2s, centred on its bounding box."""
    return path("M%s %sL%s %sL%s %sZ" % (f(cx - s * 0.7), f(cy - s), f(cx + s * 0.9), f(cy),
                                         f(cx - s * 0.7), f(cy + s)),
                fill=color, stroke=color, sw=s * 0.45)


def arc_arrow(c, x0, y0, xc, yc, x1, y1, color, sw, opacity=None):
    """Quadratic curve ending in an arrowhead at (x1, y1)."""
    c.add(path("M%s %sQ%s %s %s %s" % (f(x0), f(y0), f(xc), f(yc), f(x1), f(y1)),
               stroke=color, sw=sw, opacity=opacity))
    tx, ty = x1 - xc, y1 - yc
    n = math.hypot(tx, ty)
    tx, ty = tx / n, ty / n
    nx, ny = -ty, tx
    k = sw * 1.5
    c.add(path("M%s %sL%s %sL%s %sZ" % (
        f(x1 + tx * k * 1.1), f(y1 + ty * k * 1.1),
        f(x1 + nx * k - tx * k * 0.4), f(y1 + ny * k - ty * k * 0.4),
        f(x1 - nx * k - tx * k * 0.4), f(y1 - ny * k - ty * k * 0.4)),
        fill=color, stroke=color, sw=sw * 0.5, opacity=opacity))


def flag(c, x, y, s, color):
    """Waving flag on a pole; (x, y) top of the pole, s ~ height."""
    c.add(line(x, y, x, y + s, color, s * 0.1))
    c.add(path("M%s %sC%s %s %s %s %s %sV%sC%s %s %s %s %s %sZ" % (
        f(x), f(y + s * 0.04),
        f(x + s * 0.22), f(y - s * 0.06), f(x + s * 0.42), f(y + s * 0.14), f(x + s * 0.7), f(y + s * 0.04),
        f(y + s * 0.5),
        f(x + s * 0.42), f(y + s * 0.6), f(x + s * 0.22), f(y + s * 0.4), f(x), f(y + s * 0.5)),
        fill=color, stroke=color, sw=s * 0.06))


def magnifier(c, cx, cy, r, color, sw):
    c.add(circle(cx, cy, r, "none", stroke=color, sw=sw))
    k = r + sw * 0.3
    c.add(line(cx + k * 0.72, cy + k * 0.72, cx + r * 1.75, cy + r * 1.75, color, sw * 1.25))


def people(c, x, y, s, color):
    """Two friendly heads and shoulders; (x, y) top-left, s ~ size."""
    c.add(circle(x + s * 0.68, y + s * 0.3, s * 0.17, color, opacity=0.7))
    c.add(path("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(x + s * 0.42), f(y + s * 0.85), f(x + s * 0.42), f(y + s * 0.58), f(x + s * 0.56),
        f(y + s * 0.52), f(x + s * 0.68), f(y + s * 0.52), f(x + s * 0.8), f(y + s * 0.52),
        f(x + s * 0.96), f(y + s * 0.58), f(x + s * 0.96), f(y + s * 0.85)), fill=color, opacity=0.7))
    c.add(circle(x + s * 0.34, y + s * 0.34, s * 0.2, color))
    c.add(path("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(x), f(y + s * 0.98), f(x), f(y + s * 0.66), f(x + s * 0.17), f(y + s * 0.6),
        f(x + s * 0.34), f(y + s * 0.6), f(x + s * 0.51), f(y + s * 0.6), f(x + s * 0.68),
        f(y + s * 0.66), f(x + s * 0.68), f(y + s * 0.98)), fill=color))


def confetti(c, pieces):
    """pieces: (x, y, kind, colour, rotation) with kind in 'r' (strip), 'o' (dot), 's' (twinkle)."""
    for x, y, kind, col, rot in pieces:
        if kind == "r":
            c.add('<g transform="translate(%s %s) rotate(%s)">%s</g>' % (
                f(x), f(y), f(rot), rect(-5, -2, 10, 4, 2, col)))
        elif kind == "o":
            c.add(circle(x, y, 3, col))
        else:
            c.add(path(sparkle_path(x, y, 6), fill=col))


# ---------------------------------------------------------------- clips

CLIPS = {}


def clip(name, w, h):
    def deco(fn):
        CLIPS[name] = (w, h, fn)
        return fn
    return deco


@clip("bg", 101, 101)
def _bg(c):
    c.add(rect(0, 0, 101, 101, 0, SKY_LIGHT))
    P = 100.0
    items = []  # (x, y, radius, svg-maker)
    soft = "#C7E5FA"
    dots = [(8, 12, 2.2), (46, 6, 1.6), (88, 28, 2.0), (28, 48, 1.4), (66, 58, 2.2),
            (10, 72, 1.6), (52, 88, 1.8), (94, 82, 1.4), (76, 8, 1.2), (36, 96, 1.2),
            (0, 40, 1.8), (72, 100, 1.6)]
    for x, y, r in dots:
        items.append((x, y, r, lambda x, y, r=r: circle(x, y, r, soft)))
    sparkles = [(24, 20, 4.2), (74, 38, 3.4), (40, 70, 3.8), (90, 62, 3.0), (100, 4, 3.2)]
    for x, y, r in sparkles:
        items.append((x, y, r, lambda x, y, r=r: path(sparkle_path(x, y, r), fill=WHITE,
                                                      opacity=0.85)))
    letters = [(60, 22, "Q", -12), (14, 40, "A", 10), (84, 92, "Ñ", -8), (24, 86, "B", 14),
               (58, 76, "?", 12), (92, 48, "O", -6)]
    for x, y, ch, rot in letters:
        items.append((x, y, 8, lambda x, y, ch=ch, rot=rot: (
            '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (
                f(x), f(y), f(rot), text(0, 4.2, ch, 12, "#BDDDF5")))))
    for x, y, rad, mk in items:
        for dx in (-P, 0, P):
            for dy in (-P, 0, P):
                X, Y = x + dx, y + dy
                if X + rad < 0 or X - rad > 101 or Y + rad < 0 or Y - rad > 101:
                    continue
                c.add(mk(X, Y))


@clip("exitBtn", 44, 44)
def _exit(c):
    round_button(c, CORAL, CORAL_DARK)
    c.add(x_mark(22, 21, 7, WHITE, 5))


@clip("backToMenuMC", 44, 44)
def _back(c):
    round_button(c, SKY, SKY_DARK)
    c.add(path("M31 21H14M21 13.5L13.5 21L21 28.5", stroke=WHITE, sw=4.6))


@clip("aktualisierenBtn", 44, 44)
def _refresh(c):
    round_button(c, MINT, MINT_DARK)
    cx, cy, r = 22, 21, 9.5
    for start in (200, 20):
        a0, a1 = math.radians(start), math.radians(start + 125)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        c.add(path("M%s %sA%s %s 0 0 1 %s %s" % (f(x0), f(y0), f(r), f(r), f(x1), f(y1)),
                   stroke=WHITE, sw=4))
        # arrowhead pointing along the clockwise tangent at the arc end
        tx, ty = -math.sin(a1), math.cos(a1)
        nx, ny = math.cos(a1), math.sin(a1)
        tip = (x1 + tx * 5.2, y1 + ty * 5.2)
        b1 = (x1 + nx * 4.6 - tx * 0.6, y1 + ny * 4.6 - ty * 0.6)
        b2 = (x1 - nx * 4.6 - tx * 0.6, y1 - ny * 4.6 - ty * 0.6)
        c.add(path("M%s %sL%s %sL%s %sZ" % (f(tip[0]), f(tip[1]), f(b1[0]), f(b1[1]),
                                             f(b2[0]), f(b2[1])),
                   fill=WHITE, stroke=WHITE, sw=1.6))


@clip("infoMC", 44, 44)
def _info(c):
    round_button(c, VIOLET, VIOLET_DARK)
    c.add(circle(22, 12.5, 3, WHITE))
    c.add(rect(19.4, 17.5, 5.2, 14, 2.6, WHITE))


@clip("niemandGef", 380, 90)
def _niemand(c):
    c.add(rect(2, 6, 376, 84, 22, YELLOW_DARK, opacity=0.55))
    c.add(rect(2, 0, 376, 84, 22, YELLOW_LIGHT, stroke=YELLOW, sw=3))
    c.add(rect(3.5, 1.5, 373, 84 - 3, 20.5, "none", stroke=WHITE, sw=1.5, opacity=0.8))
    c.add(path(sparkle_path(14, 14, 6), fill=YELLOW))
    c.add(path(sparkle_path(366, 70, 5), fill=YELLOW))
    c.add(circle(360, 12, 2.4, SKY))
    c.add(circle(20, 74, 2.2, CORAL))
    c.field("niemandGefTxt", 20, 18, 340, 56)


@clip("playWith", 70, 62)
def _playwith(c):
    button(c, 0, 0, 70, 62, 16, MINT_DEEP, MINT_DARK)
    c.add(circle(35, 21, 14, WHITE, opacity=0.22))
    c.add(path("M30 12.5L43.5 21L30 29.5Z", fill=WHITE, stroke=WHITE, sw=3.5))
    c.add(text(35, 49, "Jugar", 13, WHITE))


@clip("fbfr", 300, 62)
def _fbfr(c):
    r = 14
    c.add(rect(0, 4, 300, 58, r, NAVY, opacity=0.14))
    c.add(rect(0, 0, 300, 59, r, "#2F7FD0"))
    # light upper face with rounded top corners
    c.add(path("M0 33V%sA%s %s 0 0 1 %s 0H%sA%s %s 0 0 1 300 %sV33Z" % (
        f(r), f(r), f(r), f(r), f(300 - r), f(r), f(r), f(r)), fill=c.vgrad(WHITE, "#EEF6FE")))
    c.add(rect(0, 32, 300, 2, 0, SKY, opacity=0.6))
    c.field("fbnametxt", 12, 4, 276, 30)
    c.field("fbunametxt", 12, 34, 276, 24)


@clip("normalFriend", 300, 62)
def _normal(c):
    c.add(rect(0, 4, 300, 58, 14, SKY, opacity=0.45))
    c.add(rect(1, 1, 298, 56, 13, c.vgrad(WHITE, "#EEF6FE"), stroke="#9FD1F7", sw=2))
    c.add(rect(4, 10, 4, 38, 2, SKY, opacity=0.55))
    c.field("nfriendTxt", 12, 10, 276, 42)


@clip("searchIp", 370, 82)
def _search(c):
    c.add(rect(2, 7, 366, 73, 20, SKY, opacity=0.35))
    c.add(rect(2, 3, 366, 74, 20, WHITE, stroke=NAVY, sw=2))
    c.add(rect(8, 8, 352, 5, 2.5, SKY_LIGHT))
    # magnifier
    c.add(circle(352.5, 37, 7, "none", stroke=SKY, sw=3.2))
    c.add(line(357.6, 42.2, 362.5, 47.2, SKY, 3.6))


def message_card(c, band, band_dark, icon):
    card(c, 4, 4, 512, 286, 26)
    header_band(c, 4, 4, 512, 64, 26, band)
    c.add(rect(4, 4, 512, 286, 26, "none", stroke=band_dark, sw=2, opacity=0.35))
    # confetti in the band corners
    c.add(circle(40, 26, 4, WHITE, opacity=0.35))
    c.add(circle(60, 44, 2.6, WHITE, opacity=0.35))
    c.add(circle(480, 26, 4, WHITE, opacity=0.35))
    c.add(circle(460, 44, 2.6, WHITE, opacity=0.35))
    icon()


@clip("errorMsg", 520, 300)
def _error(c):
    def icon():
        c.add(path("M260 13L285 57H235Z", fill=YELLOW, stroke=NAVY, sw=4.5))
        c.add(rect(257.2, 27, 5.6, 17, 2.8, NAVY))
        c.add(circle(260, 50, 3.1, NAVY))
    message_card(c, CORAL, CORAL_DARK, icon)
    c.field("errorMsgTxt", 40, 80, 440, 190)


@clip("successMsg", 520, 300)
def _success(c):
    def icon():
        c.add(circle(260, 36, 24, MINT_DARK, opacity=0.35))
        c.add(circle(260, 34, 23, WHITE))
        c.add(check_mark(260, 34, 11, MINT_DEEP, 6))
    message_card(c, MINT, MINT_DARK, icon)
    c.field("successMsgTxt", 40, 80, 440, 190)


@clip("LoadingReq", 400, 240)
def _loading(c):
    card(c, 4, 4, 392, 226, 28)
    c.add(rect(4, 4, 392, 226, 28, "none", stroke=SKY, sw=2.5, opacity=0.5))
    cx, cy, R = 200, 88, 42
    colors = [SKY, VIOLET, CORAL, YELLOW, MINT, SKY, VIOLET, CORAL]
    for i in range(8):
        a = math.radians(-90 + i * 45)
        t = i / 7.0
        c.add(circle(cx + R * math.cos(a), cy + R * math.sin(a), 5 + 5.5 * t, colors[i],
                     opacity=0.35 + 0.65 * t))
    c.add(circle(cx - 7, cy - 3, 3, NAVY))
    c.add(circle(cx + 7, cy - 3, 3, NAVY))
    c.add(path("M%s %sQ%s %s %s %s" % (f(cx - 7), f(cy + 6), f(cx), f(cy + 12), f(cx + 7),
                                       f(cy + 6)), stroke=NAVY, sw=2.6))
    c.add(circle(cx - 12, cy + 5, 3, CORAL, opacity=0.45))
    c.add(circle(cx + 12, cy + 5, 3, CORAL, opacity=0.45))
    c.add(text(200, 190, "Cargando...", 36, NAVY))


@clip("SendenError", 560, 320)
def _senden(c):
    card(c, 4, 4, 552, 306, 30)
    header_band(c, 4, 4, 552, 20, 30, CORAL)
    cx, cy = 280, 102
    c.add('<g transform="translate(%s %s) scale(1.3) translate(%s %s)">' % (
        f(cx), f(cy), f(-cx), f(-cy)))
    cloud = SKY
    for p in (circle(cx - 38, cy + 8, 26, cloud), circle(cx - 4, cy - 14, 36, cloud),
              circle(cx + 36, cy + 4, 28, cloud), rect(cx - 64, cy + 6, 128, 30, 15, cloud)):
        c.add(p)
    # highlight and face
    c.add(path("M%s %sA30 30 0 0 1 %s %s" % (f(cx - 30), f(cy - 22), f(cx - 4), f(cy - 42)),
               stroke=WHITE, sw=5, opacity=0.45))
    c.add(x_mark(cx - 20, cy + 4, 4.5, NAVY, 3.4))
    c.add(x_mark(cx + 20, cy + 4, 4.5, NAVY, 3.4))
    c.add(path("M%s %sQ%s %s %s %s" % (f(cx - 8), f(cy + 24), f(cx), f(cy + 17), f(cx + 8),
                                       f(cy + 24)), stroke=NAVY, sw=3.2))
    # the slash
    c.add(line(cx - 60, cy - 48, cx + 60, cy + 52, WHITE, 15))
    c.add(line(cx - 60, cy - 48, cx + 60, cy + 52, CORAL, 8))
    c.add("</g>")
    c.add(text(280, 226, "Error de conexión", 40, NAVY))
    c.add(text(280, 272, "Inténtalo de nuevo", 25, "#5A6A8C"))


def input_row(c, label_field, tint, edge):
    c.add(rect(0, 5, 500, 77, 22, edge, opacity=0.45))
    c.add(rect(1, 1, 498, 76, 21, c.vgrad(lighter(tint, 0.3), tint), stroke=edge, sw=2))
    # the white input box
    c.add(rect(250, 18, 232, 50, 13, edge, opacity=0.35))
    c.add(rect(250, 16, 232, 50, 13, WHITE, stroke=NAVY, sw=2))
    c.add(rect(256, 20, 220, 3.5, 1.75, SKY_LIGHT))
    c.field(label_field, 14, 16, 230, 50)


@clip("nameInput", 500, 82)
def _name(c):
    input_row(c, "nameTxt", "#E3F2FD", "#9FD1F7")


@clip("passwortInput", 500, 82)
def _pw(c):
    input_row(c, "pwTxt", "#ECE8FD", "#BDB2F7")


@clip("saveUser", 300, 80)
def _save(c):
    button(c, 0, 0, 300, 80, 24, MINT, MINT_DEEP, lip_h=8)
    c.add(circle(10, 36, 3.2, WHITE, opacity=0.5))
    c.add(circle(290, 36, 3.2, WHITE, opacity=0.5))
    c.field("saveTxt", 20, 18, 260, 44)


@clip("nameVergeben", 500, 130)
def _nvergeben(c):
    card(c, 3, 3, 494, 118, 28, CREAM)
    c.add(rect(3, 3, 494, 118, 28, "none", stroke=YELLOW, sw=3))
    c.add(rect(14, 10, 472, 6, 3, YELLOW, opacity=0.45))
    c.add(circle(16, 62, 4, CORAL, opacity=0.7))
    c.add(circle(484, 62, 4, SKY, opacity=0.7))
    c.add(path(sparkle_path(470, 106, 6), fill=YELLOW))
    c.add(path(sparkle_path(30, 108, 4.5), fill=VIOLET, opacity=0.7))
    c.field("nVergebenTxt", 30, 30, 440, 80)


@clip("playerOverview", 170, 70)
def _player(c):
    light_button(c, 0, 0, 170, 70, 20, SKY_PALE, SKY, lip_h=6)
    c.field("pla1Txt", 10, 10, 150, 50)


@clip("punkteStand", 100, 70)
def _points(c):
    button(c, 0, 0, 100, 70, 20, YELLOW, YELLOW_DARK)
    c.add(path(sparkle_path(5.5, 32, 3.8), fill=WHITE, opacity=0.8))
    c.add(path(sparkle_path(94.5, 32, 3.8), fill=WHITE, opacity=0.8))
    c.field("punkteStandTxt", 10, 10, 80, 50)


@clip("roundNumer", 560, 60)
def _round(c):
    c.add(rect(0, 4, 560, 56, 18, "#121D3A"))
    c.add(rect(0, 0, 560, 55, 18, c.vgrad("#2E4275", NAVY)))
    c.add(rect(14, 3, 532, 3, 1.5, WHITE, opacity=0.12))
    c.add(path(star_path(10, 27, 6, 2.8), fill=YELLOW, stroke=YELLOW, sw=1))
    c.add(path(star_path(550, 27, 6, 2.8), fill=YELLOW, stroke=YELLOW, sw=1))
    c.field("roundTxt", 20, 8, 520, 44)


@clip("waitGameBtn", 300, 100)
def _wait(c):
    light_button(c, 0, 0, 300, 100, 30, STONE_LIGHT, GREY_DARK, lip_h=9)
    for y in (35, 45, 55):
        c.add(circle(10, y, 2.4, STONE, opacity=0.55))
        c.add(circle(290, y, 2.4, STONE, opacity=0.55))
    c.field("losTxt", 20, 20, 260, 60)


def result_icon(c, face, lip):
    c.add(circle(30, 32, 27, lip))
    c.add(circle(30, 29, 27, c.vgrad(lighter(face, 0.16), face)))
    c.add(path("M13 22A19 19 0 0 1 27 10.5", stroke=WHITE, sw=3.5, opacity=0.35))


@clip("rr", 60, 60)
def _rr(c):
    result_icon(c, MINT, MINT_DARK)
    c.add(check_mark(30, 29.5, 12, WHITE, 6))


@clip("ns", 60, 60)
def _ns(c):
    result_icon(c, CORAL, CORAL_DARK)
    c.add(x_mark(30, 29, 9.5, WHITE, 6))


@clip("nna", 60, 60)
def _nna(c):
    result_icon(c, "#E6EBF2", GREY_DARK)
    c.add(path("M23.5 22.5Q23.5 15.5 30.5 15.5Q37 15.5 37 21.5Q37 25.5 32.5 27.5Q30 28.8 30 32.5",
               stroke="#8593A8", sw=4.6))
    c.add(circle(30, 40.5, 3, "#8593A8"))


@clip("addFreundBtn", 240, 80)
def _addfriend(c):
    light_button(c, 0, 0, 240, 80, 24, SKY_PALE, SKY, lip_h=7)
    person_plus(c, 7, 13, 46, body=SKY_DEEP)
    c.field("addFriendTxt", 60, 20, 170, 40)


@clip("infoCron", 600, 700)
def _infocron(c):
    card(c, 6, 20, 588, 666, 34, WHITE, shadow=10)
    c.add(rect(6, 20, 588, 666, 34, "none", stroke="#BDB2F7", sw=3))
    header_band(c, 6, 20, 588, 70, 34, VIOLET)
    # badge
    c.add(circle(300, 48, 40, VIOLET_DARK))
    c.add(circle(300, 44, 40, WHITE))
    c.add(circle(300, 44, 33, c.vgrad(lighter(VIOLET, 0.12), VIOLET_DEEP)))
    c.add(circle(300, 28, 6, WHITE))
    c.add(rect(294.5, 39, 11, 27, 5.5, WHITE))
    for x, y, col in ((60, 55, YELLOW), (100, 42, WHITE), (540, 55, YELLOW), (500, 42, WHITE)):
        c.add(path(sparkle_path(x, y, 9 if col == YELLOW else 6), fill=col, opacity=0.9))
    # dotted bottom edge decoration
    for i, col in enumerate((SKY, YELLOW, CORAL, MINT, VIOLET)):
        c.add(circle(260 + i * 20, 676, 4, col))
    c.field("infoTxt", 40, 110, 520, 560)


# ---------------------------------------------------------------- main menu

@clip("benutzerName", 380, 70)
def _username(c):
    button(c, 0, 0, 380, 70, 20, VIOLET_DEEP, VIOLET_DARK)
    c.add(rect(4, 16, 4, 32, 2, WHITE, opacity=0.35))
    c.add(rect(372, 16, 4, 32, 2, WHITE, opacity=0.35))
    c.field("benutzerTxt", 16, 10, 348, 50)


@clip("spielStarten", 440, 80)
def _start(c):
    button(c, 0, 0, 440, 80, 24, YELLOW, YELLOW_DARK, lip_h=8)
    c.add(play_arrow(16, 36, 6.5, NAVY))
    c.add(path(sparkle_path(421, 28, 6), fill=WHITE, opacity=0.9))
    c.add(path(sparkle_path(428, 46, 3.6), fill=WHITE, opacity=0.75))
    c.field("startTxt", 30, 14, 380, 52)


def menu_button(c, name, face, edge, icon):
    light_button(c, 0, 0, 440, 80, 24, face, edge)
    icon()
    c.add(circle(424, 36, 3.2, edge, opacity=0.6))
    c.field(name, 30, 14, 380, 52)


@clip("settingsBtn", 440, 80)
def _settings(c):
    menu_button(c, "settingsTxt", CREAM, GREY_DARK,
                lambda: gear(c, 16, 36, 10.5, "#8593A8", CREAM))


@clip("statistikBtn", 440, 80)
def _stats(c):
    menu_button(c, "statsTxt", MINT_LIGHT, MINT,
                lambda: bar_chart(c, 6, 25, 20, MINT_DEEP))


@clip("anfragenVerwalten", 440, 80)
def _requests(c):
    menu_button(c, "anfragenTxt", VIOLET_LIGHT, VIOLET,
                lambda: envelope(c, 5, 27, 22, 17, VIOLET_DEEP, VIOLET_LIGHT))


@clip("finishedGamesBtn", 440, 80)
def _finished(c):
    def icon():
        c.add(circle(16, 36, 10.5, SKY_DEEP))
        c.add(check_mark(16, 36.5, 5, WHITE, 3))
    menu_button(c, "fgamesTxt", SKY_PALE, SKY, icon)


@clip("newsCounter", 120, 120)
def _news(c):
    c.add(circle(60, 64, 55, CORAL_DARK))
    c.add(circle(60, 60, 55, WHITE))
    c.add(circle(60, 60, 46, c.vgrad(lighter(CORAL, 0.14), CORAL_DEEP)))
    c.add(path("M28 46A36 36 0 0 1 52 25", stroke=WHITE, sw=5, opacity=0.3))
    c.field("newsTxt", 24, 24, 72, 72)


@clip("duDran", 460, 80)
def _your_turn(c):
    light_button(c, 0, 0, 460, 80, 24, MINT_LIGHT, MINT)
    c.add(rect(5, 16, 6, 40, 3, YELLOW))
    c.add(circle(450, 36, 7.5, MINT_DEEP))
    c.add(play_arrow(451, 36, 3.2, WHITE))
    c.field("dudranTxt", 20, 14, 420, 52)


@clip("gDran", 460, 80)
def _their_turn(c):
    light_button(c, 0, 0, 460, 80, 24, STONE_LIGHT, GREY_DARK)
    c.add(rect(5, 16, 6, 40, 3, GREY_DARK, opacity=0.6))
    hourglass(c, 450, 36, 8.5, STONE, YELLOW)
    c.field("gdranTxt", 20, 14, 420, 52)


# ---------------------------------------------------------------- match board

@clip("playGameBtn", 300, 100)
def _play(c):
    light_button(c, 0, 0, 300, 100, 30, mix(MINT_LIGHT, MINT, 0.12), MINT_DEEP, lip_h=9)
    c.add(play_arrow(11, 45, 5, MINT_DEEP))
    c.add(play_arrow(289, 45, 5, MINT_DEEP))
    c.add(path(sparkle_path(12, 25, 4.5), fill=YELLOW))
    c.add(path(sparkle_path(288, 65, 4), fill=YELLOW))
    c.field("losTxt", 20, 20, 260, 60)


@clip("neustartGameBtn", 300, 100)
def _restart(c):
    light_button(c, 0, 0, 300, 100, 30, VIOLET_LIGHT, VIOLET, lip_h=9)
    # two arcs hugging the ends: together they turn clockwise around the label
    arc_arrow(c, 15, 70, 2, 45, 13, 22, VIOLET_DEEP, 3.2, opacity=0.85)
    arc_arrow(c, 285, 20, 298, 45, 287, 68, VIOLET_DEEP, 3.2, opacity=0.85)
    c.field("losTxt", 20, 20, 260, 60)


@clip("aufgebenBtn", 240, 80)
def _give_up(c):
    light_button(c, 0, 0, 240, 80, 24, CORAL_LIGHT, CORAL, lip_h=7)
    c.add(circle(31, 36, 21, CORAL, opacity=0.14))
    flag(c, 22, 20, 32, CORAL_DEEP)
    c.field("aufgebenTxt", 60, 20, 170, 40)


# ---------------------------------------------------------------- round screen

@clip("buchstabeSpiel", 100, 80)
def _key(c):
    lip = mix(NAVY, GREY, 0.45)
    c.add(rect(0, 0, 100, 80, 16, lip))
    c.add(rect(0, 0, 100, 73, 16, c.vgrad(WHITE, CREAM), stroke=lip, sw=2))
    c.add(rect(12, 4, 76, 4, 2, SKY_LIGHT))
    c.field("buchTxt", 10, 8, 80, 64)


# The word's tiles: slim enough that twenty of them, with their gaps, fit the screen width at
# the round screen's smallest tile size (W / 1130).
TILE_W, TILE_H = 50, 60


def letter_tile(c, face_top, face_bottom):
    c.add(rect(1, 4, TILE_W - 2, TILE_H - 5, 10, NAVY, opacity=0.22))
    c.add(rect(1.25, 1, TILE_W - 2.5, TILE_H - 6, 9.5, c.vgrad(face_top, face_bottom), stroke=NAVY, sw=2.2))


@clip("emptyWord", TILE_W, TILE_H)
def _blank(c):
    letter_tile(c, WHITE, "#EEF6FE")
    c.add(rect(9, 43, TILE_W - 18, 5, 2.5, NAVY))


@clip("wortbSpiel", TILE_W, TILE_H)
def _letter(c):
    letter_tile(c, lighter(YELLOW, 0.3), YELLOW)
    c.add(rect(7, 4, TILE_W - 14, 2.5, 1.25, WHITE, opacity=0.45))
    c.field("buchTxt", 5, 7, TILE_W - 10, TILE_H - 14)


# the gallows pieces, in the order they appear
GALLOWS = ["gal01", "gal02", "gal1", "gal2", "gal3", "gal4", "gal5", "gal6"]
INK = NAVY


def limb(c, x0, y0, x1, y1, color, w):
    c.add(line(x0, y0, x1, y1, INK, w + 7))
    c.add(line(x0, y0, x1, y1, color, w))


def gallows(c, stage):
    has = lambda part: stage >= GALLOWS.index(part) + 1
    rx = 192  # where the rope hangs
    if has("gal1"):
        # diagonal brace (its ends tuck under the post and the beam)
        c.add(line(77, 118, 136, 40, INK, 19))
        c.add(line(77, 118, 136, 40, WOOD, 12))
        c.add(line(84, 104, 124, 51, WOOD_LIGHT, 3, opacity=0.7))
    if has("gal02"):
        c.add(rect(66, 34, 22, 236, 5, WOOD, stroke=INK, sw=4))
        c.add(rect(70.5, 40, 4, 220, 2, WOOD_LIGHT))
        c.add(line(81, 70, 81, 92, WOOD_DARK, 2.4, opacity=0.6))
        c.add(line(81, 150, 81, 178, WOOD_DARK, 2.4, opacity=0.6))
    if has("gal1"):
        c.add(rect(54, 28, 172, 22, 5, WOOD, stroke=INK, sw=4))
        c.add(rect(60, 32.5, 158, 4, 2, WOOD_LIGHT))
        c.add(line(112, 43, 140, 43, WOOD_DARK, 2.4, opacity=0.6))
        for x, y in ((77, 39), (77, 112), (128, 46)):
            c.add(circle(x, y, 2.6, INK))
    if has("gal2"):
        c.add(line(rx, 48, rx, 104, INK, 9))
        c.add(line(rx, 48, rx, 104, ROPE, 4.5))
        for y in (62, 72, 82, 92):
            c.add(line(rx - 2, y + 2, rx + 2, y - 2, WOOD_DARK, 1.5, opacity=0.7))
        # the rope wrapped round the beam
        c.add(rect(rx - 8, 24, 16, 30, 5, ROPE, stroke=INK, sw=3))
        c.add(line(rx - 6, 33, rx + 6, 30, WOOD_DARK, 1.8, opacity=0.7))
        c.add(line(rx - 6, 43, rx + 6, 40, WOOD_DARK, 1.8, opacity=0.7))
    if has("gal6"):
        limb(c, rx - 7, 194, rx - 18, 236, VIOLET_DEEP, 8)
        limb(c, rx + 7, 194, rx + 18, 236, VIOLET_DEEP, 8)
        for sx in (-1, 1):
            c.add('<ellipse cx="%s" cy="%s" rx="11" ry="6.5" fill="%s" stroke="%s" '
                  'stroke-width="3"/>' % (f(rx + sx * 22), f(240), INK, INK))
            c.add('<ellipse cx="%s" cy="%s" rx="4" ry="1.8" fill="%s" opacity="0.35"/>'
                  % (f(rx + sx * 24), f(237.5), WHITE))
    if has("gal5"):
        limb(c, rx - 10, 162, rx - 36, 194, SKY_DEEP, 8)
        limb(c, rx + 10, 162, rx + 36, 194, SKY_DEEP, 8)
        for sx in (-1, 1):
            c.add(circle(rx + sx * 38, 197, 6.5, SKIN, stroke=INK, sw=3))
    if has("gal4"):
        c.add(rect(rx - 18, 148, 36, 54, 14, SKY_DEEP, stroke=INK, sw=4))
        c.add(rect(rx - 13, 156, 5, 36, 2.5, WHITE, opacity=0.3))
        c.add(rect(rx - 16.5, 186, 33, 6, 0, VIOLET_DEEP))
        c.add(line(rx - 16, 186, rx + 16, 186, INK, 2.2))
    if has("gal3"):
        hy = 128
        c.add(circle(rx, hy, 27, SKIN, stroke=INK, sw=4))
        # a little tuft of hair round the rope
        c.add(path("M%s %sQ%s %s %s %sQ%s %s %s %s" % (
            f(rx - 14), f(hy - 21), f(rx - 10), f(hy - 31), f(rx - 2), f(hy - 26),
            f(rx + 6), f(hy - 33), f(rx + 12), f(hy - 22)), stroke=INK, sw=3.4))
        c.add(circle(rx - 15, hy + 9, 4.5, CORAL, opacity=0.45))
        c.add(circle(rx + 15, hy + 9, 4.5, CORAL, opacity=0.45))
        if has("gal6"):
            c.add(x_mark(rx - 9, hy - 2, 4.5, INK, 3.4))
            c.add(x_mark(rx + 9, hy - 2, 4.5, INK, 3.4))
            c.add(path("M%s %sQ%s %s %s %s" % (f(rx - 8), f(hy + 16), f(rx), f(hy + 9),
                                               f(rx + 8), f(hy + 16)), stroke=INK, sw=3))
        else:
            for sx in (-1, 1):
                c.add('<ellipse cx="%s" cy="%s" rx="5.2" ry="6.2" fill="%s" stroke="%s" '
                      'stroke-width="2.4"/>' % (f(rx + sx * 9), f(hy - 1), WHITE, INK))
                c.add(circle(rx + sx * 9 - sx * 0.8, hy + 1.2, 2.7, INK))
                # worried brows: inner ends raised
                c.add(line(rx + sx * 4.5, hy - 12.5, rx + sx * 14, hy - 9, INK, 2.6))
            c.add(path("M%s %sQ%s %s %s %sQ%s %s %s %s" % (
                f(rx - 7), f(hy + 15), f(rx - 3.5), f(hy + 11.5), f(rx), f(hy + 15),
                f(rx + 3.5), f(hy + 18.5), f(rx + 7), f(hy + 15)), stroke=INK, sw=2.6))
    # the grass hill is always there
    c.add(path("M10 292C10 262 46 236 96 234C136 232 170 252 214 264C256 275 290 274 290 286"
               "V288Q290 296 282 296H18Q10 296 10 288Z", fill=c.vgrad(lighter(MINT, 0.1), MINT_DEEP),
               stroke=MINT_DARK, sw=3))
    c.add(path("M34 262C50 246 72 240 96 239", stroke=WHITE, sw=4, opacity=0.35))
    for x, y in ((40, 256), (150, 246), (250, 270)):
        c.add(path("M%s %sL%s %sM%s %sL%s %sM%s %sL%s %s" % (
            f(x - 5), f(y + 4), f(x - 7), f(y - 4), f(x), f(y + 4), f(x), f(y - 7),
            f(x + 5), f(y + 4), f(x + 7), f(y - 4)), stroke=MINT_DARK, sw=2.4))
    for x, y, col in ((120, 250, YELLOW), (232, 276, CORAL), (28, 278, VIOLET)):
        for k in range(5):
            a = math.radians(k * 72 - 90)
            c.add(circle(x + 3.4 * math.cos(a), y + 3.4 * math.sin(a), 2.6, col))
        c.add(circle(x, y, 2, WHITE))


for _i, _name in enumerate(GALLOWS):
    clip(_name, 300, 300)(lambda c, stage=_i + 1: gallows(c, stage))


def word_card(c, band, band_deep, band_dark, accents):
    card(c, 4, 4, 492, 280, 26)
    c.add(rect(4, 4, 492, 280, 26, "none", stroke=band_dark, sw=2, opacity=0.3))
    cap_band(c, 4, 4, 492, 20, 26, band)
    c.add(rect(16, 142, 468, 132, 22, band_dark))
    c.add(rect(16, 138, 468, 130, 22, c.vgrad(lighter(band_deep, 0.12), band_deep)))
    c.add(rect(34, 141, 432, 4, 2, WHITE, opacity=0.22))
    accents()
    c.field("succMsgTxt1", 30, 40, 440, 80)
    c.field("succMsgTxt2", 30, 150, 440, 110)


@clip("successMsgWord", 500, 300)
def _word_won(c):
    def accents():
        confetti(c, [
            (20, 50, "r", YELLOW, 30), (16, 82, "o", CORAL, 0), (22, 112, "r", VIOLET, -40),
            (480, 52, "r", SKY, -25), (484, 84, "o", YELLOW, 0), (478, 114, "r", CORAL, 50),
            (60, 130, "o", SKY, 0), (120, 128, "r", MINT, 15), (250, 130, "s", YELLOW, 0),
            (380, 128, "r", VIOLET, -15), (440, 131, "o", CORAL, 0),
            (90, 32, "o", YELLOW, 0), (410, 32, "o", VIOLET, 0),
            (24, 178, "s", WHITE, 0), (476, 236, "s", WHITE, 0),
        ])
    word_card(c, MINT, MINT_DEEP, MINT_DARK, accents)


def drop_path(cx, top, s):
    """Rain drop hanging from (cx, top), about 1.9s tall."""
    return "M%s %sQ%s %s %s %sA%s %s 0 0 0 %s %sQ%s %s %s %sZ" % (
        f(cx), f(top), f(cx - s * 0.2), f(top + s * 0.6), f(cx - s * 0.8), f(top + s),
        f(s * 0.8), f(s * 0.8), f(cx + s * 0.8), f(top + s), f(cx + s * 0.2), f(top + s * 0.6),
        f(cx), f(top))


@clip("failedMsgWord", 500, 300)
def _word_lost(c):
    def accents():
        cx, cy = 446, 18
        c.add('<g transform="translate(%s %s) scale(1.15) translate(%s %s)">' % (
            f(cx), f(cy), f(-cx), f(-cy)))
        for p in (circle(cx - 11, cy + 3, 8.8, WHITE), circle(cx + 1, cy - 3, 11.8, WHITE),
                  circle(cx + 12, cy + 3, 8.8, WHITE), rect(cx - 19.8, cy + 0.2, 40.6, 11.6, 5.8, WHITE)):
            c.add(p)
        for p in (circle(cx - 11, cy + 3, 7.4, GREY_DARK), circle(cx + 1, cy - 3, 10.4, GREY_DARK),
                  circle(cx + 12, cy + 3, 7.4, GREY_DARK), rect(cx - 18.4, cy + 1.6, 37.8, 8.8, 4.4, GREY_DARK)):
            c.add(p)
        c.add(path("M%s %sA7 7 0 0 1 %s %s" % (f(cx - 5), f(cy - 6), f(cx + 3), f(cy - 11)),
                   stroke=WHITE, sw=2.2, opacity=0.8))
        c.add("</g>")
        for dx, dt in ((-12, 0), (0, 2), (12, 0)):
            c.add(path(drop_path(cx + dx, cy + 14 + dt, 3), fill=SKY_DEEP))
        for x, y in ((18, 66), (483, 92), (20, 112)):
            c.add(path(drop_path(x, y - 5, 3.6), fill=SKY, opacity=0.75))
    word_card(c, CORAL, CORAL_DEEP, CORAL_DARK, accents)


@clip("nextBtn", 200, 90)
def _next(c):
    button(c, 0, 0, 200, 90, 26, SKY_DEEP, SKY_DARK, lip_h=8)
    c.add(text(80, 50, "Siguiente", 23, WHITE))
    c.add(circle(168, 41, 20, WHITE, opacity=0.22))
    c.add(path("M156 41H179M170 31.5L179.5 41L170 50.5", stroke=WHITE, sw=5.2))


@clip("googleBtn", 200, 90)
def _search_web(c):
    button(c, 0, 0, 200, 90, 26, VIOLET_DEEP, VIOLET_DARK, lip_h=8)
    c.add(circle(42, 41, 22, WHITE, opacity=0.2))
    magnifier(c, 38.5, 37.5, 10.5, WHITE, 4.6)
    c.add(text(125, 50, "Buscar", 26, WHITE))


# ---------------------------------------------------------------- account screens

@clip("registerFBBtn", 340, 90)
def _social(c):
    button(c, 0, 0, 340, 90, 26, SOCIAL, SOCIAL_DARK, lip_h=8)
    people(c, 4, 29, 23, WHITE)
    c.field("connWithFBTxt", 30, 22, 280, 46)


@clip("neuerAccount", 340, 90)
def _new_account(c):
    button(c, 0, 0, 340, 90, 26, YELLOW, YELLOW_DARK, lip_h=8)
    c.add(circle(15, 41, 10, NAVY))
    c.add(line(10, 41, 20, 41, YELLOW, 3.2))
    c.add(line(15, 36, 15, 46, YELLOW, 3.2))
    c.add(path(sparkle_path(325, 41, 6), fill=WHITE, opacity=0.9))
    c.field("newAccTxt", 30, 22, 280, 46)


@clip("loginBtn", 340, 90)
def _login(c):
    light_button(c, 0, 0, 340, 90, 26, MINT_LIGHT, MINT)
    # door and arrow going in
    c.add(path("M16 29H24V53H16", stroke=MINT_DEEP, sw=3.4))
    c.add(path("M5 41H17M12.5 36L17.5 41L12.5 46", stroke=MINT_DEEP, sw=3.4))
    c.add(circle(325, 41, 3.2, MINT, opacity=0.6))
    c.field("loginTxt", 30, 22, 280, 46)


@clip("loginUser", 300, 80)
def _login_user(c):
    light_button(c, 0, 0, 300, 80, 24, MINT_LIGHT, MINT)
    c.add(circle(10, 36, 3.2, MINT, opacity=0.6))
    c.add(circle(290, 36, 3.2, MINT, opacity=0.6))
    c.field("saveTxt", 20, 18, 260, 44)


# ---------------------------------------------------------------- give-up panel

@clip("aufgMC", 500, 220)
def _give_up_card(c):
    card(c, 4, 4, 492, 204, 26)
    c.add(rect(4, 4, 492, 204, 26, "none", stroke=CORAL, sw=2, opacity=0.45))
    cap_band(c, 4, 4, 492, 20, 26, CORAL)
    for x in (236, 250, 264):
        c.add(circle(x, 14, 2.6, WHITE, opacity=0.6))
    c.add(circle(17, 110, 4, CORAL, opacity=0.6))
    c.add(circle(483, 110, 4, YELLOW))
    c.add(path(sparkle_path(20, 193, 5), fill=YELLOW))
    c.add(path(sparkle_path(480, 193, 5), fill=VIOLET, opacity=0.7))
    c.field("aufgTxt", 30, 30, 440, 160)


@clip("jaBtn", 240, 80)
def _yes(c):
    light_button(c, 0, 0, 240, 80, 24, MINT_LIGHT, MINT)
    c.add(check_mark(11, 36, 4.6, MINT_DEEP, 3))
    c.field("jaTxt", 20, 14, 200, 52)


@clip("neinBtn", 240, 80)
def _no(c):
    light_button(c, 0, 0, 240, 80, 24, CORAL_LIGHT, CORAL)
    c.add(x_mark(11, 36, 3.6, CORAL_DEEP, 3))
    c.field("neinTxt", 20, 14, 200, 52)


def load_screen_clips():
    """Each screen family draws its own clips in clips_<family>.py beside this file."""
    import glob
    import importlib
    sys.path.insert(0, HERE)
    for module in sorted(glob.glob(os.path.join(HERE, "clips_*.py"))):
        importlib.import_module(os.path.splitext(os.path.basename(module))[0])


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or CLIPS:
        w, h, fn = CLIPS[name]
        c = Clip(name, w, h)
        fn(c)
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(c.svg())
        print("wrote", name)


if __name__ == "__main__":
    sys.modules.setdefault("make_clips", sys.modules[__name__])
    load_screen_clips()
    main(sys.argv[1:])
